// fuzz_elf.cpp - the board harnesses' ELF reader, and avrboard's reading of
// a firmware's part record and sizes, on any bytes. An image is either
// refused with the one message, or read with every section's contents
// inside the image and every name a C string; avrboard's reader then
// accepts it or says why.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "elffile.h"
#include "firmware_info.h"
#include "fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    boardkit::ElfFile elf;
    std::string error;
    if (!elf.LoadBytes(std::vector<uint8_t>(data, data + size), "fuzz.elf", &error)) {
        FUZZ_CHECK(error.rfind("'fuzz.elf' is not a 32-bit ELF firmware image", 0) == 0, "%s", error.c_str());
        return 0;
    }
    FUZZ_CHECK(elf.path() == "fuzz.elf", "path %s", elf.path().c_str());
    size_t held = 0;
    for (const boardkit::ElfSection &s : elf.sections()) {
        FUZZ_CHECK(std::strlen(s.name.c_str()) == s.name.size(), "a section name with a NUL");
        FUZZ_CHECK(elf.Section(s.name) != nullptr, "section %s not found by name", s.name.c_str());
        held += s.bytes.size();
    }
    // Sections that share bytes are refused, so what is held never exceeds
    // the image.
    FUZZ_CHECK(held <= size, "%zu section bytes from a %zu-byte image", held, size);
    boardkit::ElfSymbol sym;
    FUZZ_CHECK(!elf.Symbol("", &sym, &error), "an empty symbol name found");

    avrboard::ElfInfo info;
    if (!avrboard::ReadElfInfo(elf, &info, &error)) {
        FUZZ_CHECK(!error.empty(), "refused without a reason");
    } else {
        FUZZ_CHECK(std::strlen(info.mcu.c_str()) == info.mcu.size(), "a part name with a NUL");
    }
    return 0;
}

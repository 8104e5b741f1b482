// firmware_info.cpp - the AVR facts of a firmware ELF.
#include "firmware_info.h"

#include <elf.h>

#include <cstring>

namespace avrboard {

namespace {

// The AVR toolchain links data-space addresses at 0x800000.
constexpr uint32_t kDataOffset = 0x800000;

// The .mmcu section: records of tag, length, value; tag 1 the part name,
// tag 2 the clock in Hz (little-endian).
void ParseMmcu(const std::vector<uint8_t> &bytes, ElfInfo *out) {
    const uint8_t *p = bytes.data();
    const size_t n = bytes.size();
    size_t i = 0;
    while (i + 2 <= n) {
        const uint8_t tag = p[i];
        const uint8_t len = p[i + 1];
        if (tag == 0) break;
        if (i + 2 + len > n) break;
        const uint8_t *v = p + i + 2;
        if (tag == 1) {
            out->mcu.assign(reinterpret_cast<const char *>(v), strnlen(reinterpret_cast<const char *>(v), len));
        } else if (tag == 2 && len >= 4) {
            out->frequency = static_cast<uint32_t>(v[0] | (v[1] << 8) | (v[2] << 16) | (static_cast<uint32_t>(v[3]) << 24));
        }
        i += 2 + len;
    }
}

}  // namespace

bool ReadElfInfo(const boardkit::ElfFile &elf, ElfInfo *out, std::string *error) {
    *out = ElfInfo();
    if (elf.machine() != EM_AVR) {
        *error = "'" + elf.path() + "' is not an AVR firmware";
        return false;
    }
    for (const boardkit::ElfSection &s : elf.sections()) {
        if (s.name == ".mmcu") {
            ParseMmcu(s.bytes, out);
        } else if (s.name == ".vlkit.display") {
            const std::string text(reinterpret_cast<const char *>(s.bytes.data()),
                                   strnlen(reinterpret_cast<const char *>(s.bytes.data()), s.bytes.size()));
            const size_t slash = text.find('/');
            out->display = text.substr(0, slash);
            out->displayBus = slash == std::string::npos ? "" : text.substr(slash + 1);
        } else if (s.name == ".text") {
            out->flashBytes += s.size;
        } else if (s.name == ".data") {
            out->flashBytes += s.size;
            out->staticRamBytes += s.size;
            out->dataStart = s.address - kDataOffset;
        } else if (s.name == ".bss" || s.name == ".noinit") {
            out->staticRamBytes += s.size;
        }
    }
    // The end of static RAM: _end (after .noinit), else the others the
    // avr-libc linker scripts define at the same place.
    for (const char *name : {"_end", "__heap_start", "__bss_end"}) {
        boardkit::ElfSymbol sym;
        std::string unused;
        if (elf.Symbol(name, &sym, &unused)) {
            out->heapStart = sym.address - kDataOffset;
            return true;
        }
    }
    *error = "'" + elf.path() + "' has no _end symbol (link with avr-libc's start-up code, unstripped)";
    return false;
}

std::vector<uint32_t> InterruptHandlers(const boardkit::ElfFile &elf) {
    std::vector<uint32_t> handlers;
    for (int n = 1; n < 64; ++n) {
        boardkit::ElfSymbol h;
        std::string error;
        const std::string name = "__vector_" + std::to_string(n);
        if (elf.HasSymbol(name) && elf.Symbol(name, &h, &error)) handlers.push_back(h.address);
    }
    return handlers;
}

}  // namespace avrboard

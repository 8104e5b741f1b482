// elf_info.cpp - reading the firmware ELF with libelf.
#include "elf_info.h"

#include <fcntl.h>
#include <gelf.h>
#include <libelf.h>
#include <unistd.h>

#include <cstring>

namespace avrboard {

namespace {

// The AVR toolchain links data-space addresses at 0x800000.
constexpr uint32_t kDataOffset = 0x800000;

// Walks records made of a tag byte, a length byte and that many payload bytes. Tag 0 ends the
// walk, and unknown tags are skipped by their length.
void ParseMmcu(const uint8_t *p, size_t n, ElfInfo *out) {
    size_t i = 0;
    while (i + 2 <= n) {
        const uint8_t tag = p[i];
        const uint8_t len = p[i + 1];
        if (tag == 0) break;
        // A record whose payload would run past the section ends the walk; what was read before it
        // is kept.
        if (i + 2 + len > n) break;
        const uint8_t *v = p + i + 2;
        if (tag == 1) {
            // strnlen drops padding after a terminator and stays inside the record when there is
            // none.
            out->mcu.assign(reinterpret_cast<const char *>(v), strnlen(reinterpret_cast<const char *>(v), len));
        } else if (tag == 2 && len >= 4) {
            // Little-endian: 00 24 F4 00 gives 0x00F42400, which is 16000000. The top byte is
            // widened before its shift, since shifting it as an int could overflow into the sign
            // bit.
            out->frequency = static_cast<uint32_t>(v[0] | (v[1] << 8) | (v[2] << 16) | (static_cast<uint32_t>(v[3]) << 24));
        }
        i += 2 + len;
    }
}

}  // namespace

bool ReadElfInfo(const std::string &path, ElfInfo *out, std::string *error) {
    *out = ElfInfo();
    // libelf requires this version handshake before any other call such as elf_begin.
    if (elf_version(EV_CURRENT) == EV_NONE) {
        *error = "libelf cannot be initialised";
        return false;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = "cannot open the firmware '" + path + "'";
        return false;
    }
    Elf *elf = elf_begin(fd, ELF_C_READ, nullptr);
    GElf_Ehdr ehdr;
    if (elf == nullptr || elf_kind(elf) != ELF_K_ELF || gelf_getehdr(elf, &ehdr) == nullptr) {
        // The descriptor is closed only after elf_end, because libelf may still read through it
        // while the handle is open.
        if (elf != nullptr) elf_end(elf);
        close(fd);
        *error = "'" + path + "' is not an ELF file";
        return false;
    }
    if (ehdr.e_machine != EM_AVR) {
        elf_end(elf);
        close(fd);
        *error = "'" + path + "' is not an AVR firmware";
        return false;
    }
    size_t shstrndx = 0;
    elf_getshdrstrndx(elf, &shstrndx);
    // Rank of the best end-of-RAM symbol so far; 0 means none was found.
    int heapRank = 0;
    for (Elf_Scn *scn = elf_nextscn(elf, nullptr); scn != nullptr; scn = elf_nextscn(elf, scn)) {
        GElf_Shdr sh;
        if (gelf_getshdr(scn, &sh) == nullptr) continue;
        const char *name = elf_strptr(elf, shstrndx, sh.sh_name);
        if (name == nullptr) continue;
        const std::string n = name;
        if (n == ".mmcu") {
            Elf_Data *d = elf_getdata(scn, nullptr);
            // The buffer belongs to the libelf handle, so ParseMmcu copies what it needs before
            // elf_end releases it.
            if (d != nullptr && d->d_buf != nullptr) ParseMmcu(static_cast<const uint8_t *>(d->d_buf), d->d_size, out);
        } else if (n == ".text") {
            out->flashBytes += static_cast<uint32_t>(sh.sh_size);
        } else if (n == ".data") {
            // Initialised data counts twice: flash holds the starting values and RAM holds the
            // live variables. The zeroed and uninitialised sections below cost RAM only.
            out->flashBytes += static_cast<uint32_t>(sh.sh_size);
            out->staticRamBytes += static_cast<uint32_t>(sh.sh_size);
            out->dataStart = static_cast<uint32_t>(sh.sh_addr - kDataOffset);
        } else if (n == ".bss" || n == ".noinit") {
            out->staticRamBytes += static_cast<uint32_t>(sh.sh_size);
        } else if (sh.sh_type == SHT_SYMTAB) {
            Elf_Data *d = elf_getdata(scn, nullptr);
            // An entry size of zero yields no symbols instead of a division by zero.
            const size_t count = sh.sh_entsize ? sh.sh_size / sh.sh_entsize : 0;
            for (size_t i = 0; d != nullptr && i < count; ++i) {
                GElf_Sym sym;
                if (gelf_getsym(d, static_cast<int>(i), &sym) == nullptr) continue;
                // A symbol table's sh_link names the section that holds its strings, which differs
                // from the section-name table used above.
                const char *sn = elf_strptr(elf, sh.sh_link, sym.st_name);
                // The end of static RAM: _end (after .noinit), else the others
                // the avr-libc linker scripts define at the same place.
                if (sn == nullptr) continue;
                int rank = std::strcmp(sn, "_end") == 0 ? 3 : std::strcmp(sn, "__heap_start") == 0 ? 2
                         : std::strcmp(sn, "__bss_end") == 0 ? 1 : 0;
                // Only a higher rank replaces the choice, so symbol order does not matter:
                // __bss_end gives way to a later _end, and a __heap_start after that changes
                // nothing. An address of 0x800200 is stored as 512.
                if (rank > heapRank) {
                    heapRank = rank;
                    out->heapStart = static_cast<uint32_t>(sym.st_value - kDataOffset);
                }
            }
        }
    }
    elf_end(elf);
    close(fd);
    // Board::Load paints RAM from heapStart and Board::Run uses it as the stack's lower limit, so
    // a firmware without the symbol is refused. The other fields of out may already be filled by
    // then.
    if (heapRank == 0) {
        *error = "'" + path + "' has no _end symbol (link with avr-libc's start-up code, unstripped)";
        return false;
    }
    return true;
}

}  // namespace avrboard

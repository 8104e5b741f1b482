// elf_info.h - what avrboard reads from a firmware ELF itself (libelf): the
// part name and clock from the .mmcu section, the end of static RAM, and
// the flash and static RAM sizes for the report.
#ifndef AVRBOARD_ELF_INFO_H
#define AVRBOARD_ELF_INFO_H

#include <cstdint>
#include <string>

namespace avrboard {

struct ElfInfo {
    std::string mcu;            // "" when the ELF has no .mmcu name record
    uint32_t frequency = 0;     // 0 when absent
    uint32_t heapStart = 0;     // data-space address of _end (end of .data/.bss/.noinit)
    uint32_t dataStart = 0;     // data-space address where .data begins
    uint32_t flashBytes = 0;    // .text + .data (initial values live in flash)
    uint32_t staticRamBytes = 0;  // .data + .bss + .noinit
};

// False with *error set when the file is not a readable AVR ELF or lacks
// the end-of-static-RAM symbol (_end).
bool ReadElfInfo(const std::string &path, ElfInfo *out, std::string *error);

}  // namespace avrboard

#endif  // AVRBOARD_ELF_INFO_H

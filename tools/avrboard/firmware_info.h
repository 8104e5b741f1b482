// firmware_info.h - what avrboard takes from a firmware's ELF file (read by
// boardkit's ELF reader): the part name and clock from the .mmcu section,
// the end of static RAM, the flash and static RAM sizes for the report, and
// the display the firmware drives ("CONTROLLER/BUS" in .vlkit.display).
#ifndef AVRBOARD_FIRMWARE_INFO_H
#define AVRBOARD_FIRMWARE_INFO_H

#include <cstdint>
#include <string>
#include <vector>

#include "elffile.h"

namespace avrboard {

struct ElfInfo {
    std::string mcu;            // "" when the ELF has no .mmcu name record
    uint32_t frequency = 0;     // 0 when absent
    uint32_t heapStart = 0;     // data-space address of _end (end of .data/.bss/.noinit)
    uint32_t dataStart = 0;     // data-space address where .data begins
    uint32_t flashBytes = 0;    // .text + .data (initial values live in flash)
    uint32_t staticRamBytes = 0;  // .data + .bss + .noinit
    std::string display;        // the display controller (.vlkit.display); "" when absent
    std::string displayBus;     // and its bus ("spi")
};

// False with *error set when the file is not an AVR ELF or lacks the
// end-of-static-RAM symbol (_end).
bool ReadElfInfo(const boardkit::ElfFile &elf, ElfInfo *out, std::string *error);

// The byte addresses of the firmware's interrupt handlers (its __vector_N
// symbols; the unused vectors share the default handler's).
std::vector<uint32_t> InterruptHandlers(const boardkit::ElfFile &elf);

}  // namespace avrboard

#endif  // AVRBOARD_FIRMWARE_INFO_H

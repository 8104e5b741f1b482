// elffile.h - the board harnesses' one reader of firmware ELF files (libelf):
// machine, sections and defined symbols, read once. What a symbol or section
// means is the harness's business (the frame buffer on Cortex-M, the part
// record and end of static RAM on AVR).
#ifndef BOARDKIT_ELFFILE_H
#define BOARDKIT_ELFFILE_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace boardkit {

struct ElfSymbol {
    uint32_t address = 0;
    uint32_t size = 0;
};

struct ElfSection {
    std::string name;
    uint32_t address = 0;
    uint32_t size = 0;
    std::vector<uint8_t> bytes;  // the contents; empty for .bss-like sections
};

class ElfFile {
public:
    // Reads the 32-bit ELF at path. False with *error set when it cannot be
    // opened ("cannot open ..."), is not a regular file ("... not a regular
    // file"; a pipe or device is never read) or is not a 32-bit ELF file
    // ("... is not a 32-bit ELF firmware image").
    bool Load(const std::string &path, std::string *error);
    // Reads a 32-bit ELF image from memory, as Load does from a file; name
    // stands for the path in messages and path().
    bool LoadBytes(std::vector<uint8_t> bytes, const std::string &name, std::string *error);

    const std::string &path() const { return path_; }
    // e_machine: EM_ARM, EM_AVR, ...
    uint16_t machine() const { return machine_; }
    const std::vector<ElfSection> &sections() const { return sections_; }
    // The section of that name, or nullptr.
    const ElfSection *Section(const std::string &name) const;
    // A defined (not undefined) symbol of that name. False with *error set
    // ("FILE has no symbol NAME") when there is none.
    bool Symbol(const std::string &name, ElfSymbol *out, std::string *error) const;
    // The same without a message.
    bool HasSymbol(const std::string &name) const { return symbols_.count(name) != 0; }

private:
    std::string path_;
    uint16_t machine_ = 0;
    std::vector<ElfSection> sections_;
    std::map<std::string, ElfSymbol> symbols_;
};

}  // namespace boardkit

#endif  // BOARDKIT_ELFFILE_H

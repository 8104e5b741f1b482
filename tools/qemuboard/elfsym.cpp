// elfsym.cpp - symbol lookup through libelf's generic (gelf) interface.
#include "elfsym.h"

#include <fcntl.h>
#include <gelf.h>
#include <libelf.h>
#include <unistd.h>

#include <cstring>

namespace qemuboard {

// Walks the symbol tables of a 32-bit ELF file and takes the first defined symbol whose name
// matches exactly; *symbol is written only on success, and *error is then left empty.
bool FindSymbol(const std::string &path, const std::string &name, Symbol *symbol, std::string *error) {
    // libelf wants the version agreed before elf_begin, which fails otherwise.
    if (elf_version(EV_CURRENT) == EV_NONE) {
        *error = "libelf is unusable";
        return false;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    bool found = false;
    Elf *elf = elf_begin(fd, ELF_C_READ, nullptr);
    if (elf == nullptr || elf_kind(elf) != ELF_K_ELF || gelf_getclass(elf) != ELFCLASS32) {
        *error = path + " is not a 32-bit ELF firmware image";
    } else {
        *error = path + " has no symbol " + name;
        Elf_Scn *scn = nullptr;
        while (!found && (scn = elf_nextscn(elf, scn)) != nullptr) {
            GElf_Shdr shdr;
            // Only the full symbol table counts, not the dynamic one; a zero entry size would
            // divide by zero below.
            if (gelf_getshdr(scn, &shdr) == nullptr || shdr.sh_type != SHT_SYMTAB || shdr.sh_entsize == 0) continue;
            Elf_Data *data = elf_getdata(scn, nullptr);
            // For example, 512 bytes of 16-byte entries give 32 symbols.
            const size_t count = shdr.sh_size / shdr.sh_entsize;
            for (size_t i = 0; data != nullptr && i < count; ++i) {
                GElf_Sym sym;
                if (gelf_getsym(data, static_cast<int>(i), &sym) == nullptr) continue;
                // A symbol table's sh_link is the section index of its string table.
                const char *symName = elf_strptr(elf, shdr.sh_link, sym.st_name);
                // An undefined entry is only a reference and carries no address.
                if (symName == nullptr || name != symName || sym.st_shndx == SHN_UNDEF) continue;
                // Nothing is lost in narrowing: ELFCLASS32 values and sizes are 32 bits wide.
                symbol->address = static_cast<std::uint32_t>(sym.st_value);
                symbol->size = static_cast<std::uint32_t>(sym.st_size);
                found = true;
                break;
            }
        }
    }
    // libelf may read through fd until elf_end, so the descriptor is closed after it.
    if (elf != nullptr) elf_end(elf);
    close(fd);
    if (found) error->clear();
    return found;
}

}  // namespace qemuboard

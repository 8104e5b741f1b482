// elffile.cpp - firmware ELF files through libelf's generic (gelf) interface.
#include "elffile.h"

#include <fcntl.h>
#include <gelf.h>
#include <libelf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace boardkit {

bool ElfFile::Load(const std::string &path, std::string *error) {
    *this = ElfFile();
    path_ = path;
    // Non-blocking so that a named pipe without a writer is opened (and then
    // refused) rather than waited on for ever.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *error = "cannot open the firmware '" + path + "': " + std::strerror(errno);
        return false;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = "cannot read the firmware '" + path + "': not a regular file";
        close(fd);
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    close(fd);
    if (done != bytes.size()) {
        *error = "cannot read the firmware '" + path + "': it shrank while being read";
        return false;
    }
    return LoadBytes(std::move(bytes), path, error);
}

bool ElfFile::LoadBytes(std::vector<uint8_t> bytes, const std::string &name, std::string *error) {
    *this = ElfFile();
    path_ = name;
    if (elf_version(EV_CURRENT) == EV_NONE) {
        *error = "libelf is unusable";
        return false;
    }
    // libelf reads the image in place and may keep pointers into it until
    // elf_end; everything kept is copied out before.
    Elf *elf = bytes.empty() ? nullptr : elf_memory(reinterpret_cast<char *>(bytes.data()), bytes.size());
    GElf_Ehdr ehdr;
    bool ok = elf != nullptr && elf_kind(elf) == ELF_K_ELF && gelf_getclass(elf) == ELFCLASS32 &&
              gelf_getehdr(elf, &ehdr) != nullptr;
    // Section contents copied so far: more than the image holds means
    // sections sharing bytes, which no linker makes and which would let a
    // small file claim any amount of memory here.
    size_t held = 0;
    if (!ok) {
        *error = "'" + name + "' is not a 32-bit ELF firmware image";
    } else {
        machine_ = static_cast<uint16_t>(ehdr.e_machine);
        size_t shstrndx = 0;
        elf_getshdrstrndx(elf, &shstrndx);
        for (Elf_Scn *scn = elf_nextscn(elf, nullptr); scn != nullptr; scn = elf_nextscn(elf, scn)) {
            GElf_Shdr sh;
            if (gelf_getshdr(scn, &sh) == nullptr) continue;
            if (sh.sh_type == SHT_SYMTAB && sh.sh_entsize != 0) {
                Elf_Data *d = elf_getdata(scn, nullptr);
                const size_t count = sh.sh_size / sh.sh_entsize;
                for (size_t i = 0; d != nullptr && i < count; ++i) {
                    GElf_Sym sym;
                    if (gelf_getsym(d, static_cast<int>(i), &sym) == nullptr || sym.st_shndx == SHN_UNDEF) continue;
                    const char *name = elf_strptr(elf, sh.sh_link, sym.st_name);
                    if (name == nullptr || *name == '\0') continue;
                    // The first definition wins (a later local of the same
                    // name does not replace it).
                    symbols_.emplace(name, ElfSymbol{static_cast<uint32_t>(sym.st_value),
                                                     static_cast<uint32_t>(sym.st_size)});
                }
                continue;
            }
            const char *name = elf_strptr(elf, shstrndx, sh.sh_name);
            if (name == nullptr) continue;
            ElfSection s;
            s.name = name;
            s.address = static_cast<uint32_t>(sh.sh_addr);
            s.size = static_cast<uint32_t>(sh.sh_size);
            if (sh.sh_type != SHT_NOBITS && sh.sh_type != SHT_STRTAB) {
                Elf_Data *d = elf_getdata(scn, nullptr);
                if (d != nullptr && d->d_buf != nullptr) {
                    if (d->d_size > bytes.size() - held) {
                        ok = false;
                        *error = "'" + path_ + "' is not a 32-bit ELF firmware image: its sections overlap";
                        break;
                    }
                    held += d->d_size;
                    const auto *p = static_cast<const uint8_t *>(d->d_buf);
                    s.bytes.assign(p, p + d->d_size);
                }
            }
            sections_.push_back(std::move(s));
        }
    }
    if (elf != nullptr) elf_end(elf);
    if (!ok) {
        sections_.clear();
        symbols_.clear();
    }
    return ok;
}

const ElfSection *ElfFile::Section(const std::string &name) const {
    for (const ElfSection &s : sections_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

bool ElfFile::Symbol(const std::string &name, ElfSymbol *out, std::string *error) const {
    const auto it = symbols_.find(name);
    if (it == symbols_.end()) {
        *error = "'" + path_ + "' has no symbol " + name;
        return false;
    }
    *out = it->second;
    return true;
}

}  // namespace boardkit

// elfsym.h - looks up a symbol of a firmware image with libelf.
#ifndef QEMUBOARD_ELFSYM_H
#define QEMUBOARD_ELFSYM_H

#include <cstdint>
#include <string>

namespace qemuboard {

struct Symbol {
    std::uint32_t address = 0;
    std::uint32_t size = 0;
};

// Finds the data or function symbol `name` in the ELF file at `path`. False
// with a message in *error when the file cannot be read, is not a 32-bit ELF
// or has no such symbol.
bool FindSymbol(const std::string &path, const std::string &name, Symbol *symbol, std::string *error);

}  // namespace qemuboard

#endif  // QEMUBOARD_ELFSYM_H

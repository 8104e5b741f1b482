// atomicfile.h - whole-file writes for the font tools.
#ifndef VLKIT_FONTGEN_ATOMICFILE_H
#define VLKIT_FONTGEN_ATOMICFILE_H

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vlfontgen {

// Writes bytes to dir/name through a temporary file in the same directory,
// renamed into place: the target is either the whole new content or
// untouched. On failure returns false with a message in *error.
bool WriteAtomically(const std::filesystem::path &dir, const std::string &name,
                     const std::vector<uint8_t> &bytes, std::string *error);

}  // namespace vlfontgen

#endif

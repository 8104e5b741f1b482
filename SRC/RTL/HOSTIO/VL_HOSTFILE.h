// VL_HOSTFILE.h - the one whole-file writer of the host side: screenshots of
// the PC port and the board harnesses, the font generator's output. Host-side
// code only (C++17).
#ifndef VL_HOSTFILE_H
#define VL_HOSTFILE_H

#include <cstddef>
#include <string>

namespace vlhost {

// Replaces the file at path with size bytes, all or nothing. The bytes go to
// a short temporary name in the target's own directory (".vlk-" and six
// characters, created exclusively, with the usual permissions under the
// umask) that is renamed over the target, so the target is either the whole
// new content or left as it was, and a name or path at the system's limit
// still works. The terminating signals that can be blocked are held back
// meanwhile (in the calling thread, which in a program of one thread is all
// of them) and take effect after the rename or the clean-up, so they never
// leave the temporary file behind (SIGKILL or a power cut can). Returns true
// on success; false for an empty path, a path ending in '/', or any failure,
// leaving nothing behind, with the reason in *error when error is not null.
// Not thread-safe (one static name generator).
bool WriteFileAtomic(const std::string &path, const void *bytes, size_t size, std::string *error);

}  // namespace vlhost

#endif  // VL_HOSTFILE_H

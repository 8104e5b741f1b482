// atomicfile.cpp - whole-file writes that never leave a partial file.
#include "atomicfile.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace vlfontgen {

namespace fs = std::filesystem;

// Writes bytes to dir/name through a temporary file in the same directory.
bool WriteAtomically(const fs::path &dir, const std::string &name, const std::vector<uint8_t> &bytes,
                     std::string *error) {
    const fs::path final = dir / name;
    std::string templ = (dir / ("." + name + ".tmp-XXXXXX")).string();
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    const int fd = mkstemp(buf.data());
    if (fd < 0) {
        *error = "cannot create a file in '" + dir.string() + "': " + strerror(errno);
        return false;
    }
    const std::string tmp(buf.data());
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // mkstemp makes the file private; give it the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    const bool ok = done == bytes.size() && fchmod(fd, 0666 & ~mask) == 0;
    const int saved = errno;
    if (close(fd) != 0 || !ok) {
        *error = "cannot write '" + tmp + "': " + strerror(ok ? errno : saved);
        unlink(tmp.c_str());
        return false;
    }
    if (rename(tmp.c_str(), final.c_str()) != 0) {
        *error = "cannot rename '" + tmp + "' to '" + final.string() + "': " + strerror(errno);
        unlink(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace vlfontgen

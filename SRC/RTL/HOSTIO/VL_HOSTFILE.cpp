// VL_HOSTFILE.cpp - whole-file writes that never leave a partial file.
#include "VL_HOSTFILE.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace vlhost {

namespace {

// The signals that end a process by default and can be held back: they wait
// while the temporary file exists, so none of them can leave it behind. A
// signal that arrives meanwhile takes effect once the file is renamed or
// removed (SIGXFSZ from a file-size limit among them).
void HoldBackSignals(sigset_t *old) {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGXFSZ, SIGXCPU, SIGUSR1, SIGUSR2,
                    SIGPROF, SIGVTALRM}) {
        sigaddset(&set, sig);
    }
    pthread_sigmask(SIG_BLOCK, &set, old);
}

// Creates a fresh file with a short unique name in the directory, in the
// manner of mkstemp but with the umask's permissions: ".vlk-" and six
// characters. Returns its descriptor or -1; *name receives the name.
int CreateTemporary(int dirFd, std::string *name) {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static uint64_t state = 0;
    if (state == 0) {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        state = (static_cast<uint64_t>(getpid()) << 32) ^ static_cast<uint64_t>(ts.tv_nsec) ^
                static_cast<uint64_t>(ts.tv_sec) * 0x9E3779B97F4A7C15ull;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        uint64_t bits = state >> 16;
        *name = ".vlk-";
        for (int i = 0; i < 6; ++i) {
            *name += kChars[bits % 62];
            bits /= 62;
        }
        const int fd = openat(dirFd, name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool Failed(std::string *error, const std::string &what, int err) {
    if (error != nullptr) *error = what + ": " + std::strerror(err);
    return false;
}

}  // namespace

bool WriteFileAtomic(const std::string &path, const void *bytes, size_t size, std::string *error) {
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty() || base == "." || base == "..") {
        if (error != nullptr) *error = "'" + path + "' names no file";
        return false;
    }
    const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return Failed(error, "cannot open the directory '" + dir + "'", errno);

    sigset_t oldMask;
    HoldBackSignals(&oldMask);
    std::string tmp;
    bool ok = false;
    int err = 0;
    std::string what = "cannot create a file in '" + dir + "'";
    const int fd = CreateTemporary(dirFd, &tmp);
    if (fd < 0) {
        err = errno;
    } else {
        what = "cannot write '" + path + "'";
        const auto *p = static_cast<const uint8_t *>(bytes);
        size_t done = 0;
        while (done < size) {
            const ssize_t n = write(fd, p + done, size - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                err = errno;
                break;
            }
            done += static_cast<size_t>(n);
        }
        if (close(fd) != 0 && err == 0) err = errno;
        ok = done == size && err == 0;
        if (ok && renameat(dirFd, tmp.c_str(), dirFd, base.c_str()) != 0) {
            err = errno;
            what = "cannot rename a temporary file to '" + path + "'";
            ok = false;
        }
        if (!ok) unlinkat(dirFd, tmp.c_str(), 0);
    }
    close(dirFd);
    pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
    return ok || Failed(error, what, err);
}

}  // namespace vlhost

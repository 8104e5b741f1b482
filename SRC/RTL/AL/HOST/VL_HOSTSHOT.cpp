// VL_HOSTSHOT.cpp - PNG screenshots in the VGA default palette.
#include "VL_HOSTSHOT.h"

#include <fcntl.h>
#include <png.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

namespace vlhost {

const uint8_t kVgaPalette[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

uint32_t VgaArgb(uint8_t index) {
    const uint8_t *c = kVgaPalette[index & 0x0F];
    return 0xFF000000u | (static_cast<uint32_t>(c[0]) << 16) | (static_cast<uint32_t>(c[1]) << 8) | c[2];
}

namespace {

// Writes the PNG to an open stream; false on any libpng failure.
bool WritePng(FILE *fp, const uint8_t *indices, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    const size_t w = static_cast<size_t>(width);
    std::vector<uint8_t> rows(w * static_cast<size_t>(height) * 3);
    for (size_t i = 0; i < w * static_cast<size_t>(height); ++i) {
        const uint8_t *c = kVgaPalette[indices[i] & 0x0F];
        rows[i * 3] = c[0];
        rows[i * 3 + 1] = c[1];
        rows[i * 3 + 2] = c[2];
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, fp);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, &rows[static_cast<size_t>(y) * w * 3]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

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
// manner of mkstemp: ".vlk-" and six characters. Returns its descriptor or
// -1; *name receives the name.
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

}  // namespace

bool WritePngAtomic(const char *path, const uint8_t *indices, int width, int height) {
    if (path == nullptr || *path == '\0' || indices == nullptr) return false;
    if (width < 1 || height < 1 || width > 65535 || height > 65535) return false;
    // The file is written under a short temporary name in the target's own
    // directory, then renamed over the target: the target is either the
    // whole new image or untouched, and a name or path at the system's limit
    // still works. O_EXCL keeps an unrelated file from being clobbered.
    const std::string full = path;
    const size_t slash = full.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : full.substr(0, slash);
    const std::string base = slash == std::string::npos ? full : full.substr(slash + 1);
    if (base.empty() || base == "." || base == "..") return false;
    const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return false;

    sigset_t oldMask;
    HoldBackSignals(&oldMask);
    std::string tmp;
    bool ok = false;
    const int fd = CreateTemporary(dirFd, &tmp);
    if (fd >= 0) {
        FILE *fp = fdopen(fd, "wb");
        if (fp == nullptr) {
            close(fd);
        } else {
            ok = WritePng(fp, indices, width, height);
            if (std::fflush(fp) != 0) ok = false;
            if (std::fclose(fp) != 0) ok = false;
        }
        if (ok && renameat(dirFd, tmp.c_str(), dirFd, base.c_str()) != 0) ok = false;
        if (!ok) unlinkat(dirFd, tmp.c_str(), 0);
    }
    close(dirFd);
    pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
    return ok;
}

}  // namespace vlhost

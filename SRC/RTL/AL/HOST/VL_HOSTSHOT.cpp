// VL_HOSTSHOT.cpp - PNG screenshots in the VGA default palette.
#include "VL_HOSTSHOT.h"

#include <fcntl.h>
#include <png.h>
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

bool WritePngAtomic(const char *path, const uint8_t *indices, int width, int height) {
    if (path == nullptr || *path == '\0' || indices == nullptr) return false;
    if (width < 1 || height < 1 || width > 65535 || height > 65535) return false;
    // Write to a fresh file beside the target and rename it into place, so
    // the target is either the whole new image or untouched, and nothing is
    // left behind on failure. O_EXCL keeps an unrelated file of the same
    // name from being clobbered.
    static unsigned long serial = 0;
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = std::string(path) + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
        fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    FILE *fp = fdopen(fd, "wb");
    if (fp == nullptr) {
        close(fd);
        std::remove(tmp.c_str());
        return false;
    }
    bool ok = WritePng(fp, indices, width, height);
    if (std::fflush(fp) != 0) ok = false;
    if (std::fclose(fp) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), path) != 0) ok = false;
    if (!ok) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace vlhost

// VL_HOSTSHOT.cpp - PNG screenshots in the VGA default palette.
#include "VL_HOSTSHOT.h"

#include "VL_GIALCOM.h"

#include <png.h>

#include <csetjmp>
#include <vector>

#include "VL_HOSTFILE.h"

namespace vlhost {


// Turns 4-bit colour indices into VGA palette colours, either one packed value at a time or as a
// whole image saved as PNG. An image is expanded to RGB and encoded fully in memory before the
// file write begins, so an encoding failure never reaches the target path.
uint32_t VgaArgb(uint8_t index) {
    const uint8_t *c = VL_VgaPaletteRgb[index & 0x0F];
    return 0xFF000000u | (static_cast<uint32_t>(c[0]) << 16) | (static_cast<uint32_t>(c[1]) << 8) | c[2];
}

namespace {

// Encodes the PNG into memory; false on any libpng failure.
bool EncodePng(std::vector<uint8_t> *out, const uint8_t *indices, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Widened before multiplying: 65535 x 65535 x 3 bytes would overflow an int.
    const size_t w = static_cast<size_t>(width);
    std::vector<uint8_t> rows(w * static_cast<size_t>(height) * 3);
    // Pixel i fills bytes 3i to 3i+2; an index of 0x1F is masked to entry 15.
    for (size_t i = 0; i < w * static_cast<size_t>(height); ++i) {
        const uint8_t *c = VL_VgaPaletteRgb[indices[i] & 0x0F];
        rows[i * 3] = c[0];
        rows[i * 3 + 1] = c[1];
        rows[i * 3 + 2] = c[2];
    }
    // libpng reports errors by jumping back here, so this precedes the writing calls; rows, built
    // earlier, is still freed by the return.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // The empty flush callback matters: given null, libpng would use its default, which treats the
    // vector pointer as a FILE.
    png_set_write_fn(
        png, out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto *v = static_cast<std::vector<uint8_t> *>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + n);
        },
        [](png_structp) {});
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
    // Rejecting sizes below 1 also keeps the later unsigned casts from turning negatives into huge
    // values.
    if (width < 1 || height < 1 || width > 65535 || height > 65535) return false;
    std::vector<uint8_t> png;
    return EncodePng(&png, indices, width, height) && WriteFileAtomic(path, png.data(), png.size(), nullptr);
}

}  // namespace vlhost

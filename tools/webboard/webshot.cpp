// webshot - a page's canvas, read back as RGB bytes, saved as the PC port's
// screenshot of the same screen (the same PNG bytes), so that the board
// tests compare the two files as they do every board's:
//
//   webshot RGB-FILE PNG-FILE
//
// RGB-FILE holds 320x240 pixels of three bytes, row by row. Exit status 0;
// 1 for a pixel that is none of the 16 palette colours (the page painted
// something the program did not draw), 2 for bad usage or an unreadable or
// wrongly sized RGB-FILE, 4 when PNG-FILE cannot be written.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "VL_HOSTSHOT.h"
#include "session.h"

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: webshot RGB-FILE PNG-FILE\n");
        return boardkit::kStatusUsage;
    }
    const size_t pixels = static_cast<size_t>(boardkit::kScreenWidth) * boardkit::kScreenHeight;
    std::vector<uint8_t> rgb(pixels * 3 + 1);
    std::FILE *f = std::fopen(argv[1], "rb");
    const size_t got = f != nullptr ? std::fread(rgb.data(), 1, rgb.size(), f) : 0;
    if (f != nullptr) std::fclose(f);
    if (got != pixels * 3) {
        std::fprintf(stderr, "webshot: '%s' does not hold 320x240 RGB pixels\n", argv[1]);
        return boardkit::kStatusUsage;
    }
    std::vector<uint8_t> indices(pixels);
    for (size_t i = 0; i < pixels; ++i) {
        const uint32_t c = (uint32_t)rgb[i * 3] << 16 | (uint32_t)rgb[i * 3 + 1] << 8 | rgb[i * 3 + 2];
        int index = 0;
        while (index < 16 && (vlhost::VgaArgb(static_cast<uint8_t>(index)) & 0xFFFFFFu) != c) ++index;
        if (index == 16) {
            std::fprintf(stderr, "webshot: pixel (%zu, %zu) is #%06x, not a palette colour\n",
                         i % boardkit::kScreenWidth, i / boardkit::kScreenWidth, static_cast<unsigned>(c));
            return 1;
        }
        indices[i] = static_cast<uint8_t>(index);
    }
    if (!boardkit::SaveScreen(argv[2], indices.data())) {
        std::fprintf(stderr, "webshot: cannot write '%s'\n", argv[2]);
        return boardkit::kStatusScreenshot;
    }
    return 0;
}

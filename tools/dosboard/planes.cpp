// planes.cpp - colour indices from a dump of the four VGA planes.
#include "planes.h"

#include <cstdint>
#include <cstring>

namespace dosboard {

bool PlanesToIndices(const std::string &dump, int width, int height, std::vector<uint8_t> *out) {
    if (dump.size() != 4 * kPlaneBytes || width <= 0 || height <= 0 || width > kVgaWidth || height > kVgaHeight) {
        return false;
    }
    out->assign(static_cast<size_t>(width) * height, 0);
    // A byte of each plane at a time, its eight pixels at once: each byte
    // value spread to eight bytes of 0 or 1 (the same in memory order on
    // any machine), plane p's shifted up by p.
    static const std::vector<uint64_t> spread = [] {
        std::vector<uint64_t> t(256);
        for (int v = 0; v < 256; ++v) {
            uint8_t bits[8];
            for (int i = 0; i < 8; ++i) bits[i] = static_cast<uint8_t>((v >> (7 - i)) & 1);
            std::memcpy(&t[v], bits, 8);
        }
        return t;
    }();
    uint8_t *pixel = out->data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; x += 8) {
            const size_t at = static_cast<size_t>(y) * 80 + (x >> 3);
            uint64_t eight = 0;
            for (int p = 0; p < 4; ++p) eight |= spread[static_cast<uint8_t>(dump[p * kPlaneBytes + at])] << p;
            const int n = width - x < 8 ? width - x : 8;
            std::memcpy(pixel, &eight, static_cast<size_t>(n));
            pixel += n;
        }
    }
    return true;
}

}  // namespace dosboard

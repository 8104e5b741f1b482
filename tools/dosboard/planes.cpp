// planes.cpp - colour indices from a dump of the four VGA planes.
#include "planes.h"

namespace dosboard {

// Builds each pixel's colour index from one bit per plane, all four at the same offset and bit;
// rejected arguments leave out untouched.
bool PlanesToIndices(const std::string &dump, int width, int height, std::vector<uint8_t> *out) {
    if (dump.size() != 4 * kPlaneBytes || width <= 0 || height <= 0 || width > kVgaWidth || height > kVgaHeight) {
        return false;
    }
    out->assign(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The row stride stays 80 bytes however small width is: pixel (10, 2) is in byte 161,
            // bit 5.
            const size_t at = static_cast<size_t>(y) * 80 + (x >> 3);
            const int bit = 7 - (x & 7);
            uint8_t v = 0;
            for (int p = 0; p < 4; ++p) {
                // Bits set only in planes 0 and 2 give 1 + 4 = 5.
                v = static_cast<uint8_t>(v | (((static_cast<uint8_t>(dump[p * kPlaneBytes + at]) >> bit) & 1) << p));
            }
            (*out)[static_cast<size_t>(y) * width + x] = v;
        }
    }
    return true;
}

}  // namespace dosboard

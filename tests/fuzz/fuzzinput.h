// fuzzinput.h - what the fuzz targets share: the fuzzer's bytes read as
// numbers of the sizes the toolkit takes, a check that fails loudly (the
// fuzzer then keeps the input as a finding), and the screen compared
// outside a clip rectangle.
#ifndef FUZZINPUT_H
#define FUZZINPUT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "VL.h"
#include "VL_HOST.h"
#include "VL_HOSTDEV.h"

namespace fuzz {

// Reads the input front to back; past its end every read gives 0.
class Input {
public:
    Input(const uint8_t *data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    size_t left() const { return size_ - pos_; }
    uint8_t u8() { return pos_ < size_ ? data_[pos_++] : 0; }
    uint16_t u16() { return static_cast<uint16_t>(u8() | (u8() << 8)); }
    int16_t i16() { return static_cast<int16_t>(u16()); }
    // A coordinate: mostly near the screen, sometimes any 16-bit value, so
    // that both the clipping edges and the arithmetic extremes are reached.
    int16_t coord() {
        const uint8_t how = u8();
        if (how < 160) return static_cast<int16_t>(static_cast<int>(u16() % 400) - 40);
        if (how < 224) return static_cast<int16_t>(static_cast<int>(u8()) - 128);
        return i16();
    }
    // Up to max bytes, as they come.
    std::string bytes(size_t max) {
        const size_t n = max < left() ? max : left();
        std::string s(reinterpret_cast<const char *>(data_ + pos_), n);
        pos_ += n;
        return s;
    }
    // The rest.
    std::string rest() { return bytes(left()); }

private:
    const uint8_t *data_;
    size_t size_;
    size_t pos_ = 0;
};

// Stops the run with a message: the fuzzer records the input as a crash.
#define FUZZ_CHECK(cond, ...)                                        \
    do {                                                             \
        if (!(cond)) {                                               \
            std::fprintf(stderr, "fuzz check failed: %s: ", #cond); \
            std::fprintf(stderr, __VA_ARGS__);                       \
            std::fprintf(stderr, "\n");                              \
            std::abort();                                            \
        }                                                            \
    } while (0)

// The screen as colour indices, row by row: the PC port's own memory, read
// directly because a compare after every call must be cheap.
inline std::vector<uint8_t> Screen() {
    const uint8_t *p = &vlhost::Screen[0][0];
    return std::vector<uint8_t>(p, p + 320 * 240);
}

// Fills the screen with a pattern that no single drawing call reproduces by
// chance, so a changed pixel shows.
inline void PaintPattern(uint8_t seed) {
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) vlhost::Screen[y][x] = static_cast<uint8_t>((x + 3 * y + seed) & 15);
    }
}

// The clip rectangle as the display layer holds it now.
struct Clip {
    int x1, y1, x2, y2;
    static Clip Now() { return {VL_ClipRegionX1, VL_ClipRegionY1, VL_ClipRegionX2, VL_ClipRegionY2}; }
    bool inside(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// Every pixel outside the clip rectangle is as it was before the call.
inline void CheckOutsideUnchanged(const std::vector<uint8_t> &before, const Clip &clip, const char *call) {
    const uint8_t *after = &vlhost::Screen[0][0];
    if (std::memcmp(before.data(), after, before.size()) == 0) return;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (clip.inside(x, y)) continue;
            FUZZ_CHECK(before[y * 320 + x] == after[y * 320 + x], "%s changed pixel (%d,%d) outside the clip (%d,%d)-(%d,%d)",
                       call, x, y, clip.x1, clip.y1, clip.x2, clip.y2);
        }
    }
}

// Sets a clip rectangle from the input: through VL_SelectRegion (which may
// refuse it, keeping the old one), or by hand in the display layer's
// globals, which the pixel operations must survive too.
inline void RandomClip(Input &in) {
    const uint8_t how = in.u8() % 4;
    if (how == 0) {
        VL_DeleteRegion();
    } else if (how == 3) {
        VL_ClipRegionX1 = in.coord();
        VL_ClipRegionY1 = in.coord();
        VL_ClipRegionX2 = in.coord();
        VL_ClipRegionY2 = in.coord();
    } else {
        VL_RECT r;
        r.x = in.coord();
        r.y = in.coord();
        r.Width = in.coord();
        r.Height = in.coord();
        VL_SelectRegion(&r, nullptr);
    }
}

}  // namespace fuzz

#endif  // FUZZINPUT_H

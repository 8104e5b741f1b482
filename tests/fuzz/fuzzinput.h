// fuzzinput.h - what the toolkit's fuzz targets share besides fuzzcheck.h:
// the screen compared outside a clip rectangle.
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
#include "fuzzcheck.h"

namespace fuzz {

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

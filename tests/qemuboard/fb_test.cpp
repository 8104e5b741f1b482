// fb_test.cpp - the Cortex-M port's frame-buffer drawing, compiled for the
// PC: every operation against the plainest statement of its effect (one
// clipped pixel at a time), over runs of every parity, clip edges and
// glyphs of every width, from a frame buffer full of random colours.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "VL_CMFB.h"
#include "VL_GIAL.h"

extern "C" void VL_Lock(void) {}
extern "C" void VL_Unlock(void) {}

namespace {

using Frame = std::vector<uint8_t>;

uint32_t gSeed = 12345;
uint32_t Random() {
    gSeed = gSeed * 1103515245u + 12345u;
    return gSeed >> 8;
}

Frame Snapshot() {
    const uint8_t *fb = reinterpret_cast<const uint8_t *>(VL_CmFrameBuffer);
    return Frame(fb, fb + VL_CM_FRAME_BYTES);
}
void Restore(const Frame &f) { std::memcpy(VL_CmFrameBuffer, f.data(), f.size()); }
int At(int x, int y) {
    const uint8_t b = reinterpret_cast<const uint8_t *>(VL_CmFrameBuffer)[y * VL_CM_ROW_BYTES + x / 2];
    return (x & 1) ? b >> 4 : b & 0x0F;
}
void Scramble() {
    for (uint32_t &w : VL_CmFrameBuffer) w = Random() ^ (Random() << 16);
}
void SetClip(int x1, int y1, int x2, int y2) {
    VL_ClipRegionX1 = static_cast<INT16>(x1);
    VL_ClipRegionY1 = static_cast<INT16>(y1);
    VL_ClipRegionX2 = static_cast<INT16>(x2);
    VL_ClipRegionY2 = static_cast<INT16>(y2);
}

// The first differing pixel, for the failure message.
std::string FirstDifference(const Frame &a, const Frame &b) {
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            const int y = static_cast<int>(i / VL_CM_ROW_BYTES);
            const int x = static_cast<int>(i % VL_CM_ROW_BYTES) * 2;
            return "byte of (" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(a[i]) +
                   " vs " + std::to_string(b[i]);
        }
    }
    return "none";
}

struct ClipCase {
    int x1, y1, x2, y2;
};
const ClipCase kClips[] = {
    {0, 0, 319, 239},  // whole screen
    {3, 5, 316, 200},  // odd left edge, even right edge
    {4, 1, 11, 2},     // small, even left edge, odd right edge
    {7, 7, 7, 7},      // one pixel
    {20, 20, 10, 30},  // empty
};

class FrameBuffer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(VL_InitGraphEnv(), TRUE);
        Scramble();
    }
};

TEST_F(FrameBuffer, InitClearsAndTakesTheWholeScreen) {
    ASSERT_EQ(VL_InitGraphEnv(), TRUE);
    EXPECT_EQ(VL_XCoordMax, 319);
    EXPECT_EQ(VL_YCoordMax, 239);
    EXPECT_EQ(VL_ClipRegionX2, 319);
    EXPECT_EQ(VL_ClipRegionY2, 239);
    for (uint8_t b : Snapshot()) ASSERT_EQ(b, 0);
}

TEST_F(FrameBuffer, PixelsKeepTheirNeighboursAndOnlyTheLowFourBitsCount) {
    SetClip(0, 0, 319, 239);
    VL_PutPixel(10, 3, 0x1C);  // left pixel of its byte
    VL_PutPixel(11, 3, 0x05);  // right pixel of the same byte
    EXPECT_EQ(At(10, 3), 0x0C);
    EXPECT_EQ(At(11, 3), 0x05);
    VL_PutPixel(10, 3, 0x02);
    EXPECT_EQ(At(10, 3), 0x02);
    EXPECT_EQ(At(11, 3), 0x05);
}

TEST_F(FrameBuffer, PixelClipTestIsInclusiveOnAllFourEdges) {
    SetClip(3, 5, 316, 200);
    const struct {
        int x, y;
        bool drawn;
    } cases[] = {{3, 5, true},    {316, 5, true},  {3, 200, true},  {316, 200, true}, {2, 5, false},
                 {317, 5, false}, {3, 4, false},   {3, 201, false}, {-1, -1, false},  {400, 100, false}};
    for (const auto &c : cases) {
        Scramble();
        const Frame before = Snapshot();
        // A colour the pixel does not have yet, so drawing it shows.
        const bool onScreen = c.x >= 0 && c.x < 320 && c.y >= 0 && c.y < 240;
        const int colour = onScreen ? (At(c.x, c.y) + 1) & 0x0F : 5;
        VL_PutPixel(static_cast<INT16>(c.x), static_cast<INT16>(c.y), static_cast<VL_COLOR>(0x10 | colour));
        const Frame after = Snapshot();
        int changed = 0;
        for (size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
        EXPECT_EQ(changed, c.drawn ? 1 : 0) << "pixel (" << c.x << ", " << c.y << ")";
    }
}

TEST_F(FrameBuffer, RunsEqualOneClippedPixelAtATime) {
    const int xs[] = {-40, -3, -1, 0, 1, 2, 3, 4, 5, 6, 7, 150, 151, 152, 153, 315, 316, 317, 318, 319, 320, 32000};
    const int lens[] = {-5, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 17, 24, 31, 33, 100, 320, 360, 32767};
    for (const ClipCase &clip : kClips) {
        for (int x : xs) {
            for (int len : lens) {
                SetClip(clip.x1, clip.y1, clip.x2, clip.y2);
                Scramble();
                const Frame start = Snapshot();
                const int y = clip.y1 + 1 < 240 ? clip.y1 : 0;
                const uint8_t colour = static_cast<uint8_t>(Random());
                VL_PutHorizontalLine(static_cast<INT16>(x), static_cast<INT16>(y), static_cast<INT16>(len), colour);
                const Frame run = Snapshot();
                Restore(start);
                for (int32_t i = 0; i < len; ++i) VL_PutPixel(static_cast<INT16>(x + i), static_cast<INT16>(y), colour);
                const Frame pixels = Snapshot();
                ASSERT_TRUE(run == pixels) << "x " << x << " len " << len << " clip " << clip.x1 << "," << clip.y1
                                       << "-" << clip.x2 << "," << clip.y2 << ": " << FirstDifference(run, pixels);
            }
        }
    }
}

TEST_F(FrameBuffer, BackgroundIgnoresTheClipAndCoversTheLogicalScreen) {
    SetClip(7, 7, 7, 7);
    VL_FillBackground(0x2B);
    for (uint8_t b : Snapshot()) ASSERT_EQ(b, 0xBB);
    // A smaller logical screen (as after a hand-set size) is filled exactly.
    VL_XCoordMax = 10;
    VL_YCoordMax = 2;
    VL_FillBackground(3);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) ASSERT_EQ(At(x, y), x <= 10 && y <= 2 ? 3 : 0x0B) << x << "," << y;
    }
}

// The port's own fast paths against the toolkit's portable definitions,
// which draw through VL_PutPixel and VL_PutHorizontalLine.
TEST_F(FrameBuffer, FastPathsEqualThePortableDefinitions) {
    for (const ClipCase &clip : kClips) {
        for (int trial = 0; trial < 300; ++trial) {
            SetClip(clip.x1, clip.y1, clip.x2, clip.y2);
            Scramble();
            const Frame start = Snapshot();
            const int x = static_cast<int>(Random() % 340) - 10;
            const int y = static_cast<int>(Random() % 260) - 10;
            const int w = static_cast<int>(Random() % 40) - 2;
            const int h = static_cast<int>(Random() % 22) - 2;
            const uint8_t colour = static_cast<uint8_t>(Random());
            uint8_t bits[255];
            for (uint8_t &b : bits) b = static_cast<uint8_t>(Random());
            // Mostly full bitmaps, sometimes one cut short.
            const int rowBytes = w > 0 ? (w + 7) / 8 : 1;
            int size = rowBytes * (h > 0 ? h : 1);
            if (trial % 5 == 0) size -= static_cast<int>(Random() % 3);
            if (size > 255) size = 255;
            if (size < 0) size = 0;
            const INT16 X = static_cast<INT16>(x), Y = static_cast<INT16>(y), W = static_cast<INT16>(w),
                        H = static_cast<INT16>(h);
            const VL_FONTBUFSIZE S = static_cast<VL_FONTBUFSIZE>(size);
            const struct {
                const char *name;
                void (*fast)(INT16, INT16, INT16, INT16, uint8_t, const uint8_t *, VL_FONTBUFSIZE);
                void (*plain)(INT16, INT16, INT16, INT16, uint8_t, const uint8_t *, VL_FONTBUFSIZE);
            } ops[] = {
                {"glyph", [](INT16 a, INT16 b, INT16 c, INT16 d, uint8_t k, const uint8_t *p,
                             VL_FONTBUFSIZE s) { VL_PutGlyph(a, b, p, s, c, d, k); },
                 [](INT16 a, INT16 b, INT16 c, INT16 d, uint8_t k, const uint8_t *p, VL_FONTBUFSIZE s) {
                     VL_PutGlyphByPixels(a, b, p, s, c, d, k);
                 }},
                {"rectangle", [](INT16 a, INT16 b, INT16 c, INT16 d, uint8_t k, const uint8_t *,
                                 VL_FONTBUFSIZE) { VL_PutFilledRectangle(a, b, c, d, k); },
                 [](INT16 a, INT16 b, INT16 c, INT16 d, uint8_t k, const uint8_t *, VL_FONTBUFSIZE) {
                     VL_PutFilledRectangleByRows(a, b, c, d, k);
                 }},
                {"vertical line", [](INT16 a, INT16 b, INT16, INT16 d, uint8_t k, const uint8_t *,
                                     VL_FONTBUFSIZE) { VL_PutVerticalLine(a, b, static_cast<INT16>(d * 13), k); },
                 [](INT16 a, INT16 b, INT16, INT16 d, uint8_t k, const uint8_t *, VL_FONTBUFSIZE) {
                     VL_PutVerticalLineByPixels(a, b, static_cast<INT16>(d * 13), k);
                 }},
            };
            for (const auto &op : ops) {
                Restore(start);
                op.fast(X, Y, W, H, colour, bits, S);
                const Frame fast = Snapshot();
                Restore(start);
                op.plain(X, Y, W, H, colour, bits, S);
                const Frame plain = Snapshot();
                ASSERT_TRUE(fast == plain) << op.name << " at (" << x << ", " << y << ") " << w << "x" << h << " size "
                                       << size << ": " << FirstDifference(fast, plain);
            }
        }
    }
}

}  // namespace

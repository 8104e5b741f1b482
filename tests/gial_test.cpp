// gial_test.cpp - the display device layer of the PC port: clip test, pixel
// operations, background fill, colour bits, start and end of graphics.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "VL.h"
#include "VL_HOST.h"
#include "vltest.h"

namespace {

constexpr int kW = 320;
constexpr int kH = 240;

using vltest::Filled;
using vltest::ScreenIs;
using vltest::Set;
using vltest::Snapshot;
using vltest::Surface;

void SetClip(int x1, int y1, int x2, int y2) {
    VL_ClipRegionX1 = static_cast<INT16>(x1);
    VL_ClipRegionY1 = static_cast<INT16>(y1);
    VL_ClipRegionX2 = static_cast<INT16>(x2);
    VL_ClipRegionY2 = static_cast<INT16>(y2);
}

class DisplayLayer : public ::testing::Test {
protected:
    void SetUp() override {
        VL_HostReset();
        ASSERT_EQ(VL_InitGraphEnv(), TRUE);
        VL_Lock();
    }
    void TearDown() override { VL_Unlock(); }
};

TEST(DisplayLayerStart, GlobalsAfterSuccessfulInit) {
    VL_HostReset();
    // All six globals start at 0: the clip rectangle is the pixel (0, 0).
    EXPECT_EQ(VL_XCoordMax, 0);
    EXPECT_EQ(VL_YCoordMax, 0);
    EXPECT_EQ(VL_ClipRegionX1, 0);
    EXPECT_EQ(VL_ClipRegionY1, 0);
    EXPECT_EQ(VL_ClipRegionX2, 0);
    EXPECT_EQ(VL_ClipRegionY2, 0);
    SetClip(7, 8, 9, 10);
    EXPECT_EQ(VL_InitGraphEnv(), TRUE);
    EXPECT_EQ(VL_XCoordMax, 319);
    EXPECT_EQ(VL_YCoordMax, 239);
    EXPECT_EQ(VL_ClipRegionX1, 0);
    EXPECT_EQ(VL_ClipRegionY1, 0);
    EXPECT_EQ(VL_ClipRegionX2, 319);
    EXPECT_EQ(VL_ClipRegionY2, 239);
}

TEST(DisplayLayerStart, FailedInitLeavesOnlyPixelZero) {
    VL_HostReset();
    ASSERT_EQ(VL_InitGraphEnv(), TRUE);
    SetClip(7, 8, 90, 100);
    VL_HostSetDisplayAvailable(FALSE);
    EXPECT_EQ(VL_InitGraphEnv(), FALSE);
    EXPECT_EQ(VL_XCoordMax, 0);
    EXPECT_EQ(VL_YCoordMax, 0);
    EXPECT_EQ(VL_ClipRegionX1, 0);
    EXPECT_EQ(VL_ClipRegionY1, 0);
    EXPECT_EQ(VL_ClipRegionX2, 0);
    EXPECT_EQ(VL_ClipRegionY2, 0);

    Surface expect = Snapshot();
    VL_Lock();
    for (int y = -2; y < 12; ++y) {
        for (int x = -2; x < 12; ++x) VL_PutPixel(static_cast<INT16>(x), static_cast<INT16>(y), 6);
        VL_PutHorizontalLine(-5, static_cast<INT16>(y), 20, 6);
    }
    VL_Unlock();
    Set(&expect, 0, 0, 6);
    EXPECT_TRUE(ScreenIs(expect));

    // The background fill covers 0..VL_XCoordMax x 0..VL_YCoordMax: here the
    // one pixel.
    VL_Lock();
    VL_FillBackground(9);
    VL_Unlock();
    Set(&expect, 0, 0, 9);
    EXPECT_TRUE(ScreenIs(expect));
}

TEST(DisplayLayerStart, EndLeavesGlobalsAlone) {
    VL_HostReset();
    ASSERT_EQ(VL_InitGraphEnv(), TRUE);
    SetClip(3, 4, 150, 160);
    VL_EndGraphEnv();
    EXPECT_EQ(VL_XCoordMax, 319);
    EXPECT_EQ(VL_YCoordMax, 239);
    EXPECT_EQ(VL_ClipRegionX1, 3);
    EXPECT_EQ(VL_ClipRegionY1, 4);
    EXPECT_EQ(VL_ClipRegionX2, 150);
    EXPECT_EQ(VL_ClipRegionY2, 160);
}

// Every pixel on an edge of the clip rectangle is drawn, every pixel one
// step outside is not, for several rectangles including the whole screen
// and a single pixel.
TEST_F(DisplayLayer, ClipEdgesAreInclusive) {
    struct Clip {
        int x1, y1, x2, y2;
    };
    const Clip clips[] = {{10, 20, 60, 90}, {0, 0, 319, 239}, {100, 100, 100, 100}, {1, 1, 318, 238}};
    for (const Clip &c : clips) {
        SCOPED_TRACE(::testing::Message() << "clip " << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2);
        VL_FillBackground(0);
        SetClip(c.x1, c.y1, c.x2, c.y2);
        Surface expect = Filled(0);
        const int mx = (c.x1 + c.x2) / 2;
        const int my = (c.y1 + c.y2) / 2;
        const int inside[][2] = {{c.x1, my}, {c.x2, my}, {mx, c.y1}, {mx, c.y2},
                                 {c.x1, c.y1}, {c.x2, c.y1}, {c.x1, c.y2}, {c.x2, c.y2}};
        const int outside[][2] = {{c.x1 - 1, my}, {c.x2 + 1, my}, {mx, c.y1 - 1}, {mx, c.y2 + 1},
                                  {c.x1 - 1, c.y1 - 1}, {c.x2 + 1, c.y2 + 1}};
        for (const auto &p : inside) {
            VL_PutPixel(static_cast<INT16>(p[0]), static_cast<INT16>(p[1]), 12);
            Set(&expect, p[0], p[1], 12);
        }
        for (const auto &p : outside) VL_PutPixel(static_cast<INT16>(p[0]), static_cast<INT16>(p[1]), 12);
        EXPECT_TRUE(ScreenIs(expect));

        // The same through one-pixel runs.
        VL_FillBackground(0);
        for (const auto &p : inside) VL_PutHorizontalLine(static_cast<INT16>(p[0]), static_cast<INT16>(p[1]), 1, 12);
        for (const auto &p : outside) VL_PutHorizontalLine(static_cast<INT16>(p[0]), static_cast<INT16>(p[1]), 1, 12);
        EXPECT_TRUE(ScreenIs(expect));
    }
}

TEST_F(DisplayLayer, HorizontalRunsAreClippedPixelByPixel) {
    struct Run {
        int x, y, len;
        int first, last;  // columns expected to be set; first > last for none
    };
    // Clip: columns 10..20, rows 5..7.
    const Run runs[] = {
        {12, 6, 0, 1, 0},          // Len 0
        {12, 6, -4, 1, 0},         // negative Len
        {12, 6, -32768, 1, 0},     // most negative Len
        {12, 6, 3, 12, 14},        // inside
        {5, 6, 10, 10, 14},        // across the left edge
        {15, 6, 10, 15, 20},       // across the right edge
        {0, 6, 100, 10, 20},       // across both edges
        {0, 6, 10, 1, 0},          // ends one step left of the clip
        {21, 6, 50, 1, 0},         // starts one step right of the clip
        {10, 6, 1, 10, 10},        // the left edge pixel only
        {20, 6, 1, 20, 20},        // the right edge pixel only
        {9, 6, 1, 1, 0},           // one step left
        {10, 4, 11, 1, 0},         // the row above the clip
        {10, 8, 11, 1, 0},         // the row below the clip
        {10, 5, 11, 10, 20},       // the top row
        {10, 7, 11, 10, 20},       // the bottom row
        {-32768, 6, 32767, 1, 0},  // ends at x = -2
        {-32768, 6, 32767 / 2 + 1, 1, 0},
        {-100, 6, 32767, 10, 20},
        {32767, 6, 32767, 1, 0},
        {32000, 6, 2000, 1, 0},    // would pass the largest coordinate
    };
    for (const Run &r : runs) {
        SCOPED_TRACE(::testing::Message() << "run x=" << r.x << " y=" << r.y << " len=" << r.len);
        VL_FillBackground(1);
        SetClip(10, 5, 20, 7);
        VL_PutHorizontalLine(static_cast<INT16>(r.x), static_cast<INT16>(r.y), static_cast<INT16>(r.len), 14);
        Surface expect = Filled(1);
        for (int x = r.first; x <= r.last; ++x) Set(&expect, x, r.y, 14);
        EXPECT_TRUE(ScreenIs(expect));
    }
}

TEST_F(DisplayLayer, BackgroundFillIgnoresTheClip) {
    SetClip(100, 100, 109, 109);
    VL_FillBackground(6);
    EXPECT_TRUE(ScreenIs(Filled(6)));
    // An empty clip rectangle does not stop it either.
    SetClip(50, 50, 49, 49);
    VL_FillBackground(11);
    EXPECT_TRUE(ScreenIs(Filled(11)));
    EXPECT_EQ(VL_ClipRegionX1, 50);
    EXPECT_EQ(VL_ClipRegionX2, 49);
}

// Bits 4 to 7 of a colour have no effect, in each of the three operations.
TEST_F(DisplayLayer, OnlyTheLowFourColourBitsCount) {
    const struct {
        int colour;
        int shown;
    } cases[] = {{0x1C, 12}, {0x10, 0}, {0xFF, 15}, {0xF3, 3}, {0x80, 0}, {0x0F, 15}, {0x4A, 10}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "colour 0x" << std::hex << c.colour);
        VL_FillBackground(static_cast<VL_COLOR>(c.colour));
        EXPECT_TRUE(ScreenIs(Filled(static_cast<uint8_t>(c.shown))));
        VL_FillBackground(0x05);
        Surface expect = Filled(5);
        VL_PutPixel(7, 9, static_cast<VL_COLOR>(c.colour));
        Set(&expect, 7, 9, static_cast<uint8_t>(c.shown));
        VL_PutHorizontalLine(3, 11, 5, static_cast<VL_COLOR>(c.colour));
        for (int x = 3; x < 8; ++x) Set(&expect, x, 11, static_cast<uint8_t>(c.shown));
        EXPECT_TRUE(ScreenIs(expect));
    }
}

// Neighbouring pixels, also within one group of eight, keep their own
// colours whatever is drawn next to them.
TEST_F(DisplayLayer, NeighboursKeepTheirColours) {
    VL_FillBackground(0);
    Surface expect = Filled(0);
    for (int x = 0; x < 24; ++x) {
        const uint8_t c = static_cast<uint8_t>((x * 5 + 3) % 16);
        VL_PutPixel(static_cast<INT16>(x), 0, c);
        Set(&expect, x, 0, c);
    }
    // A run in the middle of a group, one row down, then single pixels on
    // top of it.
    VL_PutHorizontalLine(3, 1, 3, 9);
    for (int x = 3; x < 6; ++x) Set(&expect, x, 1, 9);
    VL_PutPixel(4, 1, 2);
    Set(&expect, 4, 1, 2);
    VL_PutPixel(2, 1, 7);
    Set(&expect, 2, 1, 7);
    VL_PutPixel(6, 1, 8);
    Set(&expect, 6, 1, 8);
    // The last column and the first of the next row are different pixels.
    VL_PutPixel(319, 10, 13);
    Set(&expect, 319, 10, 13);
    VL_PutPixel(0, 11, 4);
    Set(&expect, 0, 11, 4);
    EXPECT_TRUE(ScreenIs(expect));
}

// Whatever the clip globals say, nothing lands outside the 320x240 surface
// (in particular not wrapped into the next or previous row).
TEST_F(DisplayLayer, SurfaceBoundsHoldWhateverTheGlobals) {
    VL_FillBackground(0);
    SetClip(-32768, -32768, 32767, 32767);
    const int xs[] = {-32768, -1, 320, 321, 32767};
    const int ys[] = {-32768, -1, 0, 120, 239, 240, 32767};
    for (int y : ys) {
        for (int x : xs) VL_PutPixel(static_cast<INT16>(x), static_cast<INT16>(y), 15);
    }
    EXPECT_TRUE(ScreenIs(Filled(0)));
    VL_PutHorizontalLine(-10, 5, 400, 15);
    VL_PutHorizontalLine(300, 6, 32767, 15);
    VL_PutHorizontalLine(0, -1, 320, 15);
    VL_PutHorizontalLine(0, 240, 320, 15);
    Surface expect = Filled(0);
    for (int x = 0; x < kW; ++x) Set(&expect, x, 5, 15);
    for (int x = 300; x < kW; ++x) Set(&expect, x, 6, 15);
    EXPECT_TRUE(ScreenIs(expect));
}

}  // namespace

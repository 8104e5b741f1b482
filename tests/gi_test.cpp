// gi_test.cpp - drawing primitives, background colour and the clip region.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "VL.h"
#include "VL_HOST.h"
#include "vltest.h"

namespace {

// Drives the drawing primitives and the clip region on the host display and compares the resulting
// pixels with expected ones. A test resets the host, starts graphics, perhaps selects a region,
// draws in a colour that is absent from the background, and reads the surface back as a set of
// pixels or as a whole screen. The clip corners, the coordinate limits and the recorded background
// colour are globals that outlive a call, so loops clear the screen and, where it matters, set the
// region again before each case. Expected pixels come from hand-written tables for small shapes
// and from a closed formula for long lines; the last tests feed extreme and random arguments and
// check that nothing lands outside the region.
constexpr int kW = 320;
constexpr int kH = 240;

using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;
using vltest::Filled;
using vltest::PixelsOf;
using vltest::ScreenIs;
using vltest::Snapshot;
using vltest::Surface;

// Used in failure messages. The set is ordered by x and then y, so points come out column by
// column whatever order they were drawn in; an empty set gives an empty string.
std::string Describe(const PixelSet &s) {
    std::ostringstream o;
    for (const Pixel &p : s) o << " (" << p.first << "," << p.second << ")";
    return o.str();
}

// Narrows plain ints to the 16-bit fields so that the tables can be written without casts. Callers
// must keep every value within -32768..32767, or the rectangle tested is not the one written down.
VL_RECT Rect(int x, int y, int w, int h) {
    VL_RECT r;
    r.x = static_cast<INT16>(x);
    r.y = static_cast<INT16>(y);
    r.Width = static_cast<INT16>(w);
    r.Height = static_cast<INT16>(h);
    return r;
}

::testing::AssertionResult ClipIs(int x1, int y1, int x2, int y2) {
    // The corners are inclusive: a region at x = 10 with Width 30 ends at X2 = 39. An empty region
    // has X2 below X1 or Y2 below Y1, so it can be compared here like any other.
    if (VL_ClipRegionX1 == x1 && VL_ClipRegionY1 == y1 && VL_ClipRegionX2 == x2 && VL_ClipRegionY2 == y2) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "clip is " << VL_ClipRegionX1 << "," << VL_ClipRegionY1 << " .. "
                                         << VL_ClipRegionX2 << "," << VL_ClipRegionY2 << ", want " << x1 << "," << y1
                                         << " .. " << x2 << "," << y2;
}

// Gives each test a freshly reset host and a started, black screen with the full-screen region. A
// fatal failure in SetUp makes googletest skip the test body, so no test draws on a display that
// did not start.
class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        VL_HostReset();
        ASSERT_EQ(VL_InitGraph(0), TRUE);
    }
};

// ---------------------------------------------------------------------------
// Start, end, background colour

TEST(DrawingStart, BackgroundColourBeforeAndAfterInit) {
    // These tests do without the fixture because the state before and during the start is what
    // they examine; the fixture would already have started graphics.
    VL_HostReset();
    EXPECT_EQ(VL_GetBackgroundColor(), 0);
    EXPECT_EQ(VL_InitGraph(VL_CC_Cyan), TRUE);
    EXPECT_EQ(VL_GetBackgroundColor(), VL_CC_Cyan);
    EXPECT_TRUE(ScreenIs(Filled(3)));
    EXPECT_TRUE(ClipIs(0, 0, 319, 239));
    EXPECT_EQ(VL_XCoordMax, 319);
    EXPECT_EQ(VL_YCoordMax, 239);
}

TEST(DrawingStart, FailedInitRecordsBlackAndDrawsNothing) {
    VL_HostReset();
    // A first start succeeds and records a colour; the next one fails.
    ASSERT_EQ(VL_InitGraph(VL_CC_Yellow), TRUE);
    ASSERT_EQ(VL_GetBackgroundColor(), 14);
    VL_HostSetDisplayAvailable(FALSE);
    EXPECT_EQ(VL_InitGraph(VL_CC_Blue), FALSE);
    // The earlier start recorded 14, so reading black here proves that the failed start wrote the
    // colour instead of leaving the old one.
    EXPECT_EQ(VL_GetBackgroundColor(), VL_CC_Black);
    EXPECT_EQ(VL_XCoordMax, 0);
    EXPECT_EQ(VL_YCoordMax, 0);
    EXPECT_TRUE(ClipIs(0, 0, 0, 0));
    EXPECT_TRUE(PixelsOf(static_cast<uint8_t>(VL_CC_Blue)).empty()) << "the failed start drew its background";

    // Only (0, 0) passes the clip test now.
    const Surface before = Snapshot();
    // With all four clip corners at 0, each call is judged by whether it touches (0, 0). The fill
    // spans -5..44, the diagonal passes through the origin and the rectangle has a corner there;
    // the vertical line at x = 1 and the horizontal line at y = 1 miss it. Together they may leave
    // a single pixel.
    VL_FillRectangle(-5, -5, 50, 50, 10);
    VL_DrawLine(-3, -3, 20, 20, 10);
    VL_DrawRectangle(0, 0, 5, 5, 10);
    VL_DrawVerticalLine(1, 0, 10, 10);
    VL_DrawHorizontalLine(0, 1, 10, 10);
    EXPECT_EQ(PixelsOf(10), (PixelSet{{0, 0}}));
    // The nines are filler that must be overwritten. A null first argument asks for the current
    // region without setting one, and the size follows from inclusive corners: 0 - 0 + 1 = 1.
    VL_RECT r = Rect(9, 9, 9, 9);
    VL_SelectRegion(nullptr, &r);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.Width, 1);
    EXPECT_EQ(r.Height, 1);
    // Clearing covers the whole (one-pixel) logical screen.
    VL_ClearGraph(12);
    Surface expect = before;
    expect[0] = 12;
    EXPECT_TRUE(ScreenIs(expect));
    EXPECT_EQ(VL_GetBackgroundColor(), 12);
}

TEST_F(Drawing, EndGraphLeavesTheGlobals) {
    VL_RECT r = Rect(10, 20, 30, 40);
    VL_SelectRegion(&r, nullptr);
    // The fixture started with colour 0, so a 5 read after VL_EndGraph shows that the value was
    // kept and not reset.
    VL_ClearGraph(5);
    VL_EndGraph();
    EXPECT_EQ(VL_XCoordMax, 319);
    EXPECT_EQ(VL_YCoordMax, 239);
    EXPECT_TRUE(ClipIs(10, 20, 39, 59));
    EXPECT_EQ(VL_GetBackgroundColor(), 5);
}

TEST_F(Drawing, ClearGraphFillsEverythingAndKeepsTheRegion) {
    VL_RECT r = Rect(100, 100, 10, 10);
    VL_SelectRegion(&r, nullptr);
    // Only the low four bits reach the surface: 0x1D is 29, and 29 - 16 = 13. The recorded
    // background keeps all the bits, so the two checks below expect different numbers.
    VL_ClearGraph(0x1D);  // shown as 13, recorded as given
    EXPECT_TRUE(ScreenIs(Filled(13)));
    EXPECT_EQ(VL_GetBackgroundColor(), 0x1D);
    EXPECT_TRUE(ClipIs(100, 100, 109, 109));
    // The region still confines drawing.
    VL_FillRectangle(0, 0, 320, 240, 2);
    // A surface is stored row by row, so pixel (x, y) sits at y * 320 + x; the region's first
    // pixel, (100, 100), is element 32100.
    Surface expect = Filled(13);
    for (int y = 100; y < 110; ++y) {
        for (int x = 100; x < 110; ++x) expect[static_cast<size_t>(y) * kW + x] = 2;
    }
    EXPECT_TRUE(ScreenIs(expect));
}

// ---------------------------------------------------------------------------
// Pixels, runs, rectangles

struct Shape {
    const char *what;
    // A plain function pointer, so the lambdas in the table cannot capture anything. Each one must
    // draw in colour 9, the colour the loop looks for.
    void (*draw)();
    // Being a set, this says which pixels end up drawn, not in what order or how often; a corner
    // drawn twice by two sides still counts once.
    PixelSet pixels;
};

TEST_F(Drawing, PrimitivesSetExactlyTheirPixels) {
    // Sizes count pixels, so a run covers start to start + Len - 1: the vertical line from y = -2
    // with Len 4 covers -2..1 and shows rows 0 and 1. Zero and negative sizes draw nothing. For
    // the rectangle at (318, 238) the right column and bottom row fall on 320 and 240, and (319,
    // 239) stays unset because it is the hollow centre.
    const Shape shapes[] = {
        {"pixel", [] { VL_DrawPixel(5, 6, 9); }, {{5, 6}}},
        {"horizontal Len 3", [] { VL_DrawHorizontalLine(5, 6, 3, 9); }, {{5, 6}, {6, 6}, {7, 6}}},
        {"horizontal Len 1", [] { VL_DrawHorizontalLine(5, 6, 1, 9); }, {{5, 6}}},
        {"horizontal Len 0", [] { VL_DrawHorizontalLine(5, 6, 0, 9); }, {}},
        {"horizontal Len -3", [] { VL_DrawHorizontalLine(5, 6, -3, 9); }, {}},
        {"vertical Len 3", [] { VL_DrawVerticalLine(5, 6, 3, 9); }, {{5, 6}, {5, 7}, {5, 8}}},
        {"vertical Len 1", [] { VL_DrawVerticalLine(5, 6, 1, 9); }, {{5, 6}}},
        {"vertical Len 0", [] { VL_DrawVerticalLine(5, 6, 0, 9); }, {}},
        {"vertical Len -3", [] { VL_DrawVerticalLine(5, 6, -3, 9); }, {}},
        {"vertical across the top", [] { VL_DrawVerticalLine(2, -2, 4, 9); }, {{2, 0}, {2, 1}}},
        {"horizontal across the right", [] { VL_DrawHorizontalLine(317, 239, 10, 9); },
         {{317, 239}, {318, 239}, {319, 239}}},
        {"rectangle 1x1", [] { VL_DrawRectangle(40, 50, 1, 1, 9); }, {{40, 50}}},
        {"rectangle 4x3", [] { VL_DrawRectangle(10, 20, 4, 3, 9); },
         {{10, 20}, {11, 20}, {12, 20}, {13, 20}, {10, 22}, {11, 22}, {12, 22}, {13, 22}, {10, 21}, {13, 21}}},
        {"rectangle 3x1", [] { VL_DrawRectangle(10, 20, 3, 1, 9); }, {{10, 20}, {11, 20}, {12, 20}}},
        {"rectangle 1x3", [] { VL_DrawRectangle(10, 20, 1, 3, 9); }, {{10, 20}, {10, 21}, {10, 22}}},
        {"rectangle 2x2", [] { VL_DrawRectangle(0, 0, 2, 2, 9); }, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"rectangle across the corner", [] { VL_DrawRectangle(318, 238, 3, 3, 9); }, {{318, 238}, {319, 238}, {318, 239}}},
        {"fill 3x2", [] { VL_FillRectangle(7, 8, 3, 2, 9); }, {{7, 8}, {8, 8}, {9, 8}, {7, 9}, {8, 9}, {9, 9}}},
        {"fill 1x1", [] { VL_FillRectangle(7, 8, 1, 1, 9); }, {{7, 8}}},
        {"fill Width 0", [] { VL_FillRectangle(7, 8, 0, 5, 9); }, {}},
        {"fill Height 0", [] { VL_FillRectangle(7, 8, 5, 0, 9); }, {}},
        {"fill negative", [] { VL_FillRectangle(7, 8, -5, -5, 9); }, {}},
        {"fill across the left", [] { VL_FillRectangle(-2, 3, 3, 2, 9); }, {{0, 3}, {0, 4}}},
    };
    for (const Shape &s : shapes) {
        SCOPED_TRACE(s.what);
        // Without clearing, the previous shape's pixels would still be found in colour 9 and
        // counted for this one.
        VL_ClearGraph(0);
        s.draw();
        const PixelSet got = PixelsOf(9);
        EXPECT_EQ(got, s.pixels) << "drawn:" << Describe(got);
    }
}

TEST_F(Drawing, FullScreenFillAndColourBits) {
    // Colours are cut to four bits here too: 0x2E shows as 14 and 0x1C as 12. The line from (0, 0)
    // to (2, 1) moves down on its second step, which gives (1, 0) and then (2, 1).
    VL_FillRectangle(0, 0, 320, 240, 0x2E);
    EXPECT_TRUE(ScreenIs(Filled(14)));
    VL_DrawPixel(3, 3, 0x1C);
    VL_DrawLine(0, 0, 2, 1, 0x1C);
    EXPECT_EQ(PixelsOf(12), (PixelSet{{3, 3}, {0, 0}, {1, 0}, {2, 1}}));
}

// ---------------------------------------------------------------------------
// The line stepper

struct LineCase {
    // The order of the end points matters: the line is stepped from the first to the second, and
    // swapping them can change the pixels.
    int x1, y1, x2, y2;
    PixelSet pixels;
};

TEST_F(Drawing, LinePixelsDependOnDirection) {
    // For (0, 0) to (6, 4) there are six steps, and after step k the row is k * 4 / 6 rounded
    // down: 0, 1, 2, 2, 3, 4. Stepping (4, 1) to (0, 0) the row changes on the last step, so the
    // pixels between lie on row 1, while the opposite direction keeps them on row 0.
    const LineCase cases[] = {
        // Short-axis steps come late, so the reverse line differs.
        {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}}},
        {4, 1, 0, 0, {{4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 0}}},
        {0, 0, 1, 4, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 4}}},
        {1, 4, 0, 0, {{1, 4}, {1, 3}, {1, 2}, {1, 1}, {0, 0}}},
        {0, 0, 6, 4, {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 4}}},
        {0, 4, 6, 0, {{0, 4}, {1, 4}, {2, 3}, {3, 2}, {4, 2}, {5, 1}, {6, 0}}},
        // Diagonals step on both axes every time.
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {3, 3, 0, 0, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {0, 3, 3, 0, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
        {3, 0, 0, 3, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
        // Equal end points: one pixel.
        {5, 5, 5, 5, {{5, 5}}},
        // Axis-parallel lines are the same whichever end comes first.
        {2, 7, 6, 7, {{2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}}},
        {6, 7, 2, 7, {{2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}}},
        {9, 1, 9, 4, {{9, 1}, {9, 2}, {9, 3}, {9, 4}}},
        {9, 4, 9, 1, {{9, 1}, {9, 2}, {9, 3}, {9, 4}}},
        // Pixels off the screen are stepped through, not clipped away
        // geometrically: the visible part keeps its place.
        {-2, 0, 2, 1, {{0, 0}, {1, 0}, {2, 1}}},
        {2, 1, -2, 0, {{2, 1}, {1, 1}, {0, 1}}},
        {-1, -1, 2, 2, {{0, 0}, {1, 1}, {2, 2}}},
        {318, 238, 321, 239, {{318, 238}, {319, 238}}},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << "line " << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        VL_ClearGraph(0);
        VL_DrawLine(static_cast<INT16>(c.x1), static_cast<INT16>(c.y1), static_cast<INT16>(c.x2),
                    static_cast<INT16>(c.y2), 9);
        const PixelSet got = PixelsOf(9);
        EXPECT_EQ(got, c.pixels) << "drawn:" << Describe(got);
    }
}

// The stepper in closed form: after k of its i steps (i the longer extent)
// the short axis has moved floor(k * short / i) times. This gives the exact
// pixels of any line, also of lines far longer than the screen, whose
// accumulators exceed 16 bits.
Surface ExpectedLine(int x1, int y1, int x2, int y2, uint8_t c, uint8_t bg) {
    Surface s = Filled(bg);
    // The extents reach 65535, and k * dx then reaches about 4.29 thousand million, more than a
    // signed 32-bit integer holds; hence the 64-bit arithmetic.
    const long long dx = std::llabs(static_cast<long long>(x2) - x1);
    const long long dy = std::llabs(static_cast<long long>(y2) - y1);
    const long long i = dx > dy ? dx : dy;
    // Equal coordinates give -1 here, which has no effect because the extent it multiplies is then
    // 0.
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    for (long long k = 0; k <= i; ++k) {
        // The division is done on non-negative numbers and the sign is applied afterwards, so it
        // rounds towards the starting point in both directions; dividing a signed product and
        // flooring it would shift the reverse lines. For equal end points i is 0: the guard avoids
        // dividing by zero, and the loop still runs once to set the single pixel.
        const long long x = x1 + sx * (i == 0 ? 0 : k * dx / i);
        const long long y = y1 + sy * (i == 0 ? 0 : k * dy / i);
        // Steps off the screen are counted but not stored, so the visible part stays where the
        // full line puts it. The bounds must be tested before the index is formed, because a
        // negative x would otherwise land in the row above.
        if (x >= 0 && y >= 0 && x < kW && y < kH) s[static_cast<size_t>(y) * kW + x] = c;
    }
    return s;
}

TEST_F(Drawing, LinesFollowTheStepperOverTheWholeCoordinateRange) {
    struct End {
        int x1, y1, x2, y2;
    };
    std::vector<End> lines = {
        {-32768, 5, 32767, 5},           {32767, 6, -32768, 6},            // a whole row
        {7, -32768, 7, 32767},           {8, 32767, 8, -32768},            // a whole column
        {-32768, -32768, 32767, 32767},  {32767, 32767, -32768, -32768},   // diagonals
        {-32768, -20000, 32767, 20000},  {32767, 20000, -32768, -20000},   // long, shallow
        {-20000, -32768, 20000, 32767},  {20000, 32767, -20000, -32768},   // long, steep
        {-32768, 0, 32767, 1},           {32767, 1, -32768, 0},
        {-32768, 239, 319, 0},           {0, 100, 32767, 120},
    };
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> rx(0, 319), ry(0, 239), any(-32768, 32767), near(-400, 700);
    // The first batch has both ends on the screen; the second starts near it and ends anywhere in
    // the 16-bit range, which brings in lines that enter and leave the screen at odd slopes.
    for (int n = 0; n < 150; ++n) lines.push_back({rx(rng), ry(rng), rx(rng), ry(rng)});
    for (int n = 0; n < 40; ++n) lines.push_back({near(rng), near(rng), any(rng), any(rng)});
    for (const End &e : lines) {
        SCOPED_TRACE(::testing::Message() << "line " << e.x1 << "," << e.y1 << " - " << e.x2 << "," << e.y2);
        VL_ClearGraph(0);
        VL_DrawLine(static_cast<INT16>(e.x1), static_cast<INT16>(e.y1), static_cast<INT16>(e.x2),
                    static_cast<INT16>(e.y2), 15);
        // The whole surface is compared, so stray pixels count as well as lost ones, and the first
        // wrong line ends the test.
        ASSERT_TRUE(ScreenIs(ExpectedLine(e.x1, e.y1, e.x2, e.y2, 15, 0)));
    }
}

// ---------------------------------------------------------------------------
// The clip region

TEST_F(Drawing, SelectRegionAcceptsOnlyRectanglesOnTheScreen) {
    struct Case {
        VL_RECT r;
        bool accepted;
    };
    // A rectangle is accepted when x and y are at least 0, x + Width - 1 is at most 319 and y +
    // Height - 1 is at most 239. The same sums decide for empty sizes: x = 320 with Width 0 ends
    // at 319 and passes, while (-1, -1) fails on its start although it is empty.
    const Case cases[] = {
        {Rect(-1, 0, 10, 10), false},       // x = -1
        {Rect(0, -1, 10, 10), false},       // y = -1
        {Rect(311, 0, 10, 10), false},      // x + Width - 1 = 320
        {Rect(0, 231, 10, 10), false},      // y + Height - 1 = 240
        {Rect(0, 0, 321, 240), false},
        {Rect(0, 0, 320, 241), false},
        {Rect(-1, -1, 0, 0), false},        // negative start with an empty size
        {Rect(-32768, 0, 5, 5), false},
        {Rect(0, 0, 320, 240), true},       // exactly the screen
        {Rect(310, 230, 10, 10), true},     // touching the right and bottom edges
        {Rect(319, 239, 1, 1), true},
        {Rect(0, 0, 1, 1), true},
        {Rect(0, 0, 0, 10), true},          // empty
        {Rect(5, 5, -3, 4), true},          // empty
        {Rect(5, 5, 4, -32768), true},      // empty
        {Rect(320, 0, 0, 5), true},         // empty, starting just right of the screen
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "rect " << c.r.x << "," << c.r.y << "," << c.r.Width << "," << c.r.Height);
        // Every case starts from the same known region, columns 1..3 and rows 2..5, so a refused
        // rectangle can be recognised by these corners still being there.
        VL_RECT start = Rect(1, 2, 3, 4);
        VL_SelectRegion(&start, nullptr);
        ASSERT_TRUE(ClipIs(1, 2, 3, 5));
        VL_RECT r = c.r;
        VL_RECT old = Rect(-9, -9, -9, -9);
        VL_SelectRegion(&r, &old);
        // The old region is reported whatever happens to the new one.
        EXPECT_EQ(old.x, 1);
        EXPECT_EQ(old.y, 2);
        EXPECT_EQ(old.Width, 3);
        EXPECT_EQ(old.Height, 4);
        if (c.accepted) {
            // Replaces the region, not intersected with the old one.
            EXPECT_TRUE(ClipIs(c.r.x, c.r.y, c.r.x + c.r.Width - 1, c.r.y + c.r.Height - 1));
        } else {
            EXPECT_TRUE(ClipIs(1, 2, 3, 5));
        }
        // The argument itself is left alone.
        EXPECT_EQ(r.x, c.r.x);
        EXPECT_EQ(r.Width, c.r.Width);
    }
}

TEST_F(Drawing, RegionConfinesEveryPrimitive) {
    VL_RECT r = Rect(50, 40, 30, 20);
    VL_SelectRegion(&r, nullptr);
    VL_FillRectangle(0, 0, 320, 240, 4);
    Surface expect = Filled(0);
    for (int y = 40; y < 60; ++y) {
        for (int x = 50; x < 80; ++x) expect[static_cast<size_t>(y) * kW + x] = 4;
    }
    EXPECT_TRUE(ScreenIs(expect));

    VL_ClearGraph(0);
    // Covers columns 49..80 and rows 39..60, while the region is 50..79 by 40..59, so all four
    // sides run one pixel outside it. The lines on row 39 and column 80 and the pixel at x = 49
    // probe the same borders.
    VL_DrawRectangle(49, 39, 32, 22, 4);  // just around the region: nothing
    VL_DrawLine(0, 39, 319, 39, 4);
    VL_DrawLine(80, 0, 80, 239, 4);
    VL_DrawPixel(49, 45, 4);
    EXPECT_TRUE(PixelsOf(4).empty());
    VL_DrawRectangle(50, 40, 30, 20, 4);  // exactly on its edges: the whole outline
    // Top and bottom give 30 pixels each; the left and right sides add 20 - 2 = 18 each, since the
    // corners are already counted. That makes 96.
    EXPECT_EQ(PixelsOf(4).size(), static_cast<size_t>(2 * 30 + 2 * 18));
}

TEST_F(Drawing, EmptyRegionStopsAllDrawingButClearing) {
    VL_ClearGraph(1);
    // Width 0 puts X2 at -1, and no column is both at least 0 and at most -1, so every clip test
    // fails.
    VL_RECT r = Rect(0, 0, 0, 10);
    VL_SelectRegion(&r, nullptr);
    VL_DrawPixel(0, 0, 9);
    VL_DrawHorizontalLine(0, 0, 320, 9);
    VL_DrawVerticalLine(0, 0, 240, 9);
    VL_DrawLine(0, 0, 319, 239, 9);
    VL_DrawLine(0, 5, 319, 5, 9);
    VL_DrawRectangle(0, 0, 320, 240, 9);
    VL_FillRectangle(-100, -100, 1000, 1000, 9);
    EXPECT_TRUE(ScreenIs(Filled(1)));
    VL_ClearGraph(6);
    EXPECT_TRUE(ScreenIs(Filled(6)));
    // Clearing painted the screen but did not touch the region, so drawing must still be refused.
    VL_DrawPixel(0, 0, 9);
    EXPECT_TRUE(ScreenIs(Filled(6)));
    // Until the region is reset.
    VL_DeleteRegion();
    EXPECT_TRUE(ClipIs(0, 0, 319, 239));
    VL_DrawPixel(0, 0, 9);
    EXPECT_EQ(PixelsOf(9), (PixelSet{{0, 0}}));
}

TEST_F(Drawing, SavedRegionRestoresExactly) {
    const VL_RECT regions[] = {
        Rect(10, 20, 30, 40),  // ordinary
        Rect(0, 0, 320, 240),  // the screen
        Rect(7, 8, 0, 5),      // empty: X2 < X1
        Rect(7, 8, -3, -4),    // empty in both directions
        Rect(319, 239, 1, 1),  // one pixel
    };
    for (const VL_RECT &reg : regions) {
        SCOPED_TRACE(::testing::Message() << "region " << reg.x << "," << reg.y << "," << reg.Width << "," << reg.Height);
        VL_RECT r = reg;
        VL_SelectRegion(&r, nullptr);
        // The corners are copied before the next selection overwrites the globals; the last check
        // compares the restored region with these copies.
        const INT16 x1 = VL_ClipRegionX1, y1 = VL_ClipRegionY1, x2 = VL_ClipRegionX2, y2 = VL_ClipRegionY2;
        VL_RECT other = Rect(100, 100, 5, 5);
        VL_RECT saved;
        // One call reports the old region and installs the new one. Size is X2 - X1 + 1, which
        // also recovers negative sizes: x = 7 with Width -3 is held as X2 = 3, and 3 - 7 + 1 = -3.
        VL_SelectRegion(&other, &saved);
        EXPECT_EQ(saved.x, reg.x);
        EXPECT_EQ(saved.y, reg.y);
        EXPECT_EQ(saved.Width, reg.Width);
        EXPECT_EQ(saved.Height, reg.Height);
        ASSERT_TRUE(ClipIs(100, 100, 104, 104));
        VL_SelectRegion(&saved, nullptr);
        EXPECT_TRUE(ClipIs(x1, y1, x2, y2));
    }
}

TEST_F(Drawing, ReadingTheRegionChangesNothing) {
    VL_RECT r = Rect(30, 40, 50, 60);
    VL_SelectRegion(&r, nullptr);
    VL_DeleteRegion();
    VL_RECT cur = Rect(1, 1, 1, 1);
    VL_SelectRegion(nullptr, &cur);
    EXPECT_EQ(cur.x, 0);
    EXPECT_EQ(cur.y, 0);
    EXPECT_EQ(cur.Width, 320);
    EXPECT_EQ(cur.Height, 240);
    // With both pointers null there is nothing to set and nowhere to report, and the region must
    // stay as it is.
    VL_SelectRegion(nullptr, nullptr);
    EXPECT_TRUE(ClipIs(0, 0, 319, 239));
}

// ---------------------------------------------------------------------------
// Robustness: no argument values make a primitive write outside the clip
// region (and hence outside the surface).

const int kCoords[] = {-32768, -32767, -1000, -1, 0, 1, 49, 50, 51, 149, 150, 239, 240, 319, 320, 1000, 32766, 32767};
// The largest sizes added to the largest coordinates pass the 16-bit range: 32767 + 32767 - 1 is
// 65533, which would wrap to a negative end if it were kept in an INT16.
const int kSizes[] = {-32768, -32767, -1, 0, 1, 2, 101, 32766, 32767};

// Makes the calls but checks nothing itself; the caller chooses the region first and inspects the
// screen afterwards. The colours used are 9 to 15, so the caller's background must be none of
// these for a changed pixel to show.
void ExtremeCalls() {
    for (int x : kCoords) {
        for (int y : kCoords) VL_DrawPixel(static_cast<INT16>(x), static_cast<INT16>(y), 9);
    }
    for (int x : kCoords) {
        for (int y : kCoords) {
            for (int len : kSizes) {
                VL_DrawHorizontalLine(static_cast<INT16>(x), static_cast<INT16>(y), static_cast<INT16>(len), 10);
            }
        }
    }
    // Vertical lines, rectangles and fills cost one step per row: a
    // smaller set of positions keeps this quick.
    const int fewCoords[] = {-32768, -1, 0, 150, 319, 32767};
    for (int x : fewCoords) {
        for (int y : fewCoords) {
            for (int a : kSizes) {
                VL_DrawVerticalLine(static_cast<INT16>(x), static_cast<INT16>(y), static_cast<INT16>(a), 11);
                for (int b : kSizes) {
                    VL_DrawRectangle(static_cast<INT16>(x), static_cast<INT16>(y), static_cast<INT16>(a),
                                     static_cast<INT16>(b), 12);
                }
            }
        }
    }
    // 400 is larger than either side of the screen, so a fill from -1 reaches 398 and covers it
    // all, while -1 and -32768 must draw nothing.
    const int fillSizes[] = {-32768, -1, 0, 1, 400, 32767};
    for (int x : fewCoords) {
        for (int y : fewCoords) {
            for (int w : fillSizes) {
                for (int h : fillSizes) {
                    VL_FillRectangle(static_cast<INT16>(x), static_cast<INT16>(y), static_cast<INT16>(w),
                                     static_cast<INT16>(h), 13);
                }
            }
        }
    }
    // Lines between far corners, through the middle and along the edges
    // of the coordinate range.
    const int ends[][4] = {
        {-32768, -32768, 32767, 32767}, {32767, 32767, -32768, -32768}, {-32768, 32767, 32767, -32768},
        {32767, -32768, -32768, 32767}, {-32768, 0, 32767, 0},          {32767, 100, -32768, 100},
        {60, -32768, 60, 32767},        {60, 32767, 60, -32768},        {-32768, -32768, 32767, -32767},
        {-32768, 50, 32767, 51},        {100, -32768, 101, 32767},      {0, 0, 32767, 1},
        {-32768, -32768, -32768, -32768}, {32767, 32767, 32767, 32767}, {-32768, 239, 319, 0},
    };
    for (const auto &e : ends) {
        VL_DrawLine(static_cast<INT16>(e[0]), static_cast<INT16>(e[1]), static_cast<INT16>(e[2]),
                    static_cast<INT16>(e[3]), 14);
    }
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> any(-32768, 32767);
    for (int n = 0; n < 100; ++n) {
        VL_DrawLine(static_cast<INT16>(any(rng)), static_cast<INT16>(any(rng)), static_cast<INT16>(any(rng)),
                    static_cast<INT16>(any(rng)), 15);
    }
}

TEST_F(Drawing, ExtremeArgumentsStayInsideTheRegion) {
    VL_ClearGraph(5);
    VL_RECT r = Rect(50, 40, 100, 80);  // columns 50..149, rows 40..119
    VL_SelectRegion(&r, nullptr);
    ExtremeCalls();
    int changedOutside = 0;
    int changedInside = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // The bounds are written as numbers and not read from the clip globals, so a call that
            // altered the region could not hide its own stray pixels.
            const bool inside = x >= 50 && x <= 149 && y >= 40 && y <= 119;
            if (VL_HostGetPixel(static_cast<INT16>(x), static_cast<INT16>(y)) != 5) {
                // The conditional yields one of the two counters itself, not a copy, so the
                // increment goes to the chosen one.
                ++(inside ? changedInside : changedOutside);
            }
        }
    }
    EXPECT_EQ(changedOutside, 0);
    EXPECT_GT(changedInside, 0);  // the calls did draw
    EXPECT_TRUE(ClipIs(50, 40, 149, 119));

    // With the whole screen as the region the same calls must stay inside
    // the surface (the sanitizer build reports any stray write).
    VL_DeleteRegion();
    ExtremeCalls();
}

// Whatever rectangles are offered, the region stays within the screen, and
// drawing stays within the region.
TEST_F(Drawing, ExtremeRegionsKeepTheRegionOnTheScreen) {
    const int vals[] = {-32768, -1, 0, 1, 100, 319, 320, 32767};
    for (int x : vals) {
        for (int y : vals) {
            for (int w : vals) {
                for (int h : vals) {
                    VL_RECT r = Rect(x, y, w, h);
                    VL_RECT old;
                    // The region is not reset between rectangles, so a refused one leaves the last
                    // accepted region in place and the bounds below must hold for that too.
                    VL_SelectRegion(&r, &old);
                    // The start has just a lower bound and the end just an upper one, because an
                    // empty region may have X1 = 320 with X2 = 319, or X2 below 0.
                    ASSERT_GE(VL_ClipRegionX1, 0);
                    ASSERT_GE(VL_ClipRegionY1, 0);
                    ASSERT_LE(VL_ClipRegionX2, 319);
                    ASSERT_LE(VL_ClipRegionY2, 239);
                }
            }
        }
    }
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> any(-32768, 32767);
    for (int n = 0; n < 20; ++n) {
        // A refused rectangle keeps the old region, so without this reset the round would depend
        // on the one before; now refusal means the whole screen.
        VL_DeleteRegion();
        VL_ClearGraph(0);
        VL_RECT r = Rect(any(rng) % 400, any(rng) % 300, any(rng), any(rng));
        // Wide random sizes are often refused, so even rounds start on the screen and keep sizes
        // within -199..199, which gives more accepted and empty regions.
        if (n % 2 == 0) r = Rect(std::abs(any(rng)) % 320, std::abs(any(rng)) % 240, any(rng) % 200, any(rng) % 200);
        VL_SelectRegion(&r, nullptr);
        const int x1 = VL_ClipRegionX1, y1 = VL_ClipRegionY1, x2 = VL_ClipRegionX2, y2 = VL_ClipRegionY2;
        // This fill ends at -32768 + 32767 - 1 = -2 and must leave the screen alone; the next one
        // covers 0..32766 and must fill exactly the region.
        VL_FillRectangle(-32768, -32768, 32767, 32767, 3);
        VL_FillRectangle(0, 0, 32767, 32767, 3);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // For an empty region this is false everywhere, so the whole screen is then
                // expected to stay 0.
                const bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
                ASSERT_EQ(VL_HostGetPixel(static_cast<INT16>(x), static_cast<INT16>(y)), inside ? 3 : 0)
                    << x << "," << y << " with region " << x1 << "," << y1 << ".." << x2 << "," << y2;
            }
        }
    }
}

}  // namespace

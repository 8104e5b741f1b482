// display_conformance.cpp - the display contract every port keeps, run
// against each port's display through its adapter (display_port.h): the
// globals at start, after a failed start and at the end; the inclusive clip
// test on all four edges; runs and Len <= 0; the background fill ignoring
// the clip; colours above 15; clip globals set by hand beyond the screen;
// and each optional fast path drawing exactly what the plain pixel path
// draws, for random and extreme 16-bit arguments.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "VL_GIAL.h"
#include "VL_MTAL.h"
#include "display_port.h"

namespace {

using conformance::kDisplayPort;
using Screen = std::vector<uint8_t>;

int Width() { return kDisplayPort.width; }
int Height() { return kDisplayPort.height; }

Screen Read() {
    Screen s(static_cast<size_t>(Width()) * Height());
    kDisplayPort.read(s.data());
    return s;
}
void Load(const Screen &s) { kDisplayPort.load(s.data()); }
Screen Filled(uint8_t c) { return Screen(static_cast<size_t>(Width()) * Height(), c); }
// Sets a pixel of an expected picture; pixels off the screen are ignored.
void Put(Screen *s, long x, long y, int c) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    (*s)[static_cast<size_t>(y) * Width() + x] = static_cast<uint8_t>(c & 0x0F);
}

::testing::AssertionResult Same(const Screen &got, const Screen &want) {
    size_t first = got.size();
    size_t count = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        if (got[i] != want[i]) {
            if (first == got.size()) first = i;
            ++count;
        }
    }
    if (count == 0) return ::testing::AssertionSuccess();
    const long x = static_cast<long>(first % Width()), y = static_cast<long>(first / Width());
    return ::testing::AssertionFailure() << count << " pixels differ, the first (" << x << ", " << y << ") is "
                                         << int(got[first]) << " instead of " << int(want[first]);
}

void SetClip(int x1, int y1, int x2, int y2) {
    VL_ClipRegionX1 = static_cast<INT16>(x1);
    VL_ClipRegionY1 = static_cast<INT16>(y1);
    VL_ClipRegionX2 = static_cast<INT16>(x2);
    VL_ClipRegionY2 = static_cast<INT16>(y2);
}

struct Clip {
    int x1, y1, x2, y2;
};
std::ostream &operator<<(std::ostream &os, const Clip &c) {
    return os << "clip " << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
}

// Clip globals as the drawing primitives leave them, and as a program may
// set them by hand: beyond the screen, empty, at the 16-bit extremes.
const Clip kClips[] = {
    {0, 0, 319, 239},  {3, 5, 316, 200},  {4, 1, 11, 2},       {7, 7, 7, 7},
    {20, 20, 10, 30},  {-5, -5, 400, 300}, {-32768, -32768, 32767, 32767}, {300, 230, 32767, 32767},
};

// Coordinates and sizes: mostly near the screen, often one of the values
// where 16-bit arithmetic wraps or a test sits on an edge.
class Random {
public:
    explicit Random(uint32_t seed) : rng_(seed) {}
    unsigned Pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(rng_); }
    int16_t Coord(int lo, int hi) {
        static const int16_t kExtremes[] = {-32768, -32767, -1000, -1, 0, 1, 7, 8, 238, 239, 240, 312,
                                            313,    318,    319,   320, 1000, 32760, 32766, 32767};
        if (Pick(4) == 0) return kExtremes[Pick(sizeof kExtremes / sizeof kExtremes[0])];
        return static_cast<int16_t>(std::uniform_int_distribution<int>(lo, hi)(rng_));
    }
    uint8_t Byte() { return static_cast<uint8_t>(Pick(256)); }
    Screen Picture() {
        Screen s = Filled(0);
        for (uint8_t &p : s) p = static_cast<uint8_t>(Pick(16));
        return s;
    }

private:
    std::mt19937 rng_;
};

// Every test but the start ones runs on a started display, holding the
// lock as the drawing primitives do, and ends with the device's own
// account of anything that went wrong underneath.
class Display : public ::testing::Test {
protected:
    void SetUp() override {
        kDisplayPort.powerUp();
        ASSERT_EQ(VL_InitGraphEnv(), TRUE);
        VL_Lock();
    }
    void TearDown() override {
        VL_Unlock();
        EXPECT_EQ(kDisplayPort.faults(), "");
    }
};

// --- start and end ---

// First in the file: a test process starts with all six globals at 0 (the
// clip rectangle is then pixel (0, 0)).
TEST(DisplayStart, GlobalsStartAtZeroAndInitTakesTheWholeScreen) {
    EXPECT_EQ(VL_XCoordMax, 0);
    EXPECT_EQ(VL_YCoordMax, 0);
    EXPECT_EQ(VL_ClipRegionX1, 0);
    EXPECT_EQ(VL_ClipRegionY1, 0);
    EXPECT_EQ(VL_ClipRegionX2, 0);
    EXPECT_EQ(VL_ClipRegionY2, 0);
    kDisplayPort.powerUp();
    // A device that comes up with any picture is black once started.
    Load(Random(1).Picture());
    SetClip(7, 8, 9, 10);
    ASSERT_EQ(VL_InitGraphEnv(), TRUE);
    EXPECT_EQ(VL_XCoordMax, Width() - 1);
    EXPECT_EQ(VL_YCoordMax, Height() - 1);
    EXPECT_EQ(VL_ClipRegionX1, 0);
    EXPECT_EQ(VL_ClipRegionY1, 0);
    EXPECT_EQ(VL_ClipRegionX2, Width() - 1);
    EXPECT_EQ(VL_ClipRegionY2, Height() - 1);
    EXPECT_TRUE(Same(Read(), Filled(0)));
    EXPECT_EQ(kDisplayPort.faults(), "");
}

// After a failed start the clip rectangle is pixel (0, 0) and the logical
// screen that one pixel, whatever the globals held before.
TEST(DisplayStart, FailedInitLeavesOnlyPixelZero) {
    if (kDisplayPort.failNextInit == nullptr) GTEST_SKIP() << kDisplayPort.name << ": starting the display cannot fail";
    kDisplayPort.powerUp();
    ASSERT_EQ(VL_InitGraphEnv(), TRUE);
    SetClip(7, 8, 90, 100);
    kDisplayPort.failNextInit();
    EXPECT_EQ(VL_InitGraphEnv(), FALSE);
    EXPECT_EQ(VL_XCoordMax, 0);
    EXPECT_EQ(VL_YCoordMax, 0);
    EXPECT_EQ(VL_ClipRegionX1, 0);
    EXPECT_EQ(VL_ClipRegionY1, 0);
    EXPECT_EQ(VL_ClipRegionX2, 0);
    EXPECT_EQ(VL_ClipRegionY2, 0);

    Screen expect = Read();
    VL_Lock();
    for (int y = -2; y < 12; ++y) {
        for (int x = -2; x < 12; ++x) VL_PutPixel(static_cast<INT16>(x), static_cast<INT16>(y), 6);
        VL_PutHorizontalLine(-5, static_cast<INT16>(y), 20, 6);
        VL_PutVerticalLine(static_cast<INT16>(y), -5, 20, 6);
    }
    VL_PutFilledRectangle(-3, -3, 30, 30, 6);
    VL_Unlock();
    Put(&expect, 0, 0, 6);
    EXPECT_TRUE(Same(Read(), expect));
    // The background is 0..VL_XCoordMax x 0..VL_YCoordMax: the one pixel
    // (and the rest of its fill group).
    VL_Lock();
    VL_FillBackground(9);
    VL_Unlock();
    for (int x = 0; x < kDisplayPort.fillColumns; ++x) Put(&expect, x, 0, 9);
    EXPECT_TRUE(Same(Read(), expect));
}

TEST(DisplayStart, EndLeavesGlobalsAlone) {
    kDisplayPort.powerUp();
    ASSERT_EQ(VL_InitGraphEnv(), TRUE);
    SetClip(3, 4, 150, 160);
    VL_EndGraphEnv();
    EXPECT_EQ(VL_XCoordMax, Width() - 1);
    EXPECT_EQ(VL_YCoordMax, Height() - 1);
    EXPECT_EQ(VL_ClipRegionX1, 3);
    EXPECT_EQ(VL_ClipRegionY1, 4);
    EXPECT_EQ(VL_ClipRegionX2, 150);
    EXPECT_EQ(VL_ClipRegionY2, 160);
}

// --- the clip test ---

// Each operation and fast path, asked to set the one pixel (x, y).
struct OnePixel {
    const char *name;
    void (*draw)(INT16 x, INT16 y, VL_COLOR c);
};
const VL_FONTBUFBYTE kDot[] = {0x80};
const OnePixel kOnePixel[] = {
    {"VL_PutPixel", [](INT16 x, INT16 y, VL_COLOR c) { VL_PutPixel(x, y, c); }},
    {"VL_PutHorizontalLine", [](INT16 x, INT16 y, VL_COLOR c) { VL_PutHorizontalLine(x, y, 1, c); }},
    {"VL_PutVerticalLine", [](INT16 x, INT16 y, VL_COLOR c) { VL_PutVerticalLine(x, y, 1, c); }},
    {"VL_PutFilledRectangle", [](INT16 x, INT16 y, VL_COLOR c) { VL_PutFilledRectangle(x, y, 1, 1, c); }},
    {"VL_PutLine", [](INT16 x, INT16 y, VL_COLOR c) { VL_PutLine(x, y, x, y, c); }},
    {"VL_PutGlyph", [](INT16 x, INT16 y, VL_COLOR c) { VL_PutGlyph(x, y, kDot, 1, 1, 1, c); }},
};

// Every pixel on an edge of the clip rectangle is drawn and every pixel one
// step outside is not, through each operation, for clip rectangles inside
// the screen, on its edges and beyond it.
TEST_F(Display, ClipEdgesAreInclusiveOnAllFourSides) {
    const Clip clips[] = {{10, 20, 60, 90},   {0, 0, 319, 239}, {100, 100, 100, 100}, {1, 1, 318, 238},
                          {0, 0, 0, 0},       {319, 239, 319, 239}, {-5, -5, 400, 300}, {-32768, -32768, 32767, 32767}};
    for (const Clip &c : clips) {
        // The rectangle's edges as far as they lie on the screen.
        const int x1 = c.x1 < 0 ? 0 : c.x1, y1 = c.y1 < 0 ? 0 : c.y1;
        const int x2 = c.x2 > Width() - 1 ? Width() - 1 : c.x2, y2 = c.y2 > Height() - 1 ? Height() - 1 : c.y2;
        const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
        const int inside[][2] = {{x1, my}, {x2, my}, {mx, y1}, {mx, y2}, {x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}};
        // One step outside the rectangle, or outside the screen where the
        // rectangle reaches beyond it.
        const int outside[][2] = {{x1 - 1, my}, {x2 + 1, my}, {mx, y1 - 1}, {mx, y2 + 1},
                                  {x1 - 1, y1 - 1}, {x2 + 1, y2 + 1}, {x2 + 1, y1}, {x1, y2 + 1}};
        for (const OnePixel &op : kOnePixel) {
            SCOPED_TRACE(::testing::Message() << c << ", " << op.name);
            SetClip(0, 0, Width() - 1, Height() - 1);
            VL_FillBackground(0);
            SetClip(c.x1, c.y1, c.x2, c.y2);
            Screen expect = Filled(0);
            for (const auto &p : inside) {
                op.draw(static_cast<INT16>(p[0]), static_cast<INT16>(p[1]), 12);
                Put(&expect, p[0], p[1], 12);
            }
            for (const auto &p : outside) op.draw(static_cast<INT16>(p[0]), static_cast<INT16>(p[1]), 12);
            EXPECT_TRUE(Same(Read(), expect));
        }
    }
}

// Whatever the clip globals say, nothing lands outside the screen (nor
// wraps into the next or previous row): pixels at the 16-bit extremes and
// one step past each edge.
TEST_F(Display, NothingLandsOffTheScreenWhateverTheGlobals) {
    SetClip(-32768, -32768, 32767, 32767);
    const int xs[] = {-32768, -1, 320, 321, 400, 32767};
    const int ys[] = {-32768, -1, 0, 120, 238, 239, 240, 300, 32767};
    for (const OnePixel &op : kOnePixel) {
        SCOPED_TRACE(op.name);
        for (int y : ys) {
            for (int x : xs) op.draw(static_cast<INT16>(x), static_cast<INT16>(y), 15);
        }
        for (int x : {0, 160, 318, 319}) {
            for (int y : {-32768, -1, 240, 241, 32767}) op.draw(static_cast<INT16>(x), static_cast<INT16>(y), 15);
        }
        EXPECT_TRUE(Same(Read(), Filled(0)));
    }
}

// Shapes that cross the screen's right and bottom edges (the last rows
// 238-239 and columns 318-319) while the clip globals reach beyond them:
// the part on the screen is drawn, the rest nowhere.
TEST_F(Display, ShapesAcrossTheScreenEdgesStopThere) {
    static const VL_FONTBUFBYTE kSolid[64] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                              0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                              0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                              0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                              0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                              0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    struct Shape {
        const char *name;
        void (*draw)();
        void (*expect)(Screen *);  // the shape with no clip and no screen edge
    };
    const Shape shapes[] = {
        {"run along row 239", [] { VL_PutHorizontalLine(300, 239, 100, 9); },
         [](Screen *s) { for (int x = 300; x < 400; ++x) Put(s, x, 239, 9); }},
        {"run along row 238 to 32767", [] { VL_PutHorizontalLine(317, 238, 32767, 9); },
         [](Screen *s) { for (int x = 317; x < 330; ++x) Put(s, x, 238, 9); }},
        {"run from far left", [] { VL_PutHorizontalLine(-32768, 0, 32767, 9); },
         [](Screen *s) { (void)s; }},
        {"run from x = -10", [] { VL_PutHorizontalLine(-10, 0, 12, 9); },
         [](Screen *s) { for (int x = -10; x < 2; ++x) Put(s, x, 0, 9); }},
        {"column 319 down", [] { VL_PutVerticalLine(319, 230, 100, 9); },
         [](Screen *s) { for (int y = 230; y < 330; ++y) Put(s, 319, y, 9); }},
        {"column 318 to 32767", [] { VL_PutVerticalLine(318, 235, 32767, 9); },
         [](Screen *s) { for (int y = 235; y < 250; ++y) Put(s, 318, y, 9); }},
        {"rectangle over the corner", [] { VL_PutFilledRectangle(310, 230, 50, 50, 9); },
         [](Screen *s) { for (int y = 230; y < 280; ++y) for (int x = 310; x < 360; ++x) Put(s, x, y, 9); }},
        {"rectangle of rows 238-239, columns 318-319",
         [] { VL_PutFilledRectangle(318, 238, 32767, 32767, 9); },
         [](Screen *s) { for (int y = 238; y < 245; ++y) for (int x = 318; x < 325; ++x) Put(s, x, y, 9); }},
        {"rectangle from the top left beyond", [] { VL_PutFilledRectangle(-5, -5, 8, 7, 9); },
         [](Screen *s) { for (int y = -5; y < 2; ++y) for (int x = -5; x < 3; ++x) Put(s, x, y, 9); }},
        {"rectangle wider than the screen", [] { VL_PutFilledRectangle(-100, 100, 600, 3, 9); },
         [](Screen *s) { for (int y = 100; y < 103; ++y) for (int x = 0; x < 320; ++x) Put(s, x, y, 9); }},
        {"diagonal through the corner", [] { VL_PutLine(310, 230, 330, 250, 9); },
         [](Screen *s) { for (int k = 0; k <= 20; ++k) Put(s, 310 + k, 230 + k, 9); }},
        {"line along row 239", [] { VL_PutLine(250, 239, 500, 239, 9); },
         [](Screen *s) { for (int x = 250; x <= 500; ++x) Put(s, x, 239, 9); }},
        {"line down column 319", [] { VL_PutLine(319, 200, 319, 400, 9); },
         [](Screen *s) { for (int y = 200; y <= 400; ++y) Put(s, 319, y, 9); }},
        {"glyph over the right edge", [] { VL_PutGlyph(312, 100, kSolid, 32, 16, 16, 9); },
         [](Screen *s) { for (int y = 100; y < 116; ++y) for (int x = 312; x < 328; ++x) Put(s, x, y, 9); }},
        {"glyph over the corner", [] { VL_PutGlyph(311, 231, kSolid, 48, 24, 16, 9); },
         [](Screen *s) { for (int y = 231; y < 247; ++y) for (int x = 311; x < 335; ++x) Put(s, x, y, 9); }},
        {"glyph on the last rows and columns", [] { VL_PutGlyph(316, 232, kSolid, 8, 4, 8, 9); },
         [](Screen *s) { for (int y = 232; y < 240; ++y) for (int x = 316; x < 320; ++x) Put(s, x, y, 9); }},
        {"glyph over the bottom edge", [] { VL_PutGlyph(0, 232, kSolid, 16, 8, 16, 9); },
         [](Screen *s) { for (int y = 232; y < 248; ++y) for (int x = 0; x < 8; ++x) Put(s, x, y, 9); }},
    };
    const Clip beyond[] = {{-5, -5, 400, 300}, {-32768, -32768, 32767, 32767}, {0, 0, 32767, 32767}};
    for (const Clip &c : beyond) {
        for (const Shape &shape : shapes) {
            SCOPED_TRACE(::testing::Message() << c << ", " << shape.name);
            SetClip(0, 0, Width() - 1, Height() - 1);
            VL_FillBackground(0);
            SetClip(c.x1, c.y1, c.x2, c.y2);
            shape.draw();
            Screen expect = Filled(0);
            shape.expect(&expect);
            EXPECT_TRUE(Same(Read(), expect));
        }
    }
}

// --- runs ---

TEST_F(Display, HorizontalRunsAreClippedPixelByPixel) {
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
        SetClip(0, 0, Width() - 1, Height() - 1);
        VL_FillBackground(1);
        SetClip(10, 5, 20, 7);
        VL_PutHorizontalLine(static_cast<INT16>(r.x), static_cast<INT16>(r.y), static_cast<INT16>(r.len), 14);
        Screen expect = Filled(1);
        for (int x = r.first; x <= r.last; ++x) Put(&expect, x, r.y, 14);
        EXPECT_TRUE(Same(Read(), expect));
    }
}

// A run is one clipped VL_PutPixel per pixel in increasing order: starts
// and lengths of every parity (a port may store two or eight pixels at a
// time), over every clip, from a screen of random colours.
TEST_F(Display, HorizontalRunEqualsOnePixelAtATime) {
    const int xs[] = {-40, -3, -1, 0, 1, 2, 3, 4, 5, 6, 7, 150, 151, 152, 153, 315, 316, 317, 318, 319, 320, 32000};
    const int lens[] = {-5, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 17, 24, 31, 33, 100, 320, 360, 32767};
    Random random(2);
    for (const Clip &clip : kClips) {
        const Screen start = random.Picture();
        for (int x : xs) {
            for (int len : lens) {
                const int y = clip.y1 >= 0 && clip.y1 < Height() ? clip.y1 : Height() - 1;
                const VL_COLOR colour = random.Byte();
                SetClip(clip.x1, clip.y1, clip.x2, clip.y2);
                Load(start);
                VL_PutHorizontalLine(static_cast<INT16>(x), static_cast<INT16>(y), static_cast<INT16>(len), colour);
                const Screen run = Read();
                Load(start);
                for (long i = 0; i < len; ++i) VL_PutPixel(static_cast<INT16>(x + i), static_cast<INT16>(y), colour);
                ASSERT_TRUE(Same(run, Read())) << "x " << x << " y " << y << " len " << len << ", " << clip;
            }
        }
    }
}

// A glyph at every start parity and every width up to three bytes a row
// (a port may store two, eight or more pixels at once, and shift the bits
// for an odd start), on the first and the last rows and columns, against
// the plain path.
TEST_F(Display, GlyphEqualsThePlainPathAtEveryStartAndWidth) {
    const int xs[] = {0, 1, 2, 3, 4, 5, 6, 7, 150, 151, 295, 296, 303, 304, 305, 311, 312, 313, 316, 319};
    const int ys[] = {0, 224, 232};
    const Clip clips[] = {{0, 0, 319, 239}, {3, 5, 316, 238}};
    Random random(5);
    const Screen start = random.Picture();
    std::vector<VL_FONTBUFBYTE> bits(3 * 16);
    for (VL_FONTBUFBYTE &b : bits) b = random.Byte();
    for (const Clip &clip : clips) {
        SetClip(clip.x1, clip.y1, clip.x2, clip.y2);
        for (int x : xs) {
            for (int y : ys) {
                for (int w = 1; w <= 24; ++w) {
                    const VL_FONTBUFSIZE size = static_cast<VL_FONTBUFSIZE>((w + 7) / 8 * 16);
                    const VL_COLOR colour = random.Byte();
                    Load(start);
                    VL_PutGlyph(static_cast<INT16>(x), static_cast<INT16>(y), bits.data(), size, static_cast<INT16>(w),
                                16, colour);
                    const Screen fast = Read();
                    Load(start);
                    VL_PutGlyphByPixels(static_cast<INT16>(x), static_cast<INT16>(y), bits.data(), size,
                                        static_cast<INT16>(w), 16, colour);
                    ASSERT_TRUE(Same(fast, Read())) << "glyph at (" << x << ", " << y << ") width " << w << ", " << clip;
                }
            }
        }
    }
}

// Glyphs shaped as a font's are, with blank rows above and below the ink
// (a port may pass over those), a blank row inside, a cell with no ink at
// all, and buffers that end early (a missing row, a missing second byte),
// each clipped at its top, its bottom or not at all: the plain path's
// pixels.
TEST_F(Display, GlyphWithBlankRowsEqualsThePlainPath) {
    struct Shape {
        const char *name;
        int width;
        int top, bottom;  // the first and the last row with ink
        int gap;          // a blank row inside, or -1
        int size;         // bytes of the buffer
    };
    const Shape shapes[] = {
        {"narrow, ink on rows 3..12", 8, 3, 12, -1, 16},
        {"narrow, ink on the first row only", 8, 0, 0, -1, 16},
        {"narrow, ink on the last row only", 8, 15, 15, -1, 16},
        {"narrow, a blank row inside", 8, 2, 13, 7, 16},
        {"narrow, no ink", 8, 16, 15, -1, 16},
        {"narrow, buffer ends at row 9", 8, 3, 12, -1, 9},
        {"narrow of 5 columns, ink on rows 4..11", 5, 4, 11, -1, 16},
        {"wide, ink on rows 1..14", 16, 1, 14, -1, 32},
        {"wide, no ink", 16, 16, 15, -1, 32},
        {"wide, second byte of row 10 missing", 16, 1, 14, -1, 21},
        {"wide of 12 columns, ink on rows 5..5", 12, 5, 5, -1, 32},
    };
    const int ys[] = {-6, 0, 100, 229};
    Random random(9);
    const Screen start = random.Picture();
    for (const Shape &k : shapes) {
        std::vector<VL_FONTBUFBYTE> bits(32, 0);
        const int perRow = k.width > 8 ? 2 : 1;
        for (int r = k.top; r <= k.bottom; ++r) {
            for (int b = 0; b < perRow; ++b) {
                if (r != k.gap) bits[r * perRow + b] = static_cast<VL_FONTBUFBYTE>(random.Byte() | 0x81);
            }
        }
        for (int y : ys) {
            SCOPED_TRACE(::testing::Message() << k.name << ", y " << y);
            SetClip(0, 2, Width() - 1, Height() - 3);
            const VL_COLOR colour = random.Byte();
            Load(start);
            VL_PutGlyph(40, static_cast<INT16>(y), bits.data(), static_cast<VL_FONTBUFSIZE>(k.size),
                        static_cast<INT16>(k.width), 16, colour);
            const Screen fast = Read();
            Load(start);
            VL_PutGlyphByPixels(40, static_cast<INT16>(y), bits.data(), static_cast<VL_FONTBUFSIZE>(k.size),
                                static_cast<INT16>(k.width), 16, colour);
            ASSERT_TRUE(Same(fast, Read()));
        }
    }
}

// Glyphs on a filled rectangle, whatever was drawn on it between the fill
// and the glyphs, equal the plain path: a display that knows the fill's
// colour may send a cell's background with its ink, but never over a pixel
// drawn since. The second glyph follows the first, the third overlaps it.
struct Between {
    const char *what;
    void (*draw)();
};
const Between kBetween[] = {
    {"nothing", [] {}},
    {"a pixel in the cell", [] { VL_PutPixel(60, 55, 4); }},
    {"a pixel right of the cell", [] { VL_PutPixel(80, 55, 4); }},
    {"a line across in another colour", [] { VL_PutHorizontalLine(40, 56, 120, 4); }},
    {"a line across in the fill's colour", [] { VL_PutHorizontalLine(40, 56, 120, 7); }},
    {"a line beside in another colour", [] { VL_PutHorizontalLine(40, 30, 120, 4); }},
    {"a vertical line through the cell", [] { VL_PutVerticalLine(60, 40, 30, 4); }},
    {"a general line through the cell", [] { VL_PutLine(50, 45, 90, 70, 4); }},
    {"a smaller fill inside the cell", [] { VL_PutFilledRectangle(58, 52, 4, 4, 5); }},
    {"a fill elsewhere", [] { VL_PutFilledRectangle(200, 200, 10, 10, 2); }},
    {"a glyph in the cell", [] {
         static const VL_FONTBUFBYTE bits[] = {0x81, 0x42, 0x24, 0x18};
         VL_PutGlyph(57, 51, bits, sizeof bits, 8, 4, 6);
     }},
    {"a clip cutting the cells' left edges", [] { SetClip(60, 0, 319, 239); }},
    {"a clip cutting the cells' top rows", [] { SetClip(0, 53, 319, 239); }},
    {"a clip cutting the cells' right edges", [] { SetClip(0, 0, 66, 239); }},
    {"the background filled", [] { VL_FillBackground(7); }},
};

TEST_F(Display, GlyphsOnAFillEqualThePlainPathWhateverCameBetween) {
    Random random(6);
    const Screen start = random.Picture();
    std::vector<VL_FONTBUFBYTE> bits(32);
    for (VL_FONTBUFBYTE &b : bits) b = random.Byte();
    const VL_FONTBUFSIZE size = static_cast<VL_FONTBUFSIZE>(bits.size());
    for (const Between &b : kBetween) {
        Screen got[2];
        for (int plain = 0; plain < 2; ++plain) {
            auto glyph = plain ? VL_PutGlyphByPixels : VL_PutGlyph;
            Load(start);
            SetClip(0, 0, Width() - 1, Height() - 1);
            VL_PutFilledRectangle(40, 40, 120, 60, 7);
            b.draw();
            glyph(56, 50, bits.data(), size, 16, 16, 1);
            glyph(72, 50, bits.data(), size, 16, 16, 2);
            glyph(64, 52, bits.data(), size, 16, 16, 3);
            glyph(88, 50, bits.data(), size, 12, 16, 9);
            got[plain] = Read();
        }
        EXPECT_TRUE(Same(got[0], got[1])) << "with " << b.what << " between";
    }
}

// Neighbouring pixels, also within one stored byte or word, keep their own
// colours whatever is drawn next to them.
TEST_F(Display, NeighboursKeepTheirColours) {
    VL_FillBackground(0);
    Screen expect = Filled(0);
    for (int x = 0; x < 24; ++x) {
        const int c = (x * 5 + 3) % 16;
        VL_PutPixel(static_cast<INT16>(x), 0, static_cast<VL_COLOR>(c));
        Put(&expect, x, 0, c);
    }
    // A run in the middle of a group, one row down, then single pixels on
    // top of it and beside it.
    VL_PutHorizontalLine(3, 1, 3, 9);
    for (int x = 3; x < 6; ++x) Put(&expect, x, 1, 9);
    VL_PutPixel(4, 1, 2);
    Put(&expect, 4, 1, 2);
    VL_PutPixel(2, 1, 7);
    Put(&expect, 2, 1, 7);
    VL_PutPixel(6, 1, 8);
    Put(&expect, 6, 1, 8);
    // The last column and the first of the next row are different pixels,
    // and so are the last two columns of the last two rows.
    VL_PutPixel(319, 10, 13);
    Put(&expect, 319, 10, 13);
    VL_PutPixel(0, 11, 4);
    Put(&expect, 0, 11, 4);
    VL_PutPixel(318, 238, 1);
    Put(&expect, 318, 238, 1);
    VL_PutPixel(319, 238, 2);
    Put(&expect, 319, 238, 2);
    VL_PutPixel(318, 239, 3);
    Put(&expect, 318, 239, 3);
    VL_PutPixel(319, 239, 4);
    Put(&expect, 319, 239, 4);
    EXPECT_TRUE(Same(Read(), expect));
}

// --- background and colours ---

TEST_F(Display, BackgroundFillIgnoresTheClip) {
    const Clip clips[] = {{100, 100, 109, 109}, {50, 50, 49, 49}, {-32768, -32768, -1, -1}, {400, 300, 500, 400}};
    uint8_t colour = 6;
    for (const Clip &c : clips) {
        SCOPED_TRACE(::testing::Message() << c);
        SetClip(c.x1, c.y1, c.x2, c.y2);
        VL_FillBackground(colour);
        EXPECT_TRUE(Same(Read(), Filled(colour)));
        // The fill leaves the clip globals as they are.
        EXPECT_EQ(VL_ClipRegionX1, c.x1);
        EXPECT_EQ(VL_ClipRegionY1, c.y1);
        EXPECT_EQ(VL_ClipRegionX2, c.x2);
        EXPECT_EQ(VL_ClipRegionY2, c.y2);
        colour = static_cast<uint8_t>(colour + 5) & 0x0F;
    }
}

// The fill covers 0..VL_XCoordMax x 0..VL_YCoordMax exactly (the columns to
// the end of the port's fill group), as far as the screen goes, and nothing
// when either is negative, when those globals are set by hand.
TEST_F(Display, BackgroundFillCoversTheLogicalScreen) {
    const struct {
        int xmax, ymax;
    } sizes[] = {{10, 2},  {0, 0},      {318, 238}, {319, 0},      {0, 239},       {400, 300},   {32767, 32767},
                 {-1, 5},  {5, -32768}, {-2, 5},    {5, -2},       {-32768, 5},    {-2, -2},     {32767, 5},
                 {5, 32767}, {-32768, -32768}};
    for (const auto &s : sizes) {
        SCOPED_TRACE(::testing::Message() << "VL_XCoordMax " << s.xmax << ", VL_YCoordMax " << s.ymax);
        VL_XCoordMax = static_cast<INT16>(Width() - 1);
        VL_YCoordMax = static_cast<INT16>(Height() - 1);
        VL_FillBackground(0x0B);
        VL_XCoordMax = static_cast<INT16>(s.xmax);
        VL_YCoordMax = static_cast<INT16>(s.ymax);
        VL_FillBackground(3);
        Screen expect = Filled(0x0B);
        const long group = kDisplayPort.fillColumns;
        const long xend = s.xmax < 0 ? -1 : (s.xmax / group + 1) * group - 1;
        for (long y = 0; y <= s.ymax && y < Height(); ++y) {
            for (long x = 0; x <= xend && x < Width(); ++x) Put(&expect, x, y, 3);
        }
        EXPECT_TRUE(Same(Read(), expect));
    }
    VL_XCoordMax = static_cast<INT16>(Width() - 1);
    VL_YCoordMax = static_cast<INT16>(Height() - 1);
}

// Bits 4 to 7 of a colour have no effect, in every operation.
TEST_F(Display, OnlyTheLowFourColourBitsCount) {
    const int colours[] = {0x1C, 0x10, 0xFF, 0xF3, 0x80, 0x0F, 0x4A, 0x25};
    for (int colour : colours) {
        SCOPED_TRACE(::testing::Message() << "colour 0x" << std::hex << colour);
        const int shown = colour & 0x0F;
        VL_FillBackground(static_cast<VL_COLOR>(colour));
        EXPECT_TRUE(Same(Read(), Filled(static_cast<uint8_t>(shown))));
        VL_FillBackground(shown == 5 ? 6 : 5);
        Screen expect = Filled(shown == 5 ? 6 : 5);
        int x = 3;
        for (const OnePixel &op : kOnePixel) {
            op.draw(static_cast<INT16>(x), 9, static_cast<VL_COLOR>(colour));
            Put(&expect, x, 9, shown);
            x += 3;
        }
        VL_PutHorizontalLine(3, 11, 5, static_cast<VL_COLOR>(colour));
        VL_PutVerticalLine(1, 20, 5, static_cast<VL_COLOR>(colour));
        VL_PutFilledRectangle(30, 30, 7, 3, static_cast<VL_COLOR>(colour));
        VL_PutLine(50, 50, 60, 55, static_cast<VL_COLOR>(colour));
        for (int i = 0; i < 5; ++i) Put(&expect, 3 + i, 11, shown);
        for (int i = 0; i < 5; ++i) Put(&expect, 1, 20 + i, shown);
        for (int y = 30; y < 33; ++y) for (int i = 30; i < 37; ++i) Put(&expect, i, y, shown);
        // From (50, 50) to (60, 55): x every step, y when its accumulator
        // reaches 10, i.e. on every second step.
        for (int k = 0; k <= 10; ++k) Put(&expect, 50 + k, 50 + k / 2, shown);
        EXPECT_TRUE(Same(Read(), expect));
    }
}

// --- the fast paths against the plain pixel path ---

// One fast path with the arguments of one call, and the portable
// definition it must equal (VL_GIALDEF.cpp's ...ByPixels, which draw
// through VL_PutPixel and VL_PutHorizontalLine alone).
struct Call {
    INT16 a, b, c, d;
    VL_COLOR colour;
    std::vector<VL_FONTBUFBYTE> bits;
};
struct FastPath {
    const char *name;
    void (*fast)(const Call &);
    void (*plain)(const Call &);
    Call (*random)(Random &);
    // The values at the 16-bit extremes and the screen's edges the first two
    // and the other arguments take, in all combinations; a vertical line
    // has three arguments, the others four.
    int args;
    std::vector<int> ab, cd;
};
std::ostream &operator<<(std::ostream &os, const Call &c) {
    os << "(" << c.a << ", " << c.b << ", " << c.c << ", " << c.d << ", colour " << int(c.colour);
    if (!c.bits.empty()) os << ", " << c.bits.size() << " bytes";
    return os << ")";
}

std::vector<VL_FONTBUFBYTE> GlyphBits(Random &r, size_t size) {
    std::vector<VL_FONTBUFBYTE> bits(size);
    for (VL_FONTBUFBYTE &b : bits) b = r.Pick(4) == 0 ? 0 : (r.Pick(4) == 0 ? 0xFF : r.Byte());
    return bits;
}

const FastPath kFastPaths[] = {
    {"VL_PutVerticalLine", [](const Call &k) { VL_PutVerticalLine(k.a, k.b, k.c, k.colour); },
     [](const Call &k) { VL_PutVerticalLineByPixels(k.a, k.b, k.c, k.colour); },
     [](Random &r) { return Call{r.Coord(-4, 324), r.Coord(-40, 280), r.Coord(-5, 300), 0, r.Byte(), {}}; },
     3,
     {-32768, -32767, -1, 0, 1, 238, 239, 240, 318, 319, 320, 32766, 32767},
     {-32768, -1, 0, 1, 2, 239, 240, 241, 32767}},
    {"VL_PutFilledRectangle", [](const Call &k) { VL_PutFilledRectangle(k.a, k.b, k.c, k.d, k.colour); },
     [](const Call &k) { VL_PutFilledRectangleByRows(k.a, k.b, k.c, k.d, k.colour); },
     [](Random &r) {
         return Call{r.Coord(-40, 330), r.Coord(-40, 250), r.Coord(-5, 340), r.Coord(-5, 260), r.Byte(), {}};
     },
     4,
     {-32768, -1, 0, 238, 319, 320, 32767},
     {-32768, 0, 1, 2, 32767}},
    {"VL_PutLine", [](const Call &k) { VL_PutLine(k.a, k.b, k.c, k.d, k.colour); },
     [](const Call &k) { VL_PutLineByPixels(k.a, k.b, k.c, k.d, k.colour); },
     [](Random &r) {
         return Call{r.Coord(-60, 380), r.Coord(-60, 300), r.Coord(-60, 380), r.Coord(-60, 300), r.Byte(), {}};
     },
     4,
     {-32768, -1, 0, 319, 32767},
     {-32768, -1, 0, 239, 32767}},
    {"VL_PutGlyph", [](const Call &k) {
         VL_PutGlyph(k.a, k.b, k.bits.data(), static_cast<VL_FONTBUFSIZE>(k.bits.size()), k.c, k.d, k.colour);
     },
     [](const Call &k) {
         VL_PutGlyphByPixels(k.a, k.b, k.bits.data(), static_cast<VL_FONTBUFSIZE>(k.bits.size()), k.c, k.d,
                             k.colour);
     },
     [](Random &r) {
         // Mostly font-like cells with whole bitmaps, sometimes anything.
         static const int16_t kSizes[] = {6, 8, 12, 16, 1, 9, 17, 24};
         const bool odd = r.Pick(4) == 0;
         const INT16 w = odd ? r.Coord(-3, 70) : kSizes[r.Pick(8)];
         const INT16 h = odd ? r.Coord(-3, 70) : kSizes[r.Pick(8)];
         const long whole = w > 0 && h > 0 ? (w + 7) / 8 * static_cast<long>(h) : 1;
         size_t size = r.Pick(3) == 0 ? r.Pick(256) : static_cast<size_t>(whole > 255 ? 255 : whole);
         if (r.Pick(5) == 0 && size > 0) size -= r.Pick(3) % size;
         const INT16 x = r.Coord(-20, 330), y = r.Coord(-20, 250);
         return Call{x, y, w, h, r.Byte(), GlyphBits(r, size)};
     },
     4,
     {-32768, -8, -1, 0, 312, 319, 320, 32767},
     {-32768, -1, 0, 1, 9, 24, 32767}},
};

class FastPathTest : public Display, public ::testing::WithParamInterface<FastPath> {
protected:
    // The fast path and the plain path from the same picture and clip.
    ::testing::AssertionResult Equal(const Screen &start, const Call &call) {
        Load(start);
        GetParam().fast(call);
        const Screen fast = Read();
        Load(start);
        GetParam().plain(call);
        return Same(fast, Read());
    }
};
void PrintTo(const FastPath &p, std::ostream *os) { *os << p.name; }

TEST_P(FastPathTest, EqualsThePlainPathOnRandomArguments) {
    Random random(3);
    Screen start;
    for (int trial = 0; trial < 400; ++trial) {
        if (trial % 50 == 0) start = random.Picture();
        const Clip &clip = kClips[random.Pick(sizeof kClips / sizeof kClips[0])];
        SetClip(clip.x1, clip.y1, clip.x2, clip.y2);
        const Call call = GetParam().random(random);
        ASSERT_TRUE(Equal(start, call)) << GetParam().name << call << ", " << clip;
    }
}

TEST_P(FastPathTest, EqualsThePlainPathOnExtremeArguments) {
    Random random(4);
    const Screen start = random.Picture();
    const FastPath &p = GetParam();
    const Clip clips[] = {{0, 0, 319, 239}, {-32768, -32768, 32767, 32767}};
    for (const Clip &clip : clips) {
        SetClip(clip.x1, clip.y1, clip.x2, clip.y2);
        for (int a : p.ab) {
            for (int b : p.ab) {
                for (int c : p.cd) {
                    for (int d : p.cd) {
                        if (p.args == 3 && d != p.cd[0]) continue;
                        Call call{static_cast<INT16>(a), static_cast<INT16>(b), static_cast<INT16>(c),
                                  static_cast<INT16>(p.args == 3 ? 0 : d),
                                  static_cast<VL_COLOR>(0x10 | ((a + b + c) & 0x0F)), {}};
                        // Glyph bitmaps: a whole 16x16 cell or more.
                        if (p.fast == kFastPaths[3].fast) call.bits = GlyphBits(random, random.Pick(2) ? 255 : 32);
                        ASSERT_TRUE(Equal(start, call)) << p.name << call << ", " << clip;
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Display, FastPathTest, ::testing::ValuesIn(kFastPaths),
                         [](const ::testing::TestParamInfo<FastPath> &info) {
                             return std::string(info.param.name + 3);
                         });

}  // namespace

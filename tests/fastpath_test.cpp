// fastpath_test.cpp - the display layer's optional fast paths (the PC port's
// own versions) and their portable definitions against a model of the plain
// pixel operations, for random arguments and clip rectangles with extreme
// 16-bit values mixed in. A fast path may be quicker, never different: same
// pixels, same colours, same clipping, nothing else touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "VL.h"
#include "VL_HOST.h"

namespace {

constexpr int kW = 320;
constexpr int kH = 240;

// The screen as the model sees it; a pixel is set only inside the clip
// rectangle (which always lies on the screen).
struct Model {
    std::vector<int> px = std::vector<int>(kW * kH);
    long cx1 = 0, cy1 = 0, cx2 = kW - 1, cy2 = kH - 1;
    void Put(long x, long y, int c) {
        if (x < cx1 || x > cx2 || y < cy1 || y > cy2) return;
        px[static_cast<size_t>(y) * kW + x] = c & 0x0F;
    }
};

// Coordinates and sizes: mostly near the screen, often one of the values
// where 16-bit arithmetic wraps or a test sits on an edge.
class Args {
public:
    explicit Args(uint32_t seed) : rng_(seed) {}
    int16_t Coord(int lo, int hi) {
        static const int16_t kExtremes[] = {-32768, -32767, -1000, -1, 0, 1, 7, 8, 239, 240, 312, 313,
                                            319,    320,    1000,  32760, 32766, 32767};
        if (Pick(4) == 0) return kExtremes[Pick(sizeof kExtremes / sizeof kExtremes[0])];
        return static_cast<int16_t>(std::uniform_int_distribution<int>(lo, hi)(rng_));
    }
    uint8_t Byte() { return static_cast<uint8_t>(Pick(256)); }
    unsigned Pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(rng_); }

private:
    std::mt19937 rng_;
};

// Puts a fresh patterned screen and a random clip rectangle (empty ones
// included) in place, in the port and in the model.
void Prepare(Args &a, Model &m) {
    VL_DeleteRegion();
    VL_Lock();
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const int c = (x * 7 + y * 3 + x / 9) & 0x0F;
            VL_PutPixel(static_cast<INT16>(x), static_cast<INT16>(y), static_cast<VL_COLOR>(c));
            m.px[static_cast<size_t>(y) * kW + x] = c;
        }
    }
    VL_Unlock();
    m.cx1 = 0, m.cy1 = 0, m.cx2 = kW - 1, m.cy2 = kH - 1;
    if (a.Pick(3) != 0) {
        const int x1 = static_cast<int>(a.Pick(kW)), y1 = static_cast<int>(a.Pick(kH));
        const int w = static_cast<int>(a.Pick(static_cast<unsigned>(kW - x1 + 1)));
        const int h = static_cast<int>(a.Pick(static_cast<unsigned>(kH - y1 + 1)));
        VL_RECT r = {static_cast<INT16>(x1), static_cast<INT16>(y1), static_cast<INT16>(w), static_cast<INT16>(h)};
        VL_SelectRegion(&r, nullptr);
        m.cx1 = x1, m.cy1 = y1, m.cx2 = x1 + w - 1, m.cy2 = y1 + h - 1;
    }
}

::testing::AssertionResult SameScreen(const Model &m, const std::string &what) {
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const int got = VL_HostGetPixel(static_cast<INT16>(x), static_cast<INT16>(y));
            const int want = m.px[static_cast<size_t>(y) * kW + x];
            if (got != want) {
                return ::testing::AssertionFailure()
                       << what << ": pixel (" << x << ", " << y << ") is " << got << ", expected " << want;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// One fast path and its portable twin, both run on the same random cases:
// `draw` draws with one of them; `model` draws the same case on the model.
struct Case {
    std::string what;
    std::function<void(Model &)> model;
    std::function<void(bool fast)> draw;
};

class FastPath : public ::testing::Test {
protected:
    void SetUp() override {
        VL_HostReset();
        ASSERT_EQ(VL_InitGraph(0), TRUE);
    }
    // Draws each case with the fast path and with the portable code, under
    // the lock as the toolkit does, and compares both with the model.
    void Check(Args &a, const std::function<Case(Args &)> &make, int rounds) {
        for (int n = 0; n < rounds; ++n) {
            const Case c = make(a);
            for (const bool fast : {true, false}) {
                Model m;
                Prepare(a, m);
                c.model(m);
                VL_Lock();
                c.draw(fast);
                VL_Unlock();
                ASSERT_TRUE(SameScreen(m, (fast ? "fast " : "portable ") + c.what)) << "round " << n;
            }
        }
    }
};

TEST_F(FastPath, VerticalLineSetsTheClippedPixelsOfTheColumn) {
    Args a(1);
    Check(a, [](Args &a) {
        const INT16 x = a.Coord(-4, 324), y = a.Coord(-40, 280), len = a.Coord(-5, 300);
        const VL_COLOR col = a.Byte();
        return Case{"vertical line x=" + std::to_string(x) + " y=" + std::to_string(y) + " len=" + std::to_string(len),
                    [=](Model &m) {
                        for (long i = 0; i < len && y + i <= 32767; ++i) m.Put(x, y + i, col);
                    },
                    [=](bool fast) { (fast ? VL_PutVerticalLine : VL_PutVerticalLineByPixels)(x, y, len, col); }};
    }, 300);
}

TEST_F(FastPath, FilledRectangleSetsTheClippedPixelsOfEveryRow) {
    Args a(2);
    Check(a, [](Args &a) {
        const INT16 x = a.Coord(-40, 330), y = a.Coord(-40, 250), w = a.Coord(-5, 340), h = a.Coord(-5, 260);
        const VL_COLOR col = a.Byte();
        return Case{"rectangle " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" +
                        std::to_string(h),
                    [=](Model &m) {
                        // Only the rows and columns on the screen can take
                        // a pixel (those past 32767 would wrap to negative
                        // ones): walking just those keeps huge sizes quick.
                        for (long r = std::max(0L, -1L - y); r < h && y + r < kH; ++r) {
                            for (long c = std::max(0L, -1L - x); c < w && x + c < kW; ++c) m.Put(x + c, y + r, col);
                        }
                    },
                    [=](bool fast) {
                        (fast ? VL_PutFilledRectangle : VL_PutFilledRectangleByRows)(x, y, w, h, col);
                    }};
    }, 300);
}

TEST_F(FastPath, LineStepsExactlyAsTheStepperWithAllItsPixelsClipped) {
    Args a(3);
    Check(a, [](Args &a) {
        const INT16 x1 = a.Coord(-60, 380), y1 = a.Coord(-60, 300), x2 = a.Coord(-60, 380), y2 = a.Coord(-60, 300);
        const VL_COLOR col = a.Byte();
        return Case{"line (" + std::to_string(x1) + "," + std::to_string(y1) + ")-(" + std::to_string(x2) + "," +
                        std::to_string(y2) + ")",
                    [=](Model &m) {
                        // The stepper in 32-bit arithmetic, as the line is defined.
                        const long dx = std::labs(static_cast<long>(x2) - x1), dy = std::labs(static_cast<long>(y2) - y1);
                        const long dm = x1 < x2 ? 1 : -1, dn = y1 < y2 ? 1 : -1;
                        const long i = dx > dy ? dx : dy;
                        long u = 0, v = 0, x = x1, y = y1;
                        m.Put(x, y, col);
                        for (long k = 0; k < i; ++k) {
                            u += dx;
                            if (u >= i) u -= i, x += dm;
                            v += dy;
                            if (v >= i) v -= i, y += dn;
                            m.Put(x, y, col);
                        }
                    },
                    [=](bool fast) { (fast ? VL_PutLine : VL_PutLineByPixels)(x1, y1, x2, y2, col); }};
    }, 400);
}

TEST_F(FastPath, GlyphSetsTheForegroundBitsUpToItsSize) {
    Args a(4);
    Check(a, [](Args &a) {
        std::vector<uint8_t> bits(256);
        for (uint8_t &b : bits) b = a.Pick(4) == 0 ? 0 : a.Byte();
        // Mostly font-like cells, sometimes anything.
        static const int16_t kSizes[] = {6, 8, 12, 16, 1, 9, 17, 24};
        const bool odd = a.Pick(4) == 0;
        const INT16 w = odd ? a.Coord(-3, 70) : kSizes[a.Pick(8)];
        const INT16 h = odd ? a.Coord(-3, 70) : kSizes[a.Pick(8)];
        const VL_FONTBUFSIZE size = static_cast<VL_FONTBUFSIZE>(a.Pick(3) == 0 ? a.Pick(256) : 32);
        const INT16 x = a.Coord(-20, 330), y = a.Coord(-20, 250);
        const VL_COLOR col = a.Byte();
        return Case{"glyph at " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" +
                        std::to_string(h) + " size " + std::to_string(size),
                    [=](Model &m) {
                        if (w <= 0) return;
                        const long perRow = (w + 7) / 8;
                        for (long r = 0; r < h; ++r) {
                            for (long c = 0; c < w; ++c) {
                                const long b = r * perRow + c / 8;
                                if (b >= size) return;
                                if (bits[static_cast<size_t>(b)] & (0x80 >> (c % 8))) {
                                    // Coordinates wrap at 16 bits.
                                    m.Put(static_cast<int16_t>(x + c), static_cast<int16_t>(y + r), col);
                                }
                            }
                        }
                    },
                    [=](bool fast) {
                        (fast ? VL_PutGlyph : VL_PutGlyphByPixels)(x, y, bits.data(), size, w, h, col);
                    }};
    }, 400);
}

}  // namespace

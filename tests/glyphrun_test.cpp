// glyphrun_test.cpp - the split of a glyph's ink into window rectangles
// (VL_GLYPHRUN.h) that the SPI display port draws text with: the run ends
// from the leading-zero table against a bit-by-bit count, and the
// rectangles against the pixels of the rows: only ink, all of it, each pixel
// once, and vertical strokes as one rectangle.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "VL_GLYPHRUN.h"

namespace {

struct Rect {
    int left, right, top, bottom;
};

struct Collect {
    std::vector<Rect> rects;
    void operator()(UINT8 c1, UINT8 c2, UINT8 r1, UINT8 r2) { rects.push_back({c1, c2, r1, r2}); }
};

// The rectangles of rows first..count-1 (the rows are copied: the split
// clears its input).
std::vector<Rect> Split(const std::vector<uint16_t> &rows, int first) {
    std::vector<UINT16> work(rows.begin(), rows.end());
    Collect c;
    VL_GlyphRects(work.data(), static_cast<UINT8>(first), static_cast<UINT8>(work.size()), c);
    return c.rects;
}

bool Ink(const std::vector<uint16_t> &rows, int r, int c) { return (rows[r] >> (15 - c)) & 1; }

// Runs of set bits, row by row: what one window per run would cost.
int RunCount(const std::vector<uint16_t> &rows, int first) {
    int n = 0;
    for (size_t r = first; r < rows.size(); ++r) {
        for (int c = 0; c < 16; ++c) {
            if (Ink(rows, r, c) && (c == 0 || !Ink(rows, r, c - 1))) ++n;
        }
    }
    return n;
}

// Every rectangle pixel is ink of a row from `first` on, no pixel is
// covered twice and no ink pixel is left out.
void ExpectExactCover(const std::vector<uint16_t> &rows, int first, const std::vector<Rect> &rects) {
    std::vector<int> hits(rows.size() * 16, 0);
    for (const Rect &q : rects) {
        ASSERT_LE(q.left, q.right);
        ASSERT_LE(q.top, q.bottom);
        ASSERT_GE(q.top, first);
        ASSERT_LT(q.bottom, static_cast<int>(rows.size()));
        for (int r = q.top; r <= q.bottom; ++r) {
            for (int c = q.left; c <= q.right; ++c) {
                ASSERT_TRUE(Ink(rows, r, c)) << "background pixel (" << c << ", " << r << ") written";
                ++hits[r * 16 + c];
            }
        }
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < 16; ++c) {
            const int want = static_cast<int>(r) >= first && Ink(rows, r, c) ? 1 : 0;
            ASSERT_EQ(hits[r * 16 + c], want) << "pixel (" << c << ", " << r << ")";
        }
    }
}

TEST(GlyphRun, FirstColumnMatchesABitByBitSearch) {
    EXPECT_EQ(VL_GlyphFirstColumn(0), 16);
    for (uint32_t v = 1; v <= 0xFFFF; ++v) {
        int want = 0;
        while (!((v << want) & 0x8000)) ++want;
        ASSERT_EQ(VL_GlyphFirstColumn(static_cast<UINT16>(v)), want) << "row " << std::hex << v;
    }
}

// Shapes whose rectangles are known: strokes stretch down over rows that
// hold all of the run and at most one of its neighbour pixels.
TEST(GlyphRun, StrokesAndTheirRectangles) {
    struct Case {
        const char *name;
        std::vector<uint16_t> rows;
        int first;
        std::vector<Rect> want;
    };
    const Case cases[] = {
        {"vertical bar", {0x1800, 0x1800, 0x1800, 0x1800}, 0, {{3, 4, 0, 3}}},
        {"full rows", {0xFFFF, 0xFFFF}, 0, {{0, 15, 0, 1}}},
        {"edge columns", {0x8001, 0x8001, 0x8001}, 0, {{15, 15, 0, 2}, {0, 0, 0, 2}}},
        {"wider run below", {0x1800, 0x3C00}, 0, {{3, 4, 0, 0}, {2, 5, 1, 1}}},
        {"one neighbour bit below", {0x1800, 0x1C00, 0x1800}, 0, {{3, 4, 0, 2}, {5, 5, 1, 1}}},
        {"both neighbour bits below", {0x1800, 0x3C00, 0x1800}, 0, {{3, 4, 0, 0}, {2, 5, 1, 1}, {3, 4, 2, 2}}},
        {"stem through a junction", {0x8000, 0x8000, 0xF800, 0x8000, 0x8000}, 0, {{0, 0, 0, 4}, {1, 4, 2, 2}}},
        {"stem ending in a bar", {0x0100, 0x0100, 0x01FF}, 0, {{7, 7, 0, 2}, {8, 15, 2, 2}}},
        {"separate bit beside", {0x1800, 0x1A00, 0x1800}, 0, {{3, 4, 0, 2}, {6, 6, 1, 1}}},
        {"rows before first left out", {0xFFFF, 0x0100, 0x0100}, 1, {{7, 7, 1, 2}}},
        {"blank", {0, 0, 0}, 0, {}},
        {"blank rows around and between", {0, 0x0100, 0, 0, 0x0180, 0x0180, 0}, 0, {{7, 7, 1, 1}, {7, 8, 4, 5}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        const std::vector<Rect> got = Split(k.rows, k.first);
        ASSERT_EQ(got.size(), k.want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].left, k.want[i].left) << i;
            EXPECT_EQ(got[i].right, k.want[i].right) << i;
            EXPECT_EQ(got[i].top, k.want[i].top) << i;
            EXPECT_EQ(got[i].bottom, k.want[i].bottom) << i;
        }
        ExpectExactCover(k.rows, k.first, got);
    }
}

// Random glyphs, half of them with repeated rows (strokes), cut to random
// column masks as the clip does: an exact cover, never more rectangles
// than runs.
TEST(GlyphRun, RandomGlyphsAreCoveredExactly) {
    std::mt19937 rng(22);
    for (int g = 0; g < 3000; ++g) {
        const int height = 1 + static_cast<int>(rng() % 16);
        const uint16_t columns = static_cast<uint16_t>(rng());
        std::vector<uint16_t> rows(height);
        for (int r = 0; r < height; ++r) {
            const bool repeat = r > 0 && (g & 1) && rng() % 3 != 0;
            rows[r] = repeat ? rows[r - 1] : static_cast<uint16_t>(rng() & columns);
        }
        const int first = static_cast<int>(rng() % height);
        const std::vector<Rect> got = Split(rows, first);
        ExpectExactCover(rows, first, got);
        EXPECT_LE(static_cast<int>(got.size()), RunCount(rows, first));
    }
}

}  // namespace

// text_test.cpp - measuring and drawing mixed single-byte / GB2312 strings.
//
// Most cases use synthetic font files whose glyphs are solid (every bit
// set), so each drawn character is a filled cell and a row of the screen
// reads as a run of cells: '#' for a drawn cell column, '.' for blank.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "VL.h"
#include "VL_HOST.h"
#include "ctltest.h"
#include "vltest.h"

using vltest::PixelsOf;

namespace {

constexpr VL_COLOR kBg = 0;     // black
constexpr VL_COLOR kRed = 4;
constexpr VL_COLOR kBlue = 1;
constexpr VL_COLOR kGreen = 2;
constexpr VL_COLOR kCyan = 3;

PTEXTSTR T(const char *s) { return reinterpret_cast<PTEXTSTR>(const_cast<char *>(s)); }

using Pixel = std::pair<int, int>;

// The pixels of the rectangle (x, y, w, h).
std::set<Pixel> Rect(int x, int y, int w, int h) {
    std::set<Pixel> out;
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) out.insert({xx, yy});
    }
    return out;
}

// Cells drawn in solid glyphs: the rectangles of a run pattern ('#' columns)
// starting at x, rows y to y + h - 1.
std::set<Pixel> Runs(int x, int y, int h, const std::string &pattern) {
    std::set<Pixel> out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '#') {
            for (int yy = y; yy < y + h; ++yy) out.insert({x + static_cast<int>(i), yy});
        }
    }
    return out;
}

std::string Describe(const std::set<Pixel> &s) {
    std::ostringstream o;
    o << s.size() << " pixels:";
    int n = 0;
    for (const Pixel &p : s) {
        if (++n > 40) {
            o << " ...";
            break;
        }
        o << " (" << p.first << "," << p.second << ")";
    }
    return o.str();
}

std::string Rep(char c, int n) { return std::string(static_cast<size_t>(n), c); }

// A fresh directory with FNT/ holding solid glyphs in all four files, and a
// fresh black screen.
class Text : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fonts_.ok());
        VL_HostReset();
        VL_InitGraph(kBg);
    }

    void Save() {
        for (const auto &f : files_) fonts_.Write(f.first, f.second);
    }
    // Replaces the glyph bytes at offset of one file.
    void SetGlyph(const std::string &file, size_t offset, const std::vector<uint8_t> &bytes) {
        std::string &content = files_.at(file);
        for (size_t i = 0; i < bytes.size(); ++i) content[offset + i] = static_cast<char>(bytes[i]);
        Save();
    }

    std::map<std::string, std::string> files_ = ctltest::SolidFontFiles();
    vltest::FontDir fonts_{files_};
};

TEST(TextMeasure, SumsWidthsAndTakesTheLargestHeight) {
    struct Case {
        const char *text;
        VL_FONTNAME name;
        VL_FONTSIZE size;
        INT16 width;
        INT16 height;
    };
    const Case cases[] = {
        {"A\xD6\xD0", 1, 16, 24, 16},  // A 中
        {"A\xD6\xD0", 1, 12, 18, 12},
        {"", 1, 16, 0, 16},
        {"", 1, 12, 0, 12},
        {"", 1, 14, 0, 14},
        {"AB\x80", 1, 12, 18, 12},        // a lone high byte at the end is one single-byte character
        {"\xA1\x41", 1, 16, 16, 16},      // a high byte takes the next byte with it, even ASCII
        {"\xA1\x41" "B", 1, 12, 18, 12},
        {"A\nB\tC", 1, 12, 30, 12},       // control codes are ordinary characters
        {"\xD6\xD0\xCE\xC4" "ab", 1, 16, 48, 16},
        {"\x80\x80\x80", 1, 16, 24, 16},  // 80h 80h is a pair, the last 80h stands alone
        {"A\xD6\xD0", 1, 14, 21, 14},     // any size has metrics
        {"A\xD6\xD0", 2, 16, 24, 16},     // the font name does not matter
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.text << "' size " << int(c.size));
        EXPECT_EQ(VL_GetTextWidth(T(c.text), c.name, c.size), c.width);
        EXPECT_EQ(VL_GetTextHeight(T(c.text), c.name, c.size), c.height);
    }
}

TEST_F(Text, CharactersArePlacedCellByCellWithoutGaps) {
    struct Case {
        const char *text;
        VL_FONTSIZE size;
        std::string runs;  // from x = 10, rows 20 .. 20 + size - 1
    };
    const Case cases[] = {
        {"A\xD6\xD0", 16, Rep('#', 24)},
        {"A\xD6\xD0", 12, Rep('#', 18)},
        // A lone high byte at the end: no 6x12 glyph, but the 8x16 file has one.
        {"A\x80", 12, Rep('#', 6) + Rep('.', 6)},
        {"A\x80", 16, Rep('#', 16)},
        // A1h 41h is one double-byte character without a glyph; B follows it.
        {"\xA1\x41" "B", 16, Rep('.', 16) + Rep('#', 8)},
        {"\xA1\x41" "B", 12, Rep('.', 12) + Rep('#', 6)},
        // A line feed is a character of its own width on the same line.
        {"A\nB", 12, Rep('#', 6) + Rep('.', 6) + Rep('#', 6)},
        {"A\nB", 16, Rep('#', 24)},
        {"\x1F\x7F" "A", 12, Rep('.', 12) + Rep('#', 6)},
        {"\x1F\x7F" "A", 16, Rep('#', 24)},
        // Pairs outside the GB2312 rows leave blank space of their width.
        {"\xF8\xA1" "A\xB0\xA0" "A", 16, Rep('.', 16) + Rep('#', 8) + Rep('.', 16) + Rep('#', 8)},
        {"", 16, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.text << "' size " << int(c.size));
        VL_ClearGraph(kBg);
        VL_TextOut(10, 20, kRed, T(c.text), 1, c.size);
        const std::set<Pixel> want = Runs(10, 20, c.size, c.runs);
        const std::set<Pixel> got = PixelsOf(kRed);
        EXPECT_EQ(got, want) << "got " << Describe(got) << "\nwant " << Describe(want);
    }
}

TEST_F(Text, GlyphBitsMapRowByRowLeftToRight) {
    // Glyphs with one pixel a row, each row in its own bytes:
    //  'A' 6x12: a V (column r, then 11 - r); 'B' 8x16: column r % 8;
    //  中 12x12: the diagonal; 中 16x16: the anti-diagonal.
    // Bits beyond a row's width are set and must not show.
    std::vector<uint8_t> a12(12), b16(16), hz12(24), hz16(32);
    std::set<Pixel> want12, want16;
    for (int r = 0; r < 12; ++r) {
        const int c = r < 6 ? r : 11 - r;
        a12[r] = static_cast<uint8_t>((0x80 >> c) | 0x03);
        want12.insert({c, r});
        if (r < 8) hz12[2 * r] = static_cast<uint8_t>(0x80 >> r);
        else hz12[2 * r + 1] = static_cast<uint8_t>(0x80 >> (r - 8));
        hz12[2 * r + 1] |= 0x0F;
        want12.insert({6 + r, r});
    }
    for (int r = 0; r < 16; ++r) {
        b16[r] = static_cast<uint8_t>(0x80 >> (r % 8));
        want16.insert({r % 8, r});
        const int c = 15 - r;
        hz16[2 * r + c / 8] = static_cast<uint8_t>(0x80 >> (c % 8));
        want16.insert({8 + c, r});
    }
    const size_t hz = (0xD6 - 0xA1) * 94 + (0xD0 - 0xA1);
    SetGlyph("FNT/ASC12", (0x41 - 32) * 12, a12);
    SetGlyph("FNT/ASC16", 0x42 * 16, b16);
    SetGlyph("FNT/HZK12", hz * 24, hz12);
    SetGlyph("FNT/HZK16", hz * 32, hz16);

    VL_TextOut(0, 0, kRed, T("A\xD6\xD0"), 1, 12);
    EXPECT_EQ(PixelsOf(kRed), want12) << Describe(PixelsOf(kRed));

    VL_ClearGraph(kBg);
    VL_TextOut(0, 0, kBlue, T("B\xD6\xD0"), 1, 16);
    EXPECT_EQ(PixelsOf(kBlue), want16) << Describe(PixelsOf(kBlue));
}

TEST_F(Text, OnlyForegroundPixelsAreWritten) {
    // 'A' 8x16 as a checkerboard.
    std::vector<uint8_t> checker(16);
    for (int r = 0; r < 16; ++r) checker[r] = r % 2 ? 0x55 : 0xAA;
    SetGlyph("FNT/ASC16", 0x41 * 16, checker);
    VL_ClearGraph(kCyan);
    VL_FillRectangle(0, 0, 4, 16, kGreen);  // something under the left half

    VL_TextOut(0, 0, kRed, T("A"), 1, 16);
    VL_TextOut(0, 0, kBlue, T("A"), 1, 16);

    std::set<Pixel> ink, green, cyanInCell;
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 8; ++c) {
            if ((c + r) % 2 == 0) ink.insert({c, r});
            else if (c < 4) green.insert({c, r});
            else cyanInCell.insert({c, r});
        }
    }
    EXPECT_EQ(PixelsOf(kBlue), ink);
    EXPECT_TRUE(PixelsOf(kRed).empty());
    EXPECT_EQ(PixelsOf(kGreen), green);
    EXPECT_EQ(PixelsOf(kCyan).size(), 320u * 240u - 128u + cyanInCell.size());
}

TEST_F(Text, TextOutExDrawsTheWholeCharactersThatFit) {
    struct Case {
        const char *text;
        VL_FONTSIZE size;
        INT16 maxWidth;
        INT16 maxHeight;
        std::string runs;  // from x = 30, rows 40 .. 40 + size - 1
    };
    const Case cases[] = {
        {"ABC", 16, 20, 16, Rep('#', 16)},
        {"ABC", 16, 24, 16, Rep('#', 24)},
        {"ABC", 16, 23, 16, Rep('#', 16)},
        {"ABC", 16, 100, 100, Rep('#', 24)},
        {"ABC", 16, 24, 15, ""},   // too low: nothing at all
        {"ABC", 16, 7, 16, ""},    // not even A fits
        {"ABC", 16, 0, 16, ""},
        {"ABC", 16, -5, 16, ""},
        {"A\xD6\xD0" "B", 12, 18, 12, Rep('#', 18)},
        {"A\xD6\xD0" "B", 12, 17, 12, Rep('#', 6)},
        {"A\xD6\xD0" "B", 12, 24, 12, Rep('#', 24)},
        {"A\xD6\xD0" "B", 12, 24, 11, ""},
        // The first character that does not fit ends the output, even if a
        // narrower one after it would fit.
        {"\xD6\xD0" "A", 16, 10, 16, ""},
        {"A\xD6\xD0" "B", 16, 20, 16, Rep('#', 8)},
        // Blank characters count their width too.
        {"\xA1\x41" "BC", 16, 24, 16, Rep('.', 16) + Rep('#', 8)},
        {"", 16, 0, 16, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.text << "' size " << int(c.size) << " max " << c.maxWidth << "x"
                                        << c.maxHeight);
        VL_ClearGraph(kBg);
        VL_TextOutEx(30, 40, c.maxWidth, c.maxHeight, kRed, T(c.text), 1, c.size);
        const std::set<Pixel> want = Runs(30, 40, c.size, c.runs);
        const std::set<Pixel> got = PixelsOf(kRed);
        EXPECT_EQ(got, want) << "got " << Describe(got) << "\nwant " << Describe(want);
    }
}

// The width limit at the top of the range: characters 8 wide against
// MaxWidth 32767 stop after 4095 (32760 pixels); the cells run on past
// 32767 and wrap, so a limit that overflowed instead would let the far
// characters wrap back onto the screen.
TEST_F(Text, TextOutExLimitHoldsAtTheWidestWidth) {
    struct Case {
        INT16 x;
        INT16 maxWidth;
        std::string runs;  // from x = 0, rows 40 .. 55
    };
    const Case cases[] = {
        {-32752, 32767, Rep('#', 8)},         // character 4094, the last that fits, at 0; 4095 not at 8
        {-32760, 32767, Rep('#', 0)},         // character 4095 would be at 0
        {-32760, 32766, Rep('#', 0)},
        {320, 32767, ""},                     // characters 8152 .. 8191 would wrap to 0 .. 319
        {-32768, -32768, ""},
        {0, 7, ""},
        {0, 8, Rep('#', 8)},
    };
    const std::string text = Rep('A', 8200);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " max " << c.maxWidth);
        VL_ClearGraph(kBg);
        VL_TextOutEx(c.x, 40, c.maxWidth, 16, kRed, T(text.c_str()), 1, 16);
        const std::set<Pixel> want = Runs(0, 40, 16, c.runs);
        const std::set<Pixel> got = PixelsOf(kRed);
        EXPECT_EQ(got, want) << "got " << Describe(got) << "\nwant " << Describe(want);
    }
}

TEST_F(Text, ClippingKeepsEveryCharacterInItsPlace) {
    VL_RECT old;
    // Only C's cell is inside: A and B are clipped away, C stays at x + 16.
    VL_RECT onlyC = {20, 0, 8, 240};
    VL_SelectRegion(&onlyC, &old);
    VL_TextOut(4, 10, kRed, T("ABC"), 1, 16);
    EXPECT_EQ(PixelsOf(kRed), Rect(20, 10, 8, 16));
    VL_ClearGraph(kBg);
    VL_TextOutEx(4, 10, 24, 16, kRed, T("ABC"), 1, 16);
    EXPECT_EQ(PixelsOf(kRed), Rect(20, 10, 8, 16));

    // A window cutting through two characters in both directions.
    VL_RECT window = {8, 22, 10, 5};
    VL_SelectRegion(&window, nullptr);
    VL_ClearGraph(kBg);
    VL_TextOut(4, 20, kRed, T("A\xD6\xD0"), 1, 12);
    EXPECT_EQ(PixelsOf(kRed), Rect(8, 22, 10, 5));

    // At the screen edges.
    VL_SelectRegion(&old, nullptr);
    VL_ClearGraph(kBg);
    VL_TextOut(-4, -3, kRed, T("AB"), 1, 16);
    VL_TextOut(310, 230, kBlue, T("ABC"), 1, 16);
    EXPECT_EQ(PixelsOf(kRed), Rect(0, 0, 12, 13));
    EXPECT_EQ(PixelsOf(kBlue), Rect(310, 230, 10, 10));
}

TEST_F(Text, MissingGlyphsLeaveBlankSpaceOfTheirWidth) {
    ASSERT_EQ(unlink("FNT/ASC16"), 0);
    VL_TextOut(0, 0, kRed, T("A\xD6\xD0" "B\xD6\xD0"), 1, 16);
    EXPECT_EQ(PixelsOf(kRed), Runs(0, 0, 16, Rep('.', 8) + Rep('#', 16) + Rep('.', 8) + Rep('#', 16)));
    EXPECT_EQ(VL_GetTextWidth(T("A\xD6\xD0" "B\xD6\xD0"), 1, 16), 48);

    // Font size 14 has metrics but no glyphs; other names have no glyphs.
    VL_ClearGraph(kBg);
    VL_TextOut(0, 0, kRed, T("A\xD6\xD0"), 1, 14);
    VL_TextOut(0, 0, kRed, T("A\xD6\xD0"), 2, 12);
    VL_TextOutEx(0, 0, 100, 100, kRed, T("A\xD6\xD0"), 2, 12);
    EXPECT_TRUE(PixelsOf(kRed).empty());

    // Without the FNT directory nothing is drawn at all.
    for (const char *f : {"FNT/ASC12", "FNT/HZK12", "FNT/HZK16"}) ASSERT_EQ(unlink(f), 0);
    ASSERT_EQ(rmdir("FNT"), 0);
    VL_TextOut(0, 0, kRed, T("A\xD6\xD0"), 1, 16);
    VL_TextOutEx(0, 0, 100, 100, kRed, T("A\xD6\xD0"), 1, 12);
    EXPECT_TRUE(PixelsOf(kRed).empty());
    EXPECT_EQ(VL_GetTextWidth(T("A\xD6\xD0"), 1, 12), 18);
}

}  // namespace

// The single-byte walk tables at their edges, written out by hand: a glyph
// at code 00h and at FFh (where the walk ends with no closing gap), ink on
// the first and last rows, a repeated last inked row, gaps, and a font with
// no glyph at all. The ROM layer reads them back, and the generator writes
// exactly these bytes for the same glyphs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "VL_FNTAL.h"
#include "VL_FNTROM.h"
#include "subset.h"

// Glyphs: 00h a box (rows 0 and 15 full, the rest the sides), 41h three
// equal rows 5 to 7, FFh ink on row 15 only.
const UINT8 VL_RomASC16Glyphs[] = {
    0x03, 0x80, 0xFF, 0x81, 0xFF,  // 00h: rows 0, 1 and 15 differ from the row above
    0x00, 0x00, 0x40,              // 01h..40h: no glyph
    0xA0, 0x00, 0x3C, 0x3C,        // 41h: row 5, and row 7 as the last inked
    0x00, 0x00, 0xBD,              // 42h..FEh: no glyph
    0x00, 0x80, 0x18,              // FFh: row 15; the code is then 256
};
// Codes 00h..FFh in sixteen groups: 00h starts at its glyph; 10h..40h in
// the gap from 01h; 50h..F0h in the gap from 42h.
const UINT8 VL_RomASC16Sync[] = {16,   0, 0, 0x00, 5,  0, 0x01, 5,  0, 0x01, 5,  0, 0x01, 5,  0, 0x01, 12,
                                 0, 0x42, 12, 0, 0x42, 12, 0, 0x42, 12, 0, 0x42, 12, 0, 0x42, 12, 0, 0x42,
                                 12, 0, 0x42, 12, 0, 0x42, 12, 0, 0x42, 12, 0, 0x42, 12, 0, 0x42};
const UINT8 VL_RomASC12Glyphs[] = {0x00, 0x00, 0xFF, 0x00, 0x00, 0x01};  // no glyph
const UINT8 VL_RomASC12Sync[] = {0};                                     // no group
const UINT8 VL_RomHZK12Count[2] = {0, 0};
const UINT8 VL_RomHZK12Codes[] = {0};
const VL_FONTBUFBYTE VL_RomHZK12Glyphs[] = {0};
const UINT8 VL_RomHZK16Count[2] = {0, 0};
const UINT8 VL_RomHZK16Codes[] = {0};
const VL_FONTBUFBYTE VL_RomHZK16Glyphs[] = {0};

namespace {

std::vector<uint8_t> Glyph16(unsigned code) {
    std::vector<uint8_t> rows(16, 0);
    if (code == 0x00) {
        rows.assign(16, 0x81);
        rows[0] = rows[15] = 0xFF;
    } else if (code == 0x41) {
        rows[5] = rows[6] = rows[7] = 0x3C;
    } else if (code == 0xFF) {
        rows[15] = 0x18;
    }
    return rows;
}

struct Case {
    const char *name;
    uint8_t code;
    uint8_t size;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class RomWalkEdges : public ::testing::TestWithParam<Case> {};

TEST_P(RomWalkEdges, ReadsTheHandWrittenTable) {
    const Case &c = GetParam();
    std::vector<uint8_t> want(20, 0);
    if (c.size == 16) {
        const std::vector<uint8_t> rows = Glyph16(c.code);
        std::copy(rows.begin(), rows.end(), want.begin());
    }
    std::vector<uint8_t> got(20, 0xEE);
    EXPECT_EQ(VL_ReadCharFont(c.code, 1, c.size, got.data(), 20), c.size);
    EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, RomWalkEdges,
    ::testing::Values(Case{"FirstCode", 0x00, 16}, Case{"AfterTheFirst", 0x01, 16}, Case{"BeforeAGlyph", 0x40, 16},
                      Case{"RepeatedLastRow", 0x41, 16}, Case{"AfterAGlyph", 0x42, 16},
                      Case{"BeforeTheLast", 0xFE, 16}, Case{"LastCode", 0xFF, 16},
                      Case{"EmptyFontFirst", 0x20, 12}, Case{"EmptyFontA", 0x41, 12},
                      Case{"EmptyFontLast", 0x7E, 12}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

TEST(RomWalkEdges, GeneratorWritesTheSameTables) {
    std::vector<std::vector<uint8_t>> glyphs(256);
    for (unsigned code : {0x00u, 0x41u, 0xFFu}) glyphs[code] = Glyph16(code);
    EXPECT_EQ(vlfontgen::WalkTable(glyphs),
              std::vector<uint8_t>(std::begin(VL_RomASC16Glyphs), std::end(VL_RomASC16Glyphs)));
    EXPECT_EQ(vlfontgen::WalkTable(std::vector<std::vector<uint8_t>>(95)),
              std::vector<uint8_t>(std::begin(VL_RomASC12Glyphs), std::end(VL_RomASC12Glyphs)));
    EXPECT_EQ(vlfontgen::SyncTable(vlfontgen::WalkTable(glyphs)),
              std::vector<uint8_t>(std::begin(VL_RomASC16Sync), std::end(VL_RomASC16Sync)));
    EXPECT_EQ(vlfontgen::SyncTable(vlfontgen::WalkTable(std::vector<std::vector<uint8_t>>(95))),
              std::vector<uint8_t>(std::begin(VL_RomASC12Sync), std::end(VL_RomASC12Sync)));
}

}  // namespace

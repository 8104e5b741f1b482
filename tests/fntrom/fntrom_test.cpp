// The ROM font layer answers exactly as the file layer: same results, same
// buffer contents, for the first and last code of each range, codes outside
// them, an unassigned GB2312 row and buffers too small. The file layer's
// answer is computed here from the font files themselves (offsets and
// lengths of the file layout). Built twice: over every glyph (VLKIT_ROM_ALL)
// and over the subset that `vlkit-fontgen subset` scans from fixture.cpp.txt,
// where a character the subset lacks must read as a blank glyph.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "VL_FNTAL.h"

namespace {

std::string FontFile(const char *name) {
    std::ifstream in(std::string(VLKIT_FONT_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Case {
    const char *name;
    bool doubleByte;
    uint8_t b1;
    uint8_t b2;  // double-byte only
    uint8_t fontName;
    uint8_t fontSize;
    uint8_t bufSize;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

// What the file layer reads for the case (result and buffer).
int FileLayerAnswer(const Case &c, std::vector<uint8_t> *buf) {
    buf->assign(c.bufSize, 0);
    if (c.fontName != 1) return 0;
    size_t size;
    size_t offset;
    const char *file;
    if (!c.doubleByte) {
        if (c.fontSize == 12) {
            if (c.bufSize < 12 || c.b1 < 0x20 || c.b1 > 0x7E) return 0;
            size = 12, offset = (c.b1 - 32u) * 12u, file = "ASC12";
        } else if (c.fontSize == 16) {
            if (c.bufSize < 16) return 0;
            size = 16, offset = c.b1 * 16u, file = "ASC16";
        } else {
            return 0;
        }
    } else {
        if (c.b1 < 0xA1 || c.b1 > 0xF7 || c.b2 < 0xA1 || c.b2 > 0xFE) return 0;
        const size_t index = (c.b1 - 0xA1u) * 94u + (c.b2 - 0xA1u);
        if (c.fontSize == 12) {
            if (c.bufSize < 24) return 0;
            size = 24, offset = index * 24, file = "HZK12";
        } else if (c.fontSize == 16) {
            if (c.bufSize < 32) return 0;
            size = 32, offset = index * 32, file = "HZK16";
        } else {
            return 0;
        }
    }
    const std::string bytes = FontFile(file);
    for (size_t i = 0; i < size && offset + i < bytes.size(); ++i) (*buf)[i] = static_cast<uint8_t>(bytes[offset + i]);
    return static_cast<int>(size);
}

// Whether the table under test holds the case's character.
bool Held(const Case &c) {
#ifdef VLKIT_ROM_ALL
    (void)c;
    return true;
#else
    static const std::set<unsigned> kSingles = {'!', 'A', 'B', 'g', '|', '~', 0xB3};
    static const std::set<unsigned> kPairs = {0xB0A1, 0xF7FE, 0xA1A1, 0xC8B7};
    return c.doubleByte ? kPairs.count((c.b1 << 8) | c.b2) != 0 : kSingles.count(c.b1) != 0;
#endif
}

class RomFontLayer : public ::testing::TestWithParam<Case> {};

TEST_P(RomFontLayer, AnswersAsTheFileLayer) {
    const Case &c = GetParam();
    std::vector<uint8_t> want;
    const int wantResult = FileLayerAnswer(c, &want);
    if (!Held(c)) std::fill(want.begin(), want.end(), 0);
    std::vector<uint8_t> got(c.bufSize + 4, 0xEE);  // bytes past the buffer must stay
    const int result = c.doubleByte ? VL_ReadFECharFont(c.b1, c.b2, c.fontName, c.fontSize, got.data(), c.bufSize)
                                    : VL_ReadCharFont(c.b1, c.fontName, c.fontSize, got.data(), c.bufSize);
    EXPECT_EQ(result, wantResult);
    for (size_t i = 0; i < c.bufSize; ++i) EXPECT_EQ(got[i], want[i]) << "byte " << i;
    for (size_t i = c.bufSize; i < got.size(); ++i) EXPECT_EQ(got[i], 0xEE) << "byte " << i << " past the buffer";
}

INSTANTIATE_TEST_SUITE_P(
    Characters, RomFontLayer,
    ::testing::Values(
        Case{"Asc12First", false, 0x20, 0, 1, 12, 32}, Case{"Asc12A", false, 'A', 0, 1, 12, 32},
        Case{"Asc12B", false, 'B', 0, 1, 12, 12}, Case{"Asc12Last", false, 0x7E, 0, 1, 12, 32},
        Case{"Asc12Below", false, 0x1F, 0, 1, 12, 32}, Case{"Asc12Above", false, 0x7F, 0, 1, 12, 32},
        Case{"Asc12BufferTooSmall", false, 'A', 0, 1, 12, 11}, Case{"Asc16Zero", false, 0x00, 0, 1, 16, 32},
        Case{"Asc16A", false, 'A', 0, 1, 16, 16}, Case{"Asc16Last", false, 0xFF, 0, 1, 16, 32},
        Case{"Asc16BufferTooSmall", false, 'A', 0, 1, 16, 15}, Case{"AscFontName2", false, 'A', 0, 2, 16, 32},
        Case{"AscSize14", false, 'A', 0, 1, 14, 32}, Case{"HzFirst16", true, 0xA1, 0xA1, 1, 16, 32},
        Case{"HzFirst12", true, 0xA1, 0xA1, 1, 12, 32}, Case{"HzB0A1", true, 0xB0, 0xA1, 1, 16, 32},
        Case{"HzC8B7", true, 0xC8, 0xB7, 1, 12, 24}, Case{"HzLast16", true, 0xF7, 0xFE, 1, 16, 32},
        Case{"HzLast12", true, 0xF7, 0xFE, 1, 12, 24}, Case{"HzNotInSubset", true, 0xB5, 0xB6, 1, 16, 32},
        Case{"HzUnassignedRow", true, 0xAA, 0xA1, 1, 16, 32}, Case{"HzByte1Above", true, 0xF8, 0xA1, 1, 16, 32},
        Case{"HzByte2Below", true, 0xB0, 0xA0, 1, 16, 32}, Case{"HzByte2Above", true, 0xB0, 0xFF, 1, 16, 32},
        Case{"Hz16BufferTooSmall", true, 0xB0, 0xA1, 1, 16, 31},
        Case{"Hz12BufferTooSmall", true, 0xB0, 0xA1, 1, 12, 23}, Case{"HzFontName2", true, 0xB0, 0xA1, 2, 16, 32},
        Case{"HzSize14", true, 0xB0, 0xA1, 1, 14, 32}, Case{"Asc16InkOnFirstRow", false, 0xB3, 0, 1, 16, 16},
        Case{"Asc16InkOnLastRow", false, 'g', 0, 1, 16, 16}, Case{"Asc12InkOnLastRow", false, 'g', 0, 1, 12, 12},
        Case{"Asc16Space", false, ' ', 0, 1, 16, 16}, Case{"Asc16Skipped", false, 'C', 0, 1, 16, 16},
        Case{"Asc16AfterTheLast", false, 0xB4, 0, 1, 16, 16}, Case{"Asc12Tilde", false, '~', 0, 1, 12, 12}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// Every code of each single-byte font, one after the other in one buffer:
// a held glyph (trimmed or not, ink on its first or last row), a blank one
// (the space), a code the table skips, the first and the last code.
class RomByteFont : public ::testing::TestWithParam<uint8_t> {};

TEST_P(RomByteFont, EveryCodeAnswersAsTheFileLayer) {
    std::vector<uint8_t> got(32, 0xEE);
    for (unsigned code = 0; code <= 0xFF; ++code) {
        const Case c{"", false, static_cast<uint8_t>(code), 0, 1, GetParam(), 32};
        std::vector<uint8_t> want;
        const int wantResult = FileLayerAnswer(c, &want);
        if (!Held(c)) std::fill(want.begin(), want.end(), 0);
        EXPECT_EQ(VL_ReadCharFont(c.b1, 1, c.fontSize, got.data(), 32), wantResult) << "code " << code;
        EXPECT_EQ(got, want) << "code " << code;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RomByteFont, ::testing::Values(static_cast<uint8_t>(12), static_cast<uint8_t>(16)),
                         [](const ::testing::TestParamInfo<uint8_t> &info) {
                             return "Size" + std::to_string(info.param);
                         });

TEST(RomFontLayer, NullBufferReadsNothing) {
    EXPECT_EQ(VL_ReadCharFont('A', 1, 16, nullptr, 32), 0);
    EXPECT_EQ(VL_ReadFECharFont(0xB0, 0xA1, 1, 16, nullptr, 32), 0);
}

}  // namespace

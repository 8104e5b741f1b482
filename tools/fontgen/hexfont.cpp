// hexfont.cpp - the .hex parser.
#include "hexfont.h"

namespace vlfontgen {

namespace {

// Turns .hex text into a map from character code to digit string, and expands one such string into
// a bitmap with a byte per pixel. HexDigit serves both steps: its -1 makes the parser reject a
// line, while the expansion leaves those pixels blank. The digits stay text in the map because
// their count alone tells HexGlyphInk the glyph's width.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Checks the half-open range [from, to); an empty range passes, so the parser tests the lengths
// itself.
bool AllHex(const std::string &s, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        if (HexDigit(s[i]) < 0) return false;
    }
    return true;
}

}  // namespace

bool ParseHexFont(const std::string &text, const std::string &name, std::map<uint32_t, std::string> *glyphs,
                  std::string *error) {
    // After a failure the map can still hold glyphs from earlier lines, so check the result before
    // using it.
    glyphs->clear();
    size_t pos = 0;
    long lineNo = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        // Without a final newline this lands one past the size, which still ends the loop.
        pos = end + 1;
        // Blank lines count too, so that errors give the real line number.
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::string where = "font '" + name + "' line " + std::to_string(lineNo);
        // Digits only on both sides: no sign, blank or 0x that a library
        // number reader would let through.
        const size_t colon = line.find(':');
        const size_t bitsLen = colon == std::string::npos ? 0 : line.size() - colon - 1;
        if (colon == std::string::npos || colon == 0 || !AllHex(line, 0, colon) || (bitsLen != 32 && bitsLen != 64) ||
            !AllHex(line, colon + 1, line.size())) {
            *error = where + " is not in .hex format";
            return false;
        }
        // Leading zeros are allowed; the value is checked before it could
        // wrap onto a real character and replace its glyph.
        uint32_t code = 0;
        bool tooLarge = false;
        for (size_t i = 0; i < colon && !tooLarge; ++i) {
            code = code * 16u + static_cast<uint32_t>(HexDigit(line[i]));
            // Stopping here keeps code at or below 0x10FFFFF, well within 32 bits; unchecked,
            // "100000041" would wrap to 0x41.
            tooLarge = code > 0x10FFFFu;
        }
        if (tooLarge) {
            *error = where + ": code " + line.substr(0, colon) + " is above U+10FFFF";
            return false;
        }
        (*glyphs)[code] = line.substr(colon + 1);
    }
    if (glyphs->empty()) {
        *error = "font '" + name + "' holds no glyphs";
        return false;
    }
    return true;
}

void HexGlyphInk(const std::string &bits, int *width, std::vector<uint8_t> *ink) {
    *width = bits.size() == 32 ? 8 : 16;
    ink->assign(static_cast<size_t>(*width) * 16, 0);
    const int digitsPerRow = *width / 4;
    for (int y = 0; y < 16; ++y) {
        for (int d = 0; d < digitsPerRow; ++d) {
            const size_t at = static_cast<size_t>(y * digitsPerRow + d);
            const int v = at < bits.size() ? HexDigit(bits[at]) : 0;
            for (int b = 0; b < 4; ++b) {
                // The high bit is the leftmost pixel: 'A' (1010) at d = 1 inks columns 4 and 6.
                // Testing v > 0 matters because -1 has every bit set and would draw solid ink.
                if (v > 0 && (v & (8 >> b))) (*ink)[static_cast<size_t>(y) * *width + d * 4 + b] = 1;
            }
        }
    }
}

}  // namespace vlfontgen

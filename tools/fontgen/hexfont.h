// hexfont.h - GNU Unifont's .hex format, read from text: one line
// "CODE:BITS" per character, CODE in hexadecimal (Unicode, at most
// U+10FFFF), BITS 32 (8x16) or 64 (16x16) hexadecimal digits, rows from the
// top. No files here, so the parser can be fed any bytes.
#ifndef VLKIT_FONTGEN_HEXFONT_H
#define VLKIT_FONTGEN_HEXFONT_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vlfontgen {

// Parses a whole .hex text; name only names it in errors. True with *glyphs
// filled (code -> its BITS digits; a later line for the same code replaces
// an earlier one). False with *error "font 'NAME' line N ..." for the first
// line that is not "CODE:BITS" (blank lines are skipped, a '\r' before the
// '\n' is dropped) or whose code is above U+10FFFF, and "font 'NAME' holds
// no glyphs" for a text without any.
bool ParseHexFont(const std::string &text, const std::string &name, std::map<uint32_t, std::string> *glyphs,
                  std::string *error);

// One glyph's BITS (as ParseHexFont keeps them) as ink, rows of *width (8
// or 16) columns, 16 rows, 1 = ink.
void HexGlyphInk(const std::string &bits, int *width, std::vector<uint8_t> *ink);

}  // namespace vlfontgen

#endif

// subset.h - `vlkit-fontgen subset`: the C++ glyph tables of the ROM font
// layer, for every glyph or just the characters a program's sources use.
#ifndef VLKIT_FONTGEN_SUBSET_H
#define VLKIT_FONTGEN_SUBSET_H

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace vlfontgen {

// The characters a program draws, as the text core splits its strings:
// single-byte codes, and GB2312 pairs as (Byte1 << 8) | Byte2.
struct CharSet {
    std::set<uint8_t> singles;
    std::set<uint16_t> pairs;
    // The font sizes the scanned sources name (VL_FONTSIZE_12, VL_FONTSIZE_16).
    std::set<int> sizes;
};

// Adds the characters of one text's bytes (the bytes the program will hold
// at run time) to *out, split as the text core splits them: a byte of 80h or
// above followed by a non-zero byte is a pair; a zero byte ends the text.
void AddTextBytes(const std::string &bytes, CharSet *out);

// Adds the characters of every narrow string literal in C/C++ source text,
// and the font sizes it names as VL_FONTSIZE_12 or VL_FONTSIZE_16:
// escapes are decoded, adjacent literals are joined, comments, character
// literals and #include lines are skipped. Plain bytes of 80h and above in
// a literal are taken as GB2312, or converted from UTF-8 when the literal's
// plain bytes are valid UTF-8 (a source compiled with a GB2312 execution
// character set). False with *error on an unterminated literal.
bool ScanSource(const std::string &text, CharSet *out, std::string *error);

// Adds the characters of a file of plain text (GB2312 or UTF-8, as above).
void AddCharsText(const std::string &text, CharSet *out);

// The sizes a --sizes value names: "12", "16", "12,16" or "used" (those
// the scanned sources name, in *sizes already). False with *error for
// anything else, or "used" when the sources name no size.
bool ParseSizes(const std::string &value, std::set<int> *sizes, std::string *error);

// The ROM layer's table of a single-byte font (VL_FNTROM.h): glyphs[code]
// is the glyph of that code, one byte a row and at most 16 rows, or empty
// (or blank) for a code without one; at most 256 codes.
std::vector<uint8_t> WalkTable(const std::vector<std::vector<uint8_t>> &glyphs);

// The sync table that starts a walk near its code (VL_FNTROM.h), for a walk
// table as WalkTable writes it.
std::vector<uint8_t> SyncTable(const std::vector<uint8_t> &walk);

// Entry point of `vlkit-fontgen subset ARGS...` (argv[0] is "subset").
int SubsetMain(int argc, char **argv);

}  // namespace vlfontgen

#endif

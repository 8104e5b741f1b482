// vlkit-fontgen - builds VLKIT's four glyph files (ASC12, ASC16, HZK12, HZK16)
// from bitmap fonts that FreeType can read (PCF, BDF, ...) or from a GNU
// Unifont .hex file.
//
// File layout (no header; glyph rows from the top, bit 7 of a row's first
// byte is the leftmost pixel, every row starts on a new byte):
//   ASC12  6x12 glyphs, 12 bytes each, codes 20h..7Eh at (code - 32) * 12
//   ASC16  8x16 glyphs, 16 bytes each, codes 00h..FFh at code * 16
//   HZK12 12x12 glyphs, 24 bytes each, GB2312 cells at index * 24
//   HZK16 16x16 glyphs, 32 bytes each, GB2312 cells at index * 32
// with index = (Byte1 - A1h) * 94 + (Byte2 - A1h), Byte1 A1h..F7h and
// Byte2 A1h..FEh (8,178 cells; unassigned rows keep their places).
//
// A glyph is placed in its cell by its bitmap offsets relative to the
// baseline row; ink outside the cell is cut off and counted. In the GB2312
// files every character owns a square cell, so there (placement "fit") a
// half-width glyph is centred across the cell, and a glyph that would stick
// out of a cell it fits in is moved in by the fewest pixels instead of
// losing rows. Cells whose code has no character, or whose character the
// source lacks, stay zero.
// All requested files are built in memory first; nothing is written unless
// every one succeeds, and each file is written to a temporary name and then
// renamed, so no partial file is ever left behind.

#include "VL_HOSTFILE.h"
#include "hexfont.h"
#include "sheet.h"
#include "subset.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <errno.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char kProgram[] = "vlkit-fontgen";
const char kMiscDir[] = "/usr/share/fonts/X11/misc/";

// ---------------------------------------------------------------------------
// The four target files and their default sources.

enum class Lookup { Unicode, Native };
// Where a glyph goes in its cell: by its bitmap offsets alone, or fitted
// (half-width glyphs centred, glyphs that fit moved in rather than cut).
enum class Placement { Source, Fit };

struct FileKind {
    const char *name;     // file name, also the option prefix in lower case
    bool doubleByte;      // GB2312 cells instead of single-byte codes
    int cellWidth;
    int cellHeight;
    int firstCode;        // single-byte files: first code held
    int lastCode;         // single-byte files: last code held
    int glyphCount;       // glyphs in the file
    // defaults
    std::vector<std::string> fonts;  // first existing path wins
    int baseline;
    const char *charset;
    Lookup lookup;
    Placement placement;
};

std::vector<FileKind> Kinds() {
    const std::string misc = kMiscDir;
    return {
        {"ASC12", false, 6, 12, 0x20, 0x7E, 95, {misc + "6x12.pcf.gz"}, 10, "ASCII", Lookup::Unicode,
         Placement::Source},
        {"ASC16", false, 8, 16, 0x00, 0xFF, 256,
         {misc + "unifont.pcf.gz", "/usr/share/unifont/unifont.hex"}, 14, "CP437", Lookup::Unicode,
         Placement::Source},
        {"HZK12", true, 12, 12, 0, 0, 8178, {misc + "wenquanyi_9pt.pcf"}, 11, "GB2312", Lookup::Unicode,
         Placement::Fit},
        {"HZK16", true, 16, 16, 0, 0, 8178, {misc + "gb16st.pcf.gz"}, 14, "GB2312", Lookup::Native,
         Placement::Fit},
    };
}

struct Settings {
    std::string font;
    int strike = 0;  // pixel size of the strike; 0 = the one of the cell height
    int baseline = 0;
    std::string charset;
    Lookup lookup = Lookup::Unicode;
    Placement placement = Placement::Source;
};

// ---------------------------------------------------------------------------
// Character sets: code -> Unicode.

// Code page 437 as the VGA character generator shows it: the control codes
// 01h..1Fh and 7Fh are pictures there, not controls.
const char32_t kCp437Graphics[32] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00..07
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08..0F
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10..17
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18..1F
};
const char32_t kCp437House = 0x2302;  // 7Fh

bool IsCp437(const std::string &charset) {
    std::string s;
    for (char c : charset) s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s == "CP437" || s == "IBM437" || s == "437" || s == "CSPC8CODEPAGE437";
}

// Control characters are no glyphs.
bool IsControl(char32_t u) { return u < 0x20 || (u >= 0x7F && u < 0xA0); }

class Charset {
public:
    ~Charset() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    bool Open(const std::string &name, std::string *error) {
        cp437_ = IsCp437(name);
        cd_ = iconv_open("UTF-32LE", name.c_str());
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            *error = "unknown character set '" + name + "' (see iconv -l)";
            return false;
        }
        return true;
    }
    // The character of a code of one or two bytes, if the set assigns one.
    std::optional<char32_t> ToUnicode(const unsigned char *bytes, size_t len) {
        if (cp437_ && len == 1) {
            if (bytes[0] >= 0x01 && bytes[0] <= 0x1F) return kCp437Graphics[bytes[0]];
            if (bytes[0] == 0x7F) return kCp437House;
        }
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char in[2];
        memcpy(in, bytes, len);
        char out[16];
        char *pin = in;
        char *pout = out;
        size_t inLeft = len;
        size_t outLeft = sizeof out;
        if (iconv(cd_, &pin, &inLeft, &pout, &outLeft) == static_cast<size_t>(-1)) return std::nullopt;
        if (inLeft != 0 || sizeof out - outLeft != 4) return std::nullopt;  // exactly one character
        const unsigned char *o = reinterpret_cast<const unsigned char *>(out);
        const char32_t u = static_cast<char32_t>(o[0] | (o[1] << 8) | (o[2] << 16) | (static_cast<uint32_t>(o[3]) << 24));
        if (IsControl(u)) return std::nullopt;
        return u;
    }

private:
    bool cp437_ = false;
    iconv_t cd_ = reinterpret_cast<iconv_t>(-1);
};

// Characters that GB2312 mapping tables disagree on: when a font lacks the
// one iconv gives, the other form is tried.
const std::pair<char32_t, char32_t> kVariants[] = {
    {0x2015, 0x2014},  // A1AA dash
    {0x30FB, 0x00B7},  // A1A4 middle dot
    {0xFF5E, 0x301C},  // A1AB wave dash
    {0x2016, 0x2225},  // A1AC double vertical line
    {0x02C9, 0x00AF},  // A1A5 macron
    {0xFFE0, 0x00A2},  // A1E9 cent sign
    {0xFFE1, 0x00A3},  // A1EA pound sign
    {0xFFE5, 0x00A5},  // A3A4 yen sign
    {0xFFE3, 0x203E},  // A3FE overline
};

// ---------------------------------------------------------------------------
// Glyph sources.

struct Bitmap {
    int width = 0;
    int rows = 0;
    int left = 0;  // columns right of the cell's left edge
    int top = 0;   // rows above the baseline of the top row
    int advance = 0;  // the source's pen advance: its idea of the glyph's width
    std::vector<uint8_t> ink;  // width * rows, 1 = ink
};

class Source {
public:
    virtual ~Source() = default;
    // Opens the font and selects the strike of cellHeight pixels (or the
    // given one); false with a message if it cannot be used.
    virtual bool Open(const std::string &path, int strike, int cellHeight, Lookup lookup, std::string *error) = 0;
    // The glyph of a character (Unicode lookup) or font code (native); false
    // if the font has none.
    virtual bool Glyph(uint32_t code, Bitmap *out) = 0;
    virtual std::string Describe() const = 0;
};

class FreeTypeSource : public Source {
public:
    ~FreeTypeSource() override {
        if (face_ != nullptr) FT_Done_Face(face_);
        if (lib_ != nullptr) FT_Done_FreeType(lib_);
    }
    bool Open(const std::string &path, int strike, int cellHeight, Lookup lookup, std::string *error) override {
        path_ = path;
        if (FT_Init_FreeType(&lib_) != 0) {
            *error = "cannot start FreeType";
            return false;
        }
        if (FT_New_Face(lib_, path.c_str(), 0, &face_) != 0) {
            face_ = nullptr;
            *error = "cannot open font '" + path + "' (missing, unreadable or not a font FreeType reads)";
            return false;
        }
        if (face_->num_fixed_sizes <= 0) {
            *error = "font '" + path + "' has no bitmap strikes";
            return false;
        }
        const int want = strike > 0 ? strike : cellHeight;
        int chosen = -1;
        std::string have;
        for (int i = 0; i < face_->num_fixed_sizes; ++i) {
            const int px = static_cast<int>((face_->available_sizes[i].y_ppem + 32) >> 6);
            have += (have.empty() ? "" : ", ") + std::to_string(px) + " px";
            if (chosen < 0 && px == want) chosen = i;
        }
        if (chosen < 0 && strike == 0 && face_->num_fixed_sizes == 1) chosen = 0;
        if (chosen < 0) {
            *error = "font '" + path + "' has no " + std::to_string(want) + " px strike (it has " + have + ")";
            return false;
        }
        strikePx_ = static_cast<int>((face_->available_sizes[chosen].y_ppem + 32) >> 6);
        if (strikePx_ > cellHeight) {
            *error = "the " + std::to_string(strikePx_) + " px strike of '" + path + "' does not fit a " +
                     std::to_string(cellHeight) + "-pixel cell";
            return false;
        }
        if (FT_Select_Size(face_, chosen) != 0) {
            *error = "cannot select the " + std::to_string(strikePx_) + " px strike of '" + path + "'";
            return false;
        }
        if (lookup == Lookup::Unicode) {
            if (FT_Select_Charmap(face_, FT_ENCODING_UNICODE) != 0) {
                *error = "font '" + path + "' has no Unicode character map (try the 'native' lookup)";
                return false;
            }
        } else {
            FT_CharMap native = nullptr;
            for (int i = 0; i < face_->num_charmaps; ++i) {
                if (face_->charmaps[i]->encoding != FT_ENCODING_UNICODE) {
                    native = face_->charmaps[i];
                    break;
                }
            }
            if (native == nullptr || FT_Set_Charmap(face_, native) != 0) {
                *error = "font '" + path + "' has no native (non-Unicode) character map (try the 'unicode' lookup)";
                return false;
            }
        }
        return true;
    }
    bool Glyph(uint32_t code, Bitmap *out) override {
        const FT_UInt index = FT_Get_Char_Index(face_, code);
        if (index == 0) return false;
        if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return false;
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap &bm = slot->bitmap;
        out->width = static_cast<int>(bm.width);
        out->rows = static_cast<int>(bm.rows);
        out->left = slot->bitmap_left;
        out->top = slot->bitmap_top;
        out->advance = static_cast<int>(slot->advance.x >> 6);
        out->ink.assign(static_cast<size_t>(out->width) * out->rows, 0);
        const int pitch = bm.pitch < 0 ? -bm.pitch : bm.pitch;
        for (int y = 0; y < out->rows; ++y) {
            // A negative pitch stores the bottom row first.
            const unsigned char *row = bm.buffer + static_cast<size_t>(bm.pitch < 0 ? out->rows - 1 - y : y) * pitch;
            for (int x = 0; x < out->width; ++x) {
                bool on;
                if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                    on = (row[x >> 3] & (0x80 >> (x & 7))) != 0;
                } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                    on = row[x] >= 128;
                } else {
                    return false;
                }
                out->ink[static_cast<size_t>(y) * out->width + x] = on ? 1 : 0;
            }
        }
        return true;
    }
    std::string Describe() const override { return path_ + ", " + std::to_string(strikePx_) + " px strike"; }

private:
    std::string path_;
    FT_Library lib_ = nullptr;
    FT_Face face_ = nullptr;
    int strikePx_ = 0;
};

// GNU Unifont's .hex format (read by hexfont.cpp). Its 16-row cells have 14
// rows above the baseline.
class HexSource : public Source {
public:
    bool Open(const std::string &path, int strike, int cellHeight, Lookup lookup, std::string *error) override {
        path_ = path;
        if (lookup != Lookup::Unicode) {
            *error = "a .hex font is indexed by Unicode; it has no native lookup";
            return false;
        }
        if (strike != 0 && strike != 16) {
            *error = "font '" + path + "' has no " + std::to_string(strike) + " px strike (it has 16 px)";
            return false;
        }
        if (cellHeight < 16) {
            *error = "the 16 px strike of '" + path + "' does not fit a " + std::to_string(cellHeight) +
                     "-pixel cell";
            return false;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            *error = "cannot open font '" + path + "'";
            return false;
        }
        std::ostringstream text;
        text << in.rdbuf();
        return vlfontgen::ParseHexFont(text.str(), path, &glyphs_, error);
    }
    bool Glyph(uint32_t code, Bitmap *out) override {
        const auto it = glyphs_.find(code);
        if (it == glyphs_.end()) return false;
        vlfontgen::HexGlyphInk(it->second, &out->width, &out->ink);
        out->rows = 16;
        out->left = 0;
        out->top = 14;
        out->advance = out->width;
        return true;
    }
    std::string Describe() const override { return path_ + ", 16 px"; }

private:
    std::string path_;
    std::map<uint32_t, std::string> glyphs_;
};

bool EndsWith(const std::string &s, const std::string &suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::unique_ptr<Source> MakeSource(const std::string &path) {
    if (EndsWith(path, ".hex")) return std::make_unique<HexSource>();
    return std::make_unique<FreeTypeSource>();
}

// ---------------------------------------------------------------------------
// Building one file.

struct Result {
    std::vector<uint8_t> bytes;
    int filled = 0;   // cells that received the source's glyph
    int clipped = 0;  // glyphs with ink outside their cell
    int variants = 0; // cells filled through another form of the character
    int moved = 0;    // glyphs that the fit placement moved
    std::string source;
    std::vector<std::string> clippedCodes;  // the codes of the clipped glyphs
    std::vector<std::string> movedCodes;    // the codes of the moved glyphs
};

// The least shift that brings the span lo..hi inside 0..size-1, or 0 when
// the span is longer than that (it is cut rather than moved).
int ShiftInto(int lo, int hi, int size) {
    if (hi - lo + 1 > size) return 0;
    if (lo < 0) return -lo;
    if (hi >= size) return size - 1 - hi;
    return 0;
}

// Places a glyph into its cell at out (rows of (cellWidth + 7) / 8 bytes);
// true if some ink fell outside the cell. *moved tells whether the fit
// placement put it elsewhere than its offsets say.
bool PlaceGlyph(const Bitmap &g, const FileKind &kind, int baseline, Placement placement, uint8_t *out,
                bool *moved) {
    const int rowBytes = (kind.cellWidth + 7) / 8;
    // The ink's box in cell coordinates, by the offsets; the bitmap itself
    // may carry blank rows and columns.
    bool any = false;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (int y = 0; y < g.rows; ++y) {
        for (int x = 0; x < g.width; ++x) {
            if (!g.ink[static_cast<size_t>(y) * g.width + x]) continue;
            if (!any) {
                x0 = x1 = g.left + x;
                y0 = y1 = baseline - g.top + y;
                any = true;
            }
            x0 = std::min(x0, g.left + x);
            x1 = std::max(x1, g.left + x);
            y0 = std::min(y0, baseline - g.top + y);
            y1 = std::max(y1, baseline - g.top + y);
        }
    }
    int dx = 0, dy = 0;
    if (placement == Placement::Fit && any) {
        // A source that advances half a cell or less drew a half-width
        // character; left where it is, it would hug the cell's left edge.
        if (g.advance > 0 && g.advance * 2 <= kind.cellWidth) dx = (kind.cellWidth - (x1 - x0 + 1)) / 2 - x0;
        dx += ShiftInto(x0 + dx, x1 + dx, kind.cellWidth);
        dy = ShiftInto(y0, y1, kind.cellHeight);
    }
    *moved = dx != 0 || dy != 0;
    bool clipped = false;
    for (int y = 0; y < g.rows; ++y) {
        for (int x = 0; x < g.width; ++x) {
            if (!g.ink[static_cast<size_t>(y) * g.width + x]) continue;
            const int cx = g.left + x + dx;
            const int cy = baseline - g.top + y + dy;
            if (cx < 0 || cx >= kind.cellWidth || cy < 0 || cy >= kind.cellHeight) {
                clipped = true;
                continue;
            }
            out[cy * rowBytes + cx / 8] |= static_cast<uint8_t>(0x80 >> (cx % 8));
        }
    }
    return clipped;
}

bool Build(const FileKind &kind, const Settings &set, Result *res, std::string *error) {
    Charset charset;
    if (!charset.Open(set.charset, error)) return false;
    std::unique_ptr<Source> src = MakeSource(set.font);
    if (!src->Open(set.font, set.strike, kind.cellHeight, set.lookup, error)) return false;
    res->source = src->Describe();

    const int glyphBytes = (kind.cellWidth + 7) / 8 * kind.cellHeight;
    res->bytes.assign(static_cast<size_t>(glyphBytes) * kind.glyphCount, 0);
    for (int i = 0; i < kind.glyphCount; ++i) {
        unsigned char code[2];
        size_t len;
        if (kind.doubleByte) {
            code[0] = static_cast<unsigned char>(0xA1 + i / 94);
            code[1] = static_cast<unsigned char>(0xA1 + i % 94);
            len = 2;
        } else {
            code[0] = static_cast<unsigned char>(kind.firstCode + i);
            len = 1;
        }
        // Only codes to which the character set assigns a character get one.
        const std::optional<char32_t> u = charset.ToUnicode(code, len);
        if (!u) continue;
        Bitmap g;
        bool found = false;
        if (set.lookup == Lookup::Native) {
            // Native two-byte fonts (X11 GB2312.1980-0 and the like) number
            // their glyphs by the code with both high bits cleared.
            const uint32_t native = len == 2 ? (static_cast<uint32_t>(code[0] - 0x80) << 8) | (code[1] - 0x80u) : code[0];
            found = src->Glyph(native, &g);
        } else {
            found = src->Glyph(*u, &g);
            for (const auto &v : kVariants) {
                if (found) break;
                if (v.first == *u) found = src->Glyph(v.second, &g);
                else if (v.second == *u) found = src->Glyph(v.first, &g);
                if (found) ++res->variants;
            }
        }
        if (!found) continue;
        ++res->filled;
        bool moved = false;
        const bool clipped =
            PlaceGlyph(g, kind, set.baseline, set.placement, &res->bytes[static_cast<size_t>(i) * glyphBytes], &moved);
        char name[16];
        if (len == 2) snprintf(name, sizeof name, "%02X%02X", code[0], code[1]);
        else snprintf(name, sizeof name, "%02Xh", code[0]);
        if (clipped) {
            ++res->clipped;
            res->clippedCodes.push_back(name);
        }
        if (moved) {
            ++res->moved;
            res->movedCodes.push_back(name);
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Command line.

void Usage(FILE *to) {
    fprintf(to,
            "Usage: %s [OPTION]...\n"
            "       %s subset [OPTION]... -o FILE.cpp   (the ROM font layer's tables; subset --help)\n"
            "       %s sheet [OPTION]...   (contact sheets of the files as PNG; sheet --help)\n"
            "Builds VLKIT's glyph files ASC12 (6x12, codes 20h-7Eh), ASC16 (8x16, codes\n"
            "00h-FFh), HZK12 (12x12, GB2312) and HZK16 (16x16, GB2312) from bitmap fonts.\n"
            "Sources are bitmap fonts that FreeType reads (PCF, PCF.gz, BDF, ...) or\n"
            "GNU Unifont .hex files. Without options all four files are built from the\n"
            "fonts of the Debian packages xfonts-base, xfonts-unifont (or unifont) and\n"
            "xfonts-wqy into the directory FNT.\n"
            "\n"
            "Options:\n"
            "  -o, --output-dir DIR   write the files into DIR (created if missing;\n"
            "                         default FNT)\n"
            "      --only LIST        build only the named files, comma-separated\n"
            "                         (e.g. --only ASC16,HZK16)\n"
            "  -q, --quiet            do not report the filled cells\n"
            "  -v, --verbose          also list the codes of clipped and moved glyphs\n"
            "  -h, --help             show this help and exit\n"
            "\n"
            "Per file, with FILE one of asc12, asc16, hzk12, hzk16:\n"
            "  --FILE-font PATH       source font\n"
            "  --FILE-strike PX       pixel size of the strike to use (default: the\n"
            "                         strike as high as the cell, or the only one);\n"
            "                         strikes higher than the cell are refused\n"
            "  --FILE-baseline ROW    cell row of the baseline: rows 0 to ROW-1 hold\n"
            "                         what stands on it, rows from ROW on descenders\n"
            "  --FILE-charset NAME    character set of the file's codes, an iconv name\n"
            "                         (single-byte for ASC files; for HZK files the\n"
            "                         EUC form of GB2312). CP437 gives the VGA pictures\n"
            "                         for 01h-1Fh and 7Fh. Codes the set leaves\n"
            "                         unassigned, and control characters, stay blank.\n"
            "  --FILE-lookup MODE     'unicode': look glyphs up by the character's\n"
            "                         Unicode value; 'native': by the code in the\n"
            "                         font's own (non-Unicode) character map, a\n"
            "                         double-byte code with both high bits cleared\n"
            "                         (as X11 GB2312.1980-0 fonts number them)\n"
            "  --FILE-placement MODE  'source': each glyph where its bitmap offsets put\n"
            "                         it; 'fit': a glyph whose source advances half a\n"
            "                         cell or less is centred across the cell, and one\n"
            "                         that would stick out of a cell it fits in is\n"
            "                         moved in by the fewest pixels instead of cut\n"
            "\n"
            "Defaults:\n",
            kProgram, kProgram, kProgram);
    for (const FileKind &k : Kinds()) {
        std::string fonts;
        for (const std::string &f : k.fonts) fonts += (fonts.empty() ? "" : "\n                or ") + f;
        fprintf(to, "  %-5s  %s\n         baseline %d, charset %s, lookup %s, placement %s\n", k.name, fonts.c_str(),
                k.baseline, k.charset, k.lookup == Lookup::Unicode ? "unicode" : "native",
                k.placement == Placement::Fit ? "fit" : "source");
    }
    fprintf(to,
            "\n"
            "Cells whose glyph the source lacks stay blank; ink outside a cell is cut\n"
            "off and reported. Nothing is written unless every requested file could be\n"
            "built; each file is written under a temporary name and renamed.\n"
            "Exit status: 0 on success, 1 if a source cannot be used or a file cannot\n"
            "be written, 2 on a usage error.\n");
}

int UsageError(const std::string &message) {
    fprintf(stderr, "%s: %s\nTry '%s --help'.\n", kProgram, message.c_str(), kProgram);
    return 2;
}

bool ParseInt(const std::string &s, int lo, int hi, int *out) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 6) return false;
    const int v = std::stoi(s);
    if (v < lo || v > hi) return false;
    *out = v;
    return true;
}

std::string Lower(std::string s) {
    for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Upper(std::string s) {
    for (char &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc > 1 && std::strcmp(argv[1], "subset") == 0) return vlfontgen::SubsetMain(argc - 1, argv + 1);
    if (argc > 1 && std::strcmp(argv[1], "sheet") == 0) return vlfontgen::SheetMain(argc - 1, argv + 1);
    const std::vector<FileKind> kinds = Kinds();
    std::vector<Settings> settings(kinds.size());
    std::vector<bool> fontGiven(kinds.size(), false);
    for (size_t i = 0; i < kinds.size(); ++i) {
        settings[i].baseline = kinds[i].baseline;
        settings[i].charset = kinds[i].charset;
        settings[i].lookup = kinds[i].lookup;
        settings[i].placement = kinds[i].placement;
    }
    std::vector<bool> wanted(kinds.size(), true);
    std::string outDir = "FNT";
    bool quiet = false;
    bool verbose = false;

    for (int a = 1; a < argc; ++a) {
        std::string opt = argv[a];
        std::string value;
        bool hasValue = false;
        const size_t eq = opt.find('=');
        if (opt.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = opt.substr(eq + 1);
            opt = opt.substr(0, eq);
            hasValue = true;
        }
        auto takeValue = [&](std::string *v) -> bool {
            if (hasValue) {
                *v = value;
                return true;
            }
            if (a + 1 >= argc) return false;
            *v = argv[++a];
            return true;
        };
        if (opt == "-h" || opt == "--help") {
            Usage(stdout);
            return 0;
        }
        if (opt == "-q" || opt == "--quiet") {
            quiet = true;
            continue;
        }
        if (opt == "-v" || opt == "--verbose") {
            verbose = true;
            continue;
        }
        if (opt == "-o" || opt == "--output-dir") {
            if (!takeValue(&outDir) || outDir.empty()) return UsageError("option " + opt + " needs a directory");
            continue;
        }
        if (opt == "--only") {
            std::string list;
            if (!takeValue(&list)) return UsageError("option --only needs a list of files");
            std::fill(wanted.begin(), wanted.end(), false);
            std::stringstream ss(list);
            std::string item;
            bool any = false;
            while (std::getline(ss, item, ',')) {
                bool known = false;
                for (size_t i = 0; i < kinds.size(); ++i) {
                    if (Upper(item) == kinds[i].name) {
                        wanted[i] = true;
                        known = any = true;
                    }
                }
                if (!known) return UsageError("unknown file '" + item + "' in --only (ASC12, ASC16, HZK12, HZK16)");
            }
            if (!any) return UsageError("option --only needs a list of files");
            continue;
        }
        // --FILE-WHAT
        bool matched = false;
        for (size_t i = 0; i < kinds.size() && !matched; ++i) {
            const std::string prefix = "--" + Lower(kinds[i].name) + "-";
            if (opt.rfind(prefix, 0) != 0) continue;
            const std::string what = opt.substr(prefix.size());
            if (what != "font" && what != "strike" && what != "baseline" && what != "charset" && what != "lookup" &&
                what != "placement")
                break;
            matched = true;
            std::string v;
            if (!takeValue(&v)) return UsageError("option " + opt + " needs a value");
            Settings &s = settings[i];
            if (what == "font") {
                if (v.empty()) return UsageError("option " + opt + " needs a path");
                s.font = v;
                fontGiven[i] = true;
            } else if (what == "strike") {
                if (!ParseInt(v, 1, 255, &s.strike)) return UsageError("bad pixel size '" + v + "' for " + opt);
            } else if (what == "baseline") {
                if (!ParseInt(v, 0, kinds[i].cellHeight, &s.baseline))
                    return UsageError("bad baseline row '" + v + "' for " + opt + " (0 to " +
                                      std::to_string(kinds[i].cellHeight) + ")");
            } else if (what == "charset") {
                if (v.empty()) return UsageError("option " + opt + " needs a character set name");
                s.charset = v;
            } else if (what == "placement") {
                if (v == "source") s.placement = Placement::Source;
                else if (v == "fit") s.placement = Placement::Fit;
                else return UsageError("bad placement '" + v + "' for " + opt + " (source or fit)");
            } else {
                if (v == "unicode") s.lookup = Lookup::Unicode;
                else if (v == "native") s.lookup = Lookup::Native;
                else return UsageError("bad lookup '" + v + "' for " + opt + " (unicode or native)");
            }
        }
        if (!matched) return UsageError("unknown option '" + std::string(argv[a]) + "'");
    }

    // Default sources: the first that exists (the last one named if none
    // does, so that the error names it).
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (fontGiven[i]) continue;
        settings[i].font = kinds[i].fonts.back();
        for (const std::string &f : kinds[i].fonts) {
            std::error_code ec;
            if (fs::exists(f, ec)) {
                settings[i].font = f;
                break;
            }
        }
    }

    std::vector<Result> results(kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (!wanted[i]) continue;
        std::string error;
        if (!Build(kinds[i], settings[i], &results[i], &error)) {
            fprintf(stderr, "%s: %s: %s\n", kProgram, kinds[i].name, error.c_str());
            fprintf(stderr, "%s: nothing written\n", kProgram);
            return 1;
        }
    }

    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec || !fs::is_directory(outDir, ec)) {
        fprintf(stderr, "%s: cannot create the output directory '%s'\n", kProgram, outDir.c_str());
        return 1;
    }
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (!wanted[i]) continue;
        std::string error;
        const std::vector<uint8_t> &bytes = results[i].bytes;
        if (!vlhost::WriteFileAtomic((fs::path(outDir) / kinds[i].name).string(), bytes.data(), bytes.size(), &error)) {
            fprintf(stderr, "%s: %s: %s\n", kProgram, kinds[i].name, error.c_str());
            return 1;
        }
        if (!quiet) {
            const Result &r = results[i];
            printf("%s: %d of %d cells filled, %d clipped", kinds[i].name, r.filled, kinds[i].glyphCount, r.clipped);
            if (r.variants > 0) printf(", %d through a variant character", r.variants);
            if (r.moved > 0) printf(", %d moved to fit", r.moved);
            printf(" (%s, baseline row %d, %s, %s lookup, %s placement), %zu bytes\n", r.source.c_str(),
                   settings[i].baseline, settings[i].charset.c_str(),
                   settings[i].lookup == Lookup::Unicode ? "unicode" : "native",
                   settings[i].placement == Placement::Fit ? "fit" : "source", r.bytes.size());
            if (verbose && !r.clippedCodes.empty()) {
                printf("%s: clipped:", kinds[i].name);
                for (const std::string &c : r.clippedCodes) printf(" %s", c.c_str());
                printf("\n");
            }
            if (verbose && !r.movedCodes.empty()) {
                printf("%s: moved:", kinds[i].name);
                for (const std::string &c : r.movedCodes) printf(" %s", c.c_str());
                printf("\n");
            }
        }
    }
    return 0;
}

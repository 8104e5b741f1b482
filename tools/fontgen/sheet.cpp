// sheet.cpp - `vlkit-fontgen sheet`: contact sheets of the glyph files.
//
// Each sheet is a grid of cells, one per code, labelled with the code of
// the first cell in each line and the low hex digit above each column. A
// cell is white with its glyph in black, exactly as the file holds it (one
// picture pixel per glyph pixel), so a glyph's place in its cell shows; codes
// the character set leaves unassigned are grey. The GB2312 files get one
// sheet per block group (symbols, then level-1 and level-2 hanzi in halves)
// so that each stays a readable size. With --before, placement.png sets the
// glyphs that the fit placement moves beside the same cells of another
// build of the files, enlarged.
#include "sheet.h"

#include "VL_HOSTSHOT.h"

#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vlfontgen {
namespace {

namespace fs = std::filesystem;

const char kProgram[] = "vlkit-fontgen sheet";

// VGA palette indices the sheets use.
const uint8_t kBlack = 0;
const uint8_t kBlue = 1;
const uint8_t kGrey = 7;
const uint8_t kDarkGrey = 8;
const uint8_t kWhite = 15;

struct FontFile {
    std::string name;
    int width = 0;
    int height = 0;
    bool doubleByte = false;
    int firstCode = 0;  // single-byte files: code of the first glyph
    std::string bytes;
    int rowBytes() const { return (width + 7) / 8; }
    size_t glyphBytes() const { return static_cast<size_t>(rowBytes() * height); }
    size_t count() const { return bytes.size() / glyphBytes(); }
    bool ink(size_t glyph, int x, int y) const {
        const size_t at = glyph * glyphBytes() + static_cast<size_t>(y * rowBytes() + x / 8);
        return (static_cast<uint8_t>(bytes[at]) & (0x80 >> (x % 8))) != 0;
    }
};

// The four files' shapes; the sizes are the generator's.
bool LoadFont(const std::string &dir, const std::string &name, FontFile *out, std::string *error) {
    out->name = name;
    out->doubleByte = name[0] == 'H';
    out->height = name.substr(3) == "12" ? 12 : 16;
    out->width = out->doubleByte ? out->height : out->height / 2;
    out->firstCode = name == "ASC12" ? 0x20 : 0;
    const size_t glyphs = out->doubleByte ? 8178 : (name == "ASC12" ? 95 : 256);
    const std::string path = (fs::path(dir) / name).string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    out->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (out->bytes.size() != glyphs * out->glyphBytes()) {
        *error = path + " is " + std::to_string(out->bytes.size()) + " bytes, not " +
                 std::to_string(glyphs * out->glyphBytes());
        return false;
    }
    return true;
}

size_t GbIndex(int b1, int b2) { return static_cast<size_t>((b1 - 0xA1) * 94 + (b2 - 0xA1)); }

bool GbAssigned(int b1, int b2) {
    static iconv_t cd = iconv_open("UTF-32LE", "GB2312");
    if (cd == reinterpret_cast<iconv_t>(-1)) return true;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in[2] = {static_cast<char>(b1), static_cast<char>(b2)};
    char out[8];
    char *pin = in, *pout = out;
    size_t inLeft = 2, outLeft = sizeof out;
    return iconv(cd, &pin, &inLeft, &pout, &outLeft) != static_cast<size_t>(-1) && inLeft == 0;
}

class Canvas {
public:
    Canvas(int w, int h, uint8_t colour) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, colour) {}
    void Fill(int x, int y, int w, int h, uint8_t c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) Set(i, j, c);
    }
    void Set(int x, int y, uint8_t c) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<size_t>(y) * w_ + x] = c;
    }
    // One glyph of a file, each pixel as a scale x scale square.
    void Glyph(const FontFile &f, size_t glyph, int x, int y, int scale, uint8_t c) {
        for (int gy = 0; gy < f.height; ++gy)
            for (int gx = 0; gx < f.width; ++gx)
                if (f.ink(glyph, gx, gy)) Fill(x + gx * scale, y + gy * scale, scale, scale, c);
    }
    // ASCII text in the 6x12 font.
    void Text(const FontFile &asc12, const std::string &s, int x, int y, int scale, uint8_t c) {
        for (char ch : s) {
            const int code = static_cast<unsigned char>(ch);
            if (code >= 0x20 && code <= 0x7E) Glyph(asc12, static_cast<size_t>(code - 0x20), x, y, scale, c);
            x += 6 * scale;
        }
    }
    bool Save(const std::string &path) const { return vlhost::WritePngAtomic(path.c_str(), px_.data(), w_, h_); }

private:
    int w_, h_;
    std::vector<uint8_t> px_;
};

// A cell of a grid: a glyph, an unassigned code, or a place with no code.
struct Cell {
    long glyph = -1;  // index into the file, or -1
    bool assigned = false;
};

struct Line {
    std::string label;
    std::vector<Cell> cells;
};

const int kMargin = 4;
const int kLineHeight = 14;  // a 12-pixel text line and its gap

// Draws a grid sheet: title, column digits, labelled lines of cells.
bool DrawGrid(const FontFile &asc12, const FontFile &f, const std::string &title, const std::vector<Line> &lines,
              const std::string &path) {
    const size_t columns = lines.front().cells.size();
    const int pitchX = f.width + 1, pitchY = f.height + 1;
    const int labelW = static_cast<int>(lines.front().label.size()) * 6 + 6;
    const int gridX = kMargin + labelW, gridY = kMargin + 2 * kLineHeight;
    const int gridW = static_cast<int>(columns) * pitchX + 1;
    const int width = std::max(gridX + gridW, kMargin + static_cast<int>(title.size()) * 6) + kMargin;
    const int height = gridY + static_cast<int>(lines.size()) * pitchY + 1 + kMargin;
    Canvas c(width, height, kWhite);
    c.Text(asc12, title, kMargin, kMargin, 1, kBlack);
    for (size_t col = 0; col < columns; ++col) {
        const char digit = "0123456789ABCDEF"[col % 16];
        c.Text(asc12, std::string(1, digit), gridX + static_cast<int>(col) * pitchX + 1 + (f.width - 6) / 2,
               kMargin + kLineHeight, 1, kBlue);
    }
    c.Fill(gridX, gridY, gridW, static_cast<int>(lines.size()) * pitchY + 1, kDarkGrey);
    for (size_t l = 0; l < lines.size(); ++l) {
        const int y = gridY + static_cast<int>(l) * pitchY + 1;
        c.Text(asc12, lines[l].label, kMargin, y + (f.height - 12) / 2, 1, kBlue);
        for (size_t col = 0; col < columns; ++col) {
            const Cell &cell = lines[l].cells[col];
            const int x = gridX + static_cast<int>(col) * pitchX + 1;
            c.Fill(x, y, f.width, f.height, cell.assigned ? kWhite : kGrey);
            if (cell.glyph >= 0) c.Glyph(f, static_cast<size_t>(cell.glyph), x, y, 1, kBlack);
        }
    }
    return c.Save(path);
}

std::string Hex2(int v) {
    char s[8];
    snprintf(s, sizeof s, "%02X", v);
    return s;
}

// Lines of 16 codes for a single-byte file, from code 00h or 20h up.
std::vector<Line> SingleByteLines(const FontFile &f) {
    std::vector<Line> lines;
    const int last = f.firstCode + static_cast<int>(f.count()) - 1;
    for (int start = f.firstCode; start <= last; start += 16) {
        Line line;
        line.label = Hex2(start);
        for (int code = start; code < start + 16; ++code) {
            Cell cell;
            if (code <= last) {
                cell.glyph = code - f.firstCode;
                cell.assigned = true;
            }
            line.cells.push_back(cell);
        }
        lines.push_back(line);
    }
    return lines;
}

// Three lines of 32 per GB2312 row (second bytes A0h..FFh; A0h and FFh
// are no codes), for rows first..last counted from 1.
std::vector<Line> GbLines(int first, int last) {
    std::vector<Line> lines;
    for (int row = first; row <= last; ++row) {
        const int b1 = 0xA0 + row;
        for (int start = 0xA0; start < 0x100; start += 32) {
            Line line;
            line.label = Hex2(b1) + Hex2(start);
            for (int b2 = start; b2 < start + 32; ++b2) {
                Cell cell;
                if (b2 >= 0xA1 && b2 <= 0xFE) {
                    cell.glyph = static_cast<long>(GbIndex(b1, b2));
                    cell.assigned = GbAssigned(b1, b2);
                }
                line.cells.push_back(cell);
            }
            lines.push_back(line);
        }
    }
    return lines;
}

struct GbGroup {
    int first, last;  // GB2312 rows
    const char *what;
};
// Rows 10 to 15 and 88 to 94 hold no characters.
const GbGroup kGbGroups[] = {
    {1, 9, "symbols, Latin, Greek, Cyrillic, kana"},
    {16, 35, "level-1 hanzi, first half"},
    {36, 55, "level-1 hanzi, second half"},
    {56, 71, "level-2 hanzi, first half"},
    {72, 87, "level-2 hanzi, second half"},
};

// The glyphs placement.png compares: half-width symbols of the 12-pixel
// source, the section sign that lost its bottom row, and a hanzi that
// stays where it is.
const char *const kPlacementCodes[] = {"A1C1", "A1EC", "A1E3", "A6C1", "A6B8", "A8B9", "D6D0"};

bool DrawPlacement(const FontFile &asc12, const std::vector<FontFile> &before, const std::vector<FontFile> &after,
                   const std::string &path) {
    const int scale = 4, pitch = 16 * scale + 8, labelW = 13 * 12;
    const size_t n = sizeof kPlacementCodes / sizeof kPlacementCodes[0];
    const int width = 2 * kMargin + labelW + static_cast<int>(n) * pitch;
    const int rowH = 16 * scale + 8;
    const int top = kMargin + 2 * kLineHeight * 2;
    const int height = top + 2 * static_cast<int>(after.size()) * rowH + kMargin;
    Canvas c(width, height, kWhite);
    c.Text(asc12, "Cells before and after the fit placement", kMargin, kMargin, 2, kBlack);
    for (size_t i = 0; i < n; ++i)
        c.Text(asc12, kPlacementCodes[i], kMargin + labelW + static_cast<int>(i) * pitch, kMargin + 2 * kLineHeight,
               2, kBlue);
    int y = top;
    for (size_t k = 0; k < after.size(); ++k) {
        for (int pass = 0; pass < 2; ++pass) {
            const FontFile &f = pass == 0 ? before[k] : after[k];
            c.Text(asc12, f.name + (pass == 0 ? " before" : " after"), kMargin, y + (f.height * scale - 24) / 2, 2,
                   kBlue);
            for (size_t i = 0; i < n; ++i) {
                const int b1 = std::stoi(std::string(kPlacementCodes[i]).substr(0, 2), nullptr, 16);
                const int b2 = std::stoi(std::string(kPlacementCodes[i]).substr(2), nullptr, 16);
                const int x = kMargin + labelW + static_cast<int>(i) * pitch;
                c.Fill(x - 1, y - 1, f.width * scale + 2, f.height * scale + 2, kDarkGrey);
                c.Fill(x, y, f.width * scale, f.height * scale, kWhite);
                c.Glyph(f, GbIndex(b1, b2), x, y, scale, kBlack);
            }
            y += rowH;
        }
    }
    return c.Save(path);
}

void Usage(FILE *to) {
    fprintf(to,
            "Usage: vlkit-fontgen sheet [--font-dir DIR] [--before DIR] [-o DIR]\n"
            "Draws contact sheets of the glyph files in DIR (default FNT) as PNG\n"
            "pictures: ASC12.png, ASC16.png, and for HZK12 and HZK16 one picture per\n"
            "group of GB2312 rows, HZKnn-rowsAA-BB.png. Each glyph sits in its cell\n"
            "exactly as the file holds it; grey cells are codes without a character.\n"
            "\n"
            "Options:\n"
            "  --font-dir DIR     the glyph files to draw (default FNT)\n"
            "  --before DIR       also draw placement.png: a few GB2312 cells of\n"
            "                     DIR's HZK12 and HZK16 beside the same cells of\n"
            "                     --font-dir's, enlarged (e.g. DIR built with\n"
            "                     --hzk12-placement source)\n"
            "  -o, --output-dir DIR  where the pictures go (created if missing;\n"
            "                     default the current directory)\n"
            "  -q, --quiet        do not list the pictures written\n"
            "  -h, --help         show this help and exit\n"
            "Exit status: 0 on success, 1 if a file cannot be read or written, 2 on\n"
            "a usage error.\n");
}

}  // namespace

int SheetMain(int argc, char **argv) {
    std::string fontDir = "FNT", before, outDir = ".";
    bool quiet = false;
    for (int a = 1; a < argc; ++a) {
        const std::string opt = argv[a];
        std::string *target = nullptr;
        if (opt == "-h" || opt == "--help") {
            Usage(stdout);
            return 0;
        } else if (opt == "-q" || opt == "--quiet") {
            quiet = true;
            continue;
        } else if (opt == "--font-dir") {
            target = &fontDir;
        } else if (opt == "--before") {
            target = &before;
        } else if (opt == "-o" || opt == "--output-dir") {
            target = &outDir;
        } else {
            fprintf(stderr, "%s: unknown option '%s'\nTry 'vlkit-fontgen sheet --help'.\n", kProgram, opt.c_str());
            return 2;
        }
        if (a + 1 >= argc || argv[a + 1][0] == '\0') {
            fprintf(stderr, "%s: option %s needs a directory\n", kProgram, opt.c_str());
            return 2;
        }
        *target = argv[++a];
    }

    std::string error;
    std::vector<FontFile> fonts(4);
    const char *const names[] = {"ASC12", "ASC16", "HZK12", "HZK16"};
    for (int i = 0; i < 4; ++i) {
        if (!LoadFont(fontDir, names[i], &fonts[i], &error)) {
            fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
            return 1;
        }
    }
    std::vector<FontFile> old(2);
    for (int i = 0; i < 2 && !before.empty(); ++i) {
        if (!LoadFont(before, names[2 + i], &old[i], &error)) {
            fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
            return 1;
        }
    }
    std::error_code ec;
    fs::create_directories(outDir, ec);

    const FontFile &asc12 = fonts[0];
    std::vector<std::string> written;
    auto out = [&](const std::string &file) {
        written.push_back(file);
        return (fs::path(outDir) / file).string();
    };
    bool ok = DrawGrid(asc12, fonts[0], "ASC12: 6x12, codes 20h-7Eh", SingleByteLines(fonts[0]), out("ASC12.png")) &&
              DrawGrid(asc12, fonts[1], "ASC16: 8x16, codes 00h-FFh (code page 437)", SingleByteLines(fonts[1]),
                       out("ASC16.png"));
    for (int k = 2; k < 4 && ok; ++k) {
        for (const GbGroup &g : kGbGroups) {
            char file[32], title[128];
            snprintf(file, sizeof file, "%s-rows%02d-%02d.png", names[k], g.first, g.last);
            snprintf(title, sizeof title, "%s: %dx%d GB2312, rows %d-%d (%02Xh-%02Xh): %s", names[k], fonts[k].width,
                     fonts[k].height, g.first, g.last, 0xA0 + g.first, 0xA0 + g.last, g.what);
            ok = ok && DrawGrid(asc12, fonts[k], title, GbLines(g.first, g.last), out(file));
        }
    }
    if (ok && !before.empty()) ok = DrawPlacement(asc12, old, {fonts[2], fonts[3]}, out("placement.png"));
    if (!ok) {
        fprintf(stderr, "%s: cannot write %s\n", kProgram, (fs::path(outDir) / written.back()).string().c_str());
        return 1;
    }
    if (!quiet) {
        for (const std::string &w : written) printf("%s\n", (fs::path(outDir) / w).string().c_str());
    }
    return 0;
}

}  // namespace vlfontgen

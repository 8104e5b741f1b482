// fontgen_test.cpp - the font generator vlkit-fontgen on the Debian font
// packages, its options and failures, the files of the build tree, and the
// font demo that draws with them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <iconv.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "vltest.h"

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(VLKIT_BIN_DIR) + "/vlkit-fontgen";
const std::string kDemo = std::string(VLKIT_BIN_DIR) + "/vlkit-fontdemo";
const std::string kMisc = "/usr/share/fonts/X11/misc/";
const std::string kUnifontHex = "/usr/share/unifont/unifont.hex";

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a program with arguments, optionally in another directory, and
// collects its exit status and output.
ToolRun RunTool(const std::string &program, const std::vector<std::string> &args, const std::string &cwd = "") {
    vltest::TempDir io;
    const std::string outPath = io.file("out"), errPath = io.file("err");
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(127);
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(program.c_str()));
        for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    ToolRun r;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.status = WEXITSTATUS(status);
    r.out = vltest::ReadFile(outPath);
    r.err = vltest::ReadFile(errPath);
    return r;
}

// One glyph file read back.
struct GlyphFile {
    GlyphFile(const std::string &path, int width, int height)
        : bytes(vltest::ReadFile(path)), w(width), h(height), rowBytes((width + 7) / 8) {}
    size_t glyphSize() const { return static_cast<size_t>(rowBytes * h); }
    size_t count() const { return bytes.size() / glyphSize(); }
    bool ink(size_t cell, int x, int y) const {
        const uint8_t b = static_cast<uint8_t>(bytes[cell * glyphSize() + static_cast<size_t>(y * rowBytes + x / 8)]);
        return (b & (0x80 >> (x % 8))) != 0;
    }
    bool blank(size_t cell) const {
        for (size_t i = 0; i < glyphSize(); ++i) {
            if (bytes[cell * glyphSize() + i] != 0) return false;
        }
        return true;
    }
    int pixels(size_t cell) const {
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) n += ink(cell, x, y);
        return n;
    }
    // Rows / columns of the cell that hold ink, and the lowest row with ink.
    int inkRows(size_t cell) const {
        int n = 0;
        for (int y = 0; y < h; ++y) {
            bool any = false;
            for (int x = 0; x < w; ++x) any = any || ink(cell, x, y);
            n += any;
        }
        return n;
    }
    int inkColumns(size_t cell) const {
        int n = 0;
        for (int x = 0; x < w; ++x) {
            bool any = false;
            for (int y = 0; y < h; ++y) any = any || ink(cell, x, y);
            n += any;
        }
        return n;
    }
    int lowestInkRow(size_t cell) const {
        for (int y = h - 1; y >= 0; --y)
            for (int x = 0; x < w; ++x)
                if (ink(cell, x, y)) return y;
        return -1;
    }
    std::string bytes;
    int w, h, rowBytes;
};

size_t Gb(int b1, int b2) { return static_cast<size_t>((b1 - 0xA1) * 94 + (b2 - 0xA1)); }

// Whether glibc's GB2312 table assigns a character to a cell.
bool Assigned(int b1, int b2) {
    iconv_t cd = iconv_open("UTF-32LE", "GB2312");
    char in[2] = {static_cast<char>(b1), static_cast<char>(b2)};
    char out[8];
    char *pin = in, *pout = out;
    size_t inLeft = 2, outLeft = sizeof out;
    const bool ok = iconv(cd, &pin, &inLeft, &pout, &outLeft) != static_cast<size_t>(-1) && inLeft == 0;
    iconv_close(cd);
    return ok;
}

struct Report {
    int filled = -1;
    int total = -1;
    int clipped = -1;
};

std::map<std::string, Report> ParseReport(const std::string &out) {
    std::map<std::string, Report> m;
    const std::regex line(R"((ASC12|ASC16|HZK12|HZK16): (\d+) of (\d+) cells filled, (\d+) clipped)");
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it) {
        m[(*it)[1]] = {std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4])};
    }
    return m;
}

std::vector<std::string> Entries(const std::string &dir) {
    std::vector<std::string> v;
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(dir, ec)) v.push_back(e.path().filename().string());
    return v;
}

bool SourcesInstalled() {
    for (const char *f : {"6x12.pcf.gz", "gb16st.pcf.gz", "wenquanyi_9pt.pcf"}) {
        if (!vltest::FileExists(kMisc + f)) return false;
    }
    return vltest::FileExists(kMisc + "unifont.pcf.gz") || vltest::FileExists(kUnifontHex);
}

#define REQUIRE_SOURCES()                                                                  \
    if (!SourcesInstalled()) VLTEST_SKIP_MISSING() << "font packages missing (run tools/setup.sh)"

TEST(FontGen, DebianSourcesGiveTheFourFiles) {
    REQUIRE_SOURCES();
    vltest::TempDir dir;
    const std::string fnt = dir.file("FNT");
    const ToolRun r = RunTool(kTool, {"--output-dir", fnt});
    ASSERT_EQ(r.status, 0) << r.err;

    // Sizes and the reported fill: every code of the ASCII files but ASC16's
    // 00h, and every one of GB2312's 7,445 characters.
    const std::map<std::string, std::pair<uintmax_t, int>> expect = {
        {"ASC12", {1140, 95}}, {"ASC16", {4096, 255}}, {"HZK12", {196272, 7445}}, {"HZK16", {261696, 7445}}};
    const std::map<std::string, Report> report = ParseReport(r.out);
    for (const auto &e : expect) {
        SCOPED_TRACE(e.first);
        EXPECT_EQ(fs::file_size(fnt + "/" + e.first), e.second.first);
        ASSERT_EQ(report.count(e.first), 1u) << r.out;
        EXPECT_EQ(report.at(e.first).filled, e.second.second);
    }
    // WenQuanYi's section sign would reach one row below the 12-pixel cell;
    // the fit placement moves it up instead (FitPlacement... below).
    EXPECT_EQ(report.at("ASC12").clipped, 0);
    EXPECT_EQ(report.at("ASC16").clipped, 0);
    EXPECT_EQ(report.at("HZK12").clipped, 0);
    EXPECT_EQ(report.at("HZK16").clipped, 0);
    EXPECT_EQ(Entries(fnt).size(), 4u);  // no temporary files left

    // 6x12: everything but the space has ink; letters stand on row 9, the
    // baseline is row 10, descenders go below it.
    const GlyphFile a12(fnt + "/ASC12", 6, 12);
    for (int c = 0x21; c <= 0x7E; ++c) EXPECT_FALSE(a12.blank(c - 32)) << std::hex << c;
    EXPECT_TRUE(a12.blank(0));
    EXPECT_EQ(a12.lowestInkRow('A' - 32), 9);
    EXPECT_EQ(a12.lowestInkRow('x' - 32), 9);
    EXPECT_GE(a12.lowestInkRow('g' - 32), 10);
    EXPECT_EQ(a12.inkColumns('|' - 32), 1);
    EXPECT_EQ(a12.inkRows('_' - 32), 1);
    EXPECT_EQ(a12.inkRows('-' - 32), 1);

    // 8x16 in code page 437: baseline row 14, pictures for the control
    // codes, box drawing and blocks above 80h.
    const GlyphFile a16(fnt + "/ASC16", 8, 16);
    EXPECT_EQ(a16.lowestInkRow('A'), 13);
    EXPECT_GE(a16.lowestInkRow('g'), 14);
    EXPECT_TRUE(a16.blank(0x00));
    EXPECT_TRUE(a16.blank(0x20));
    for (int c = 0x01; c <= 0x1F; ++c) EXPECT_FALSE(a16.blank(c)) << std::hex << c;
    EXPECT_FALSE(a16.blank(0x7F));
    EXPECT_EQ(a16.pixels(0xDB), 128);                               // full block
    EXPECT_EQ(a16.inkRows(0xC4), 1);                                // horizontal line
    EXPECT_EQ(a16.inkColumns(0xC4), 8);
    EXPECT_EQ(a16.inkColumns(0xB3), 1);                             // vertical line
    EXPECT_EQ(a16.inkRows(0xB3), 16);
    EXPECT_EQ(a16.pixels(0xDC), 64);                                // lower half block
    EXPECT_EQ(a16.lowestInkRow(0xDF), 7);                           // upper half block
    EXPECT_NE(a16.bytes.substr(0x82 * 16, 16), a16.bytes.substr('e' * 16, 16));  // é is not e

    // The GB2312 files: exactly the assigned cells have ink (the ideographic
    // space A1A1 is blank), unassigned rows such as row 10 stay zero, and
    // one, 丨 and 中 have their shapes.
    for (const auto &spec : {std::make_pair(std::string("HZK12"), 12), std::make_pair(std::string("HZK16"), 16)}) {
        SCOPED_TRACE(spec.first);
        const GlyphFile hz(fnt + "/" + spec.first, spec.second, spec.second);
        ASSERT_EQ(hz.count(), 8178u);
        int wrong = 0, hanzi = 0;
        for (int b1 = 0xA1; b1 <= 0xF7; ++b1) {
            for (int b2 = 0xA1; b2 <= 0xFE; ++b2) {
                const bool inked = !hz.blank(Gb(b1, b2));
                const bool expected = Assigned(b1, b2) && !(b1 == 0xA1 && b2 == 0xA1);
                if (inked != expected && ++wrong <= 5) ADD_FAILURE() << std::hex << b1 << b2 << " ink " << inked;
                if (b1 >= 0xB0 && inked) ++hanzi;
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(hanzi, 6763);
        for (int b2 = 0xA1; b2 <= 0xFE; ++b2) EXPECT_TRUE(hz.blank(Gb(0xAA, b2)));
        const size_t one = Gb(0xD2, 0xBB), stroke = Gb(0xD8, 0xAD), zhong = Gb(0xD6, 0xD0);
        EXPECT_LE(hz.inkRows(one), 2);
        EXPECT_GE(hz.inkColumns(one), spec.second - 4);
        EXPECT_LE(hz.inkColumns(stroke), 2);
        EXPECT_GE(hz.inkRows(stroke), spec.second - 4);
        EXPECT_GE(hz.inkRows(zhong), spec.second - 4);
        EXPECT_GE(hz.inkColumns(zhong), spec.second / 2);
    }
}

TEST(FontGen, UnifontHexAndPcfGiveTheSameAsc16) {
    if (!vltest::FileExists(kUnifontHex) || !vltest::FileExists(kMisc + "unifont.pcf.gz")) {
        VLTEST_SKIP_MISSING() << "needs both unifont.hex and unifont.pcf.gz (unifont, xfonts-unifont)";
    }
    vltest::TempDir dir;
    const ToolRun a = RunTool(kTool, {"-o", dir.file("pcf"), "--only", "ASC16", "--asc16-font", kMisc + "unifont.pcf.gz"});
    const ToolRun b = RunTool(kTool, {"-o", dir.file("hex"), "--only", "asc16", "--asc16-font=" + kUnifontHex});
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(Entries(dir.file("pcf")), std::vector<std::string>{"ASC16"});
    const std::string pcf = vltest::ReadFile(dir.file("pcf/ASC16"));
    EXPECT_EQ(pcf.size(), 4096u);
    EXPECT_EQ(pcf, vltest::ReadFile(dir.file("hex/ASC16")));
}

TEST(FontGen, OptionsChooseBaselineAndCharacterSet) {
    REQUIRE_SOURCES();
    vltest::TempDir dir;
    ASSERT_EQ(RunTool(kTool, {"-o", dir.file("std"), "--only", "ASC16,ASC12", "-q"}).status, 0);
    EXPECT_EQ(vltest::ReadFile(dir.file("std/ASC12")).size(), 1140u);

    // One row higher: every glyph moves up, and those touching the top row
    // (blocks, box drawing) lose it and are counted.
    const ToolRun up = RunTool(kTool, {"-o", dir.file("up"), "--only", "ASC16", "--asc16-baseline", "13"});
    ASSERT_EQ(up.status, 0) << up.err;
    const GlyphFile std16(dir.file("std/ASC16"), 8, 16), up16(dir.file("up/ASC16"), 8, 16);
    for (int c : {int('A'), int('g'), 0x01, 0xC9}) {
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 8; ++x) EXPECT_EQ(up16.ink(c, x, y), std16.ink(c, x, y + 1)) << c << " " << x << "," << y;
        }
    }
    EXPECT_EQ(up16.pixels(0xDB), 120);
    const Report upReport = ParseReport(up.out)["ASC16"];
    EXPECT_EQ(upReport.filled, 255);
    EXPECT_GT(upReport.clipped, 30);
    EXPECT_LT(upReport.clipped, 150);

    // Latin-1 codes: é moves from 82h to E9h, and the C1 controls are blank.
    const ToolRun latin = RunTool(kTool, {"-o", dir.file("latin"), "--only", "ASC16", "--asc16-charset", "ISO-8859-1"});
    ASSERT_EQ(latin.status, 0) << latin.err;
    EXPECT_EQ(ParseReport(latin.out)["ASC16"].filled, 95 + 96);
    const GlyphFile l16(dir.file("latin/ASC16"), 8, 16);
    EXPECT_EQ(l16.bytes.substr(0xE9 * 16, 16), std16.bytes.substr(0x82 * 16, 16));
    EXPECT_EQ(l16.bytes.substr(0x41 * 16, 16), std16.bytes.substr(0x41 * 16, 16));
    for (int c = 0x00; c <= 0x1F; ++c) EXPECT_TRUE(l16.blank(c)) << c;
    for (int c = 0x7F; c <= 0x9F; ++c) EXPECT_TRUE(l16.blank(c)) << c;

    // Spelling out the defaults of HZK16 gives the default file.
    const ToolRun same = RunTool(kTool, {"-o", dir.file("hz"), "--only", "HZK16", "--hzk16-font", kMisc + "gb16st.pcf.gz",
                                     "--hzk16-strike", "16", "--hzk16-baseline", "14", "--hzk16-lookup", "native"});
    ASSERT_EQ(same.status, 0) << same.err;
    const ToolRun dflt = RunTool(kTool, {"-o", dir.file("hzd"), "--only", "HZK16"});
    ASSERT_EQ(dflt.status, 0) << dflt.err;
    EXPECT_EQ(vltest::ReadFile(dir.file("hz/HZK16")), vltest::ReadFile(dir.file("hzd/HZK16")));
}

// The ink of one cell as a set of (x, y).
std::set<std::pair<int, int>> InkOf(const GlyphFile &f, size_t cell) {
    std::set<std::pair<int, int>> ink;
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x)
            if (f.ink(cell, x, y)) ink.insert({x, y});
    return ink;
}

int TopInkRow(const std::set<std::pair<int, int>> &ink) {
    int top = 1 << 30;
    for (const auto &p : ink) top = std::min(top, p.second);
    return top;
}

// Columns left and right of a cell's ink.
std::pair<int, int> SideMargins(const GlyphFile &f, size_t cell) {
    int lo = f.w, hi = -1;
    for (const auto &p : InkOf(f, cell)) {
        lo = std::min(lo, p.first);
        hi = std::max(hi, p.first);
    }
    return {lo, f.w - 1 - hi};
}

// The GB2312 files built with the source's own offsets and with the default
// fit placement: half-width glyphs of the 12-pixel source (×, §, °) hug the
// left edge in the first and are centred in the second, § keeps the bottom
// row it lost, and glyphs that were full-width or already inside their cell
// (α, Ω, 中, every 16-pixel glyph) do not move.
TEST(FontGen, FitPlacementCentresHalfWidthGlyphsAndKeepsEveryRow) {
    REQUIRE_SOURCES();
    vltest::TempDir dir;
    const ToolRun src = RunTool(kTool, {"-v", "-o", dir.file("source"), "--only", "HZK12,HZK16", "--hzk12-placement",
                                        "source", "--hzk16-placement=source"});
    const ToolRun fit = RunTool(kTool, {"-v", "-o", dir.file("fit"), "--only", "HZK12,HZK16"});
    ASSERT_EQ(src.status, 0) << src.err;
    ASSERT_EQ(fit.status, 0) << fit.err;
    EXPECT_NE(src.out.find("HZK12: clipped: A1EC\n"), std::string::npos) << src.out;
    EXPECT_EQ(ParseReport(fit.out)["HZK12"].clipped, 0);
    EXPECT_EQ(fit.out.find("HZK16: moved:"), std::string::npos) << fit.out;
    EXPECT_EQ(vltest::ReadFile(dir.file("source/HZK16")), vltest::ReadFile(dir.file("fit/HZK16")));

    struct Case {
        const char *file;
        int b1, b2;
        const char *name;
        bool hugsLeft;   // with the source's offsets, ink starts in column 0
        int rowsCut;     // rows the source's offsets put outside the cell
    };
    const Case cases[] = {
        {"HZK12", 0xA1, 0xC1, "multiplication sign", true, 0},
        {"HZK12", 0xA1, 0xEC, "section sign", true, 1},
        {"HZK12", 0xA1, 0xE3, "degree sign", true, 0},
        {"HZK12", 0xA6, 0xC1, "alpha", false, 0},
        {"HZK12", 0xA6, 0xB8, "omega", false, 0},
        {"HZK12", 0xD6, 0xD0, "zhong", false, 0},
        {"HZK16", 0xA1, 0xC1, "multiplication sign", false, 0},
        {"HZK16", 0xA1, 0xEC, "section sign", false, 0},
        {"HZK16", 0xA6, 0xC1, "alpha", false, 0},
        {"HZK16", 0xD6, 0xD0, "zhong", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.name);
        const int size = c.file[3] == '1' && c.file[4] == '2' ? 12 : 16;
        const GlyphFile before(dir.file(std::string("source/") + c.file), size, size);
        const GlyphFile after(dir.file(std::string("fit/") + c.file), size, size);
        const size_t cell = Gb(c.b1, c.b2);
        ASSERT_FALSE(after.blank(cell));
        EXPECT_EQ(SideMargins(before, cell).first == 0, c.hugsLeft);
        // Centred: the free columns on either side differ by one at most;
        // a glyph the placement centred has half of them on its left,
        // rounded down (an odd one goes to the right).
        const std::pair<int, int> m = SideMargins(after, cell);
        EXPECT_LE(std::abs(m.first - m.second), 1) << m.first << " left, " << m.second << " right";
        if (c.hugsLeft) {
            EXPECT_EQ(m.first, (m.first + m.second) / 2) << m.first << " left, " << m.second << " right";
        }
        // The fitted glyph is the source's, moved: every ink pixel of the
        // source placement is there at one offset, plus exactly the rows
        // the source placement cut off.
        const std::set<std::pair<int, int>> a = InkOf(after, cell), b = InkOf(before, cell);
        const int dx = SideMargins(after, cell).first - SideMargins(before, cell).first;
        const int dy = TopInkRow(a) - TopInkRow(b);
        for (const auto &p : b) EXPECT_EQ(a.count({p.first + dx, p.second + dy}), 1u) << p.first << "," << p.second;
        EXPECT_EQ(after.inkRows(cell), before.inkRows(cell) + c.rowsCut);
        EXPECT_LE(a.size() - b.size(), static_cast<size_t>(c.rowsCut * size));
        EXPECT_EQ(a.size() > b.size(), c.rowsCut > 0);
        if (!c.hugsLeft && c.rowsCut == 0) {
            EXPECT_EQ(a, b);
        }
    }
}

TEST(FontGen, BadArgumentsAndSourcesFailWithoutWritingAnything) {
    REQUIRE_SOURCES();
    vltest::TempDir dir;
    vltest::WriteFile(dir.file("notafont.pcf"), "hello\n");
    vltest::WriteFile(dir.file("bad.hex"), "0041:00000000\n");
    // 100000041 taken as 32 bits would be U+0041 and replace the A.
    vltest::WriteFile(dir.file("huge.hex"), "0041:" + std::string(32, '0') + "\n100000041:" + std::string(32, 'F') + "\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char *message;
    };
    const Case cases[] = {
        {{"--only", "ASC12", "--asc12-font", "/nonexistent/6x12.pcf.gz"}, 1, "cannot open font"},
        // The last file fails after the others were built: none is written.
        {{"--hzk16-font", "/nonexistent/gb16st.pcf.gz"}, 1, "HZK16: cannot open font"},
        {{"--only", "HZK12", "--hzk12-font", dir.file("notafont.pcf")}, 1, "cannot open font"},
        {{"--only", "ASC16", "--asc16-font", dir.file("bad.hex")}, 1, "not in .hex format"},
        {{"--only", "ASC16", "--asc16-font", dir.file("huge.hex")}, 1, "huge.hex' line 2: code 100000041 is above U+10FFFF"},
        {{"--asc12-font", kMisc + "gb16st.pcf.gz", "--asc12-lookup", "native"}, 1, "does not fit"},
        {{"--only", "HZK12", "--hzk12-font", kMisc + "gb16st.pcf.gz", "--hzk12-lookup", "native"}, 1, "does not fit"},
        {{"--only", "ASC16", "--asc16-strike", "13"}, 1, "no 13 px strike"},
        {{"--only", "HZK16", "--hzk16-lookup", "unicode"}, 1, "no Unicode character map"},
        {{"--asc12-lookup", "native"}, 1, "no native"},
        {{"--only", "ASC16", "--asc16-charset", "NO-SUCH-SET"}, 1, "unknown character set"},
        {{"--bogus"}, 2, "unknown option"},
        {{"--asc12-colour", "1"}, 2, "unknown option"},
        {{"--asc12-baseline", "13"}, 2, "bad baseline"},
        {{"--asc12-baseline", "x"}, 2, "bad baseline"},
        {{"--asc16-strike", "0"}, 2, "bad pixel size"},
        {{"--only", "ASC13"}, 2, "unknown file"},
        {{"--only", ""}, 2, "needs a list"},
        {{"--asc16-lookup", "maybe"}, 2, "bad lookup"},
        {{"--hzk12-placement", "middle"}, 2, "bad placement"},
        {{"--asc12-font"}, 2, "needs a value"},
    };
    int n = 0;
    for (const Case &c : cases) {
        std::string shown;
        for (const std::string &a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        // An older file in the output directory survives a failed run.
        const std::string out = dir.file("out" + std::to_string(n++));
        fs::create_directory(out);
        vltest::WriteFile(out + "/ASC12", "old");
        std::vector<std::string> args = {"--output-dir", out};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun r = RunTool(kTool, args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_EQ(Entries(out), std::vector<std::string>{"ASC12"});
        EXPECT_EQ(vltest::ReadFile(out + "/ASC12"), "old");
    }
    // An output directory that cannot be made.
    const ToolRun r = RunTool(kTool, {"-o", dir.file("notafont.pcf") + "/FNT", "--only", "ASC12"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot create the output directory"), std::string::npos) << r.err;
}

TEST(FontGen, HelpDocumentsTheOptions) {
    const ToolRun r = RunTool(kTool, {"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char *s : {"--output-dir", "--only", "--quiet", "--verbose", "--FILE-font", "--FILE-strike",
                          "--FILE-baseline", "--FILE-charset", "--FILE-lookup", "--FILE-placement", "asc12, asc16, hzk12, hzk16",
                          "6x12.pcf.gz", "unifont.pcf.gz", "wenquanyi_9pt.pcf", "gb16st.pcf.gz"}) {
        EXPECT_NE(r.out.find(s), std::string::npos) << s;
    }
}

TEST(FontGen, BuildTreeHoldsTheGeneratedFiles) {
    REQUIRE_SOURCES();
    vltest::TempDir dir;
    ASSERT_EQ(RunTool(kTool, {"-q", "-o", dir.path()}).status, 0);
    for (const char *f : {"ASC12", "ASC16", "HZK12", "HZK16"}) {
        EXPECT_EQ(vltest::ReadFile(std::string(VLKIT_BIN_DIR) + "/FNT/" + f), vltest::ReadFile(dir.file(f))) << f;
    }
}

TEST(FontGen, DemoDrawsBothSizesWithTheBuiltFonts) {
    REQUIRE_SOURCES();
    vltest::TempDir dir;
    const std::string png = dir.file("fonts.png");
    const ToolRun r = RunTool(kDemo, {png}, VLKIT_BIN_DIR);
    ASSERT_EQ(r.status, 0) << r.err;
    vltest::Image img;
    std::string error;
    ASSERT_TRUE(vltest::ReadPng(png, &img, &error)) << error;
    ASSERT_EQ(img.width, 320);
    // The white band: 12×12汉字（HZ） in red (96 pixels wide, 12 high) and
    // 16×16汉字（HZ） in blue (128 wide, 16 high), each inside its cells.
    const int red = 4, blue = 1, white = 15;
    EXPECT_GT(img.count(16, 74, 96, 12, red), 150);
    EXPECT_EQ(img.count(0, 0, 320, 240, red) - img.count(16, 74, 96, 12, red) - img.count(16, 191, 256, 16, red), 0);
    EXPECT_GT(img.count(160, 72, 128, 16, blue), 250);
    EXPECT_EQ(img.count(160, 72, 144, 36, blue), img.count(160, 72, 128, 16, blue));
    EXPECT_GT(img.count(16, 72, 288, 36, white), 288 * 36 / 2);
}

// The contact sheets in docs/fonts are what `make docs-fonts` draws from the
// build's font files today: a change to the generator or its sources that
// moves a glyph fails here until the sheets are drawn again.
TEST(FontGenSheet, CommittedSheetsAreWhatTheGeneratorDraws) {
    REQUIRE_SOURCES();
    vltest::TempDir dir;
    const ToolRun r = RunTool("/bin/sh", {std::string(VLKIT_SOURCE_DIR) + "/tools/fontgen/sheets.sh", VLKIT_BINARY_DIR,
                                          dir.file("sheets")});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> made = Entries(dir.file("sheets")), committed;
    for (const std::string &f : Entries(std::string(VLKIT_SOURCE_DIR) + "/docs/fonts")) {
        if (f.size() > 4 && f.compare(f.size() - 4, 4, ".png") == 0) committed.push_back(f);
    }
    std::sort(made.begin(), made.end());
    std::sort(committed.begin(), committed.end());
    ASSERT_EQ(made, committed) << "run make docs-fonts";
    for (const std::string &f : made) {
        SCOPED_TRACE(f);
        vltest::Image a, b;
        std::string error;
        ASSERT_TRUE(vltest::ReadPng(dir.file("sheets/" + f), &a, &error)) << error;
        ASSERT_TRUE(vltest::ReadPng(std::string(VLKIT_SOURCE_DIR) + "/docs/fonts/" + f, &b, &error)) << error;
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        size_t differ = 0;
        for (size_t i = 0; i < std::min(a.index.size(), b.index.size()); ++i) differ += a.index[i] != b.index[i];
        EXPECT_EQ(differ, 0u) << "pixels differ; run make docs-fonts";
    }
}

// The sheet of a file shows that file's glyphs: a glyph changed in the file
// changes the sheet, and a missing or short file is refused.
TEST(FontGenSheet, DrawsTheGivenFilesAndRefusesBadOnes) {
    REQUIRE_SOURCES();
    vltest::TempDir dir;
    const std::string fnt = std::string(VLKIT_BIN_DIR) + "/FNT";
    ASSERT_EQ(RunTool(kTool, {"sheet", "-q", "--font-dir", fnt, "-o", dir.file("a")}).status, 0);
    fs::create_directory(dir.file("fnt"));
    for (const char *f : {"ASC12", "ASC16", "HZK12", "HZK16"}) fs::copy_file(fnt + "/" + f, dir.file(std::string("fnt/") + f));
    std::string hz = vltest::ReadFile(dir.file("fnt/HZK16"));
    hz[Gb(0xB0, 0xA1) * 32] = static_cast<char>(hz[Gb(0xB0, 0xA1) * 32] ^ 0x80);  // one pixel of 啊
    vltest::WriteFile(dir.file("fnt/HZK16"), hz);
    ASSERT_EQ(RunTool(kTool, {"sheet", "-q", "--font-dir", dir.file("fnt"), "-o", dir.file("b")}).status, 0);
    vltest::Image a, b;
    ASSERT_TRUE(vltest::ReadPng(dir.file("a/HZK16-rows16-35.png"), &a));
    ASSERT_TRUE(vltest::ReadPng(dir.file("b/HZK16-rows16-35.png"), &b));
    ASSERT_EQ(a.index.size(), b.index.size());
    size_t differ = 0;
    for (size_t i = 0; i < a.index.size(); ++i) differ += a.index[i] != b.index[i];
    EXPECT_EQ(differ, 1u);
    EXPECT_EQ(vltest::ReadFile(dir.file("a/HZK12-rows01-09.png")), vltest::ReadFile(dir.file("b/HZK12-rows01-09.png")));

    vltest::WriteFile(dir.file("fnt/HZK12"), "short");
    const ToolRun r = RunTool(kTool, {"sheet", "--font-dir", dir.file("fnt"), "-o", dir.file("c")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("HZK12 is 5 bytes"), std::string::npos) << r.err;
    EXPECT_EQ(RunTool(kTool, {"sheet", "--colour"}).status, 2);
}

// sheets.sh builds the "before" files in a temporary folder; stopped by a
// signal (make interrupted), it still removes it. The generator here is a
// stand-in that signals the script and ends, so the signal always arrives
// while the folder exists.
TEST(FontGenSheet, SheetsScriptRemovesItsFolderWhenStopped) {
    vltest::TempDir dir;
    fs::create_directories(dir.file("build/bin"));
    fs::create_directories(dir.file("tmp"));
    const std::string gen = dir.file("build/bin/vlkit-fontgen");
    vltest::WriteFile(gen, "#!/bin/sh\nkill -TERM $PPID\n");
    fs::permissions(gen, fs::perms::owner_all);
    const pid_t pid = vltest::Spawn({"/bin/sh", std::string(VLKIT_SOURCE_DIR) + "/tools/fontgen/sheets.sh",
                                     dir.file("build"), dir.file("out")},
                                    {"PATH=/usr/bin:/bin", "TMPDIR=" + dir.file("tmp")}, "", dir.file("out.txt"),
                                    dir.file("err.txt"));
    ASSERT_GT(pid, 0);
    EXPECT_NE(vltest::WaitExit(pid, 60), 0);
    EXPECT_EQ(Entries(dir.file("tmp")), std::vector<std::string>()) << "left in the temporary folder";
}

// The bytes of one array of a subset file.
std::vector<unsigned> ArrayBytes(const std::string &text, const std::string &array) {
    std::vector<unsigned> bytes;
    const size_t at = text.find(array + "[]");
    if (at == std::string::npos) return bytes;
    const size_t close = text.find("};", at);
    size_t p = text.find('{', at);
    while ((p = text.find("0x", p)) != std::string::npos && p < close) {
        bytes.push_back(static_cast<unsigned>(std::stoul(text.substr(p + 2, 2), nullptr, 16)));
        p += 4;
    }
    return bytes;
}

// The codes one font of a subset file holds, as "22 5C" / "B0A1 B0A2": the
// code table of a double-byte font, the entries of a single-byte font's walk
// (a 2-byte row mask; 0 and a count of codes skipped, the last gap
// reaching code 256; otherwise a glyph with one row byte per set bit).
std::string SubsetCodes(const std::string &text, const std::string &font) {
    char hex[8];
    std::string out;
    auto add = [&](unsigned code, const char *format) {
        std::snprintf(hex, sizeof hex, format, code);
        out += (out.empty() ? "" : " ") + std::string(hex);
    };
    if (font.rfind("HZK", 0) == 0) {
        const std::vector<unsigned> b = ArrayBytes(text, "VL_Rom" + font + "Codes");
        for (size_t i = 0; i + 1 < b.size(); i += 2) add(b[i] << 8 | b[i + 1], "%04X");
        return out;
    }
    const std::vector<unsigned> b = ArrayBytes(text, "VL_Rom" + font + "Glyphs");
    unsigned code = 0;
    for (size_t i = 0; i + 2 < b.size();) {
        const unsigned mask = b[i] | b[i + 1] << 8;
        i += 2;
        if (mask == 0) {
            code += b[i++];
            if (code >= 256) return i == b.size() && code == 256 ? out : "? no end at 256";
            continue;
        }
        add(code++, "%02X");
        for (unsigned m = mask; m != 0; m &= m - 1) ++i;
        if (code == 256) return i == b.size() ? out : "? bytes after the end";
    }
    return "? no end at 256";
}

// `subset --scan` takes the bytes a program's string literals hold, and only
// those: escapes, joined literals, comments and character literals.
TEST(FontGenSubset, ScanTakesExactlyTheLiteralsBytes) {
    REQUIRE_SOURCES();
    vltest::TempDir dir;
    struct Case {
        const char *name;
        const char *source;
        const char *ascii;  // ASC16 codes
        const char *hz;     // HZK16 codes
    };
    const Case cases[] = {
        {"escaped quotes around a character", R"(const char *s = "\"\xB0\xA1\"";)", "22", "B0A1"},
        {"escaped backslash ends before the quote", R"(f("\\", "\xB0\xA2");)", "5C", "B0A2"},
        {"octal escapes", R"(f("\260\241z");)", "7A", "B0A1"},
        {"adjacent literals joined across a line", "f(\"\\xB0\" \n \"\\xA3\");", "", "B0A3"},
        {"character literal holding a quote", R"(c = '"'; f("\xB0\xA4");)", "", "B0A4"},
        {"comments are not text", "/* \"\\xB0\\xA5\" */ f(\"y\"); // \"\\xB0\\xA6\"\n", "79", ""},
        {"wide literals are no toolkit text", R"(f(L"q", u8"r");)", "72", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string src = dir.file("src.cpp"), out = dir.file("fonts.cpp");
        vltest::WriteFile(src, c.source);
        const ToolRun r = RunTool(kTool, {"subset", "--quiet", "--font-dir", std::string(VLKIT_BIN_DIR) + "/FNT",
                                          "--scan", src, "-o", out});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string text = vltest::ReadFile(out);
        EXPECT_EQ(SubsetCodes(text, "ASC16"), c.ascii);
        EXPECT_EQ(SubsetCodes(text, "HZK16"), c.hz);
    }
}

// `subset --sizes` holds glyphs only in the chosen sizes ('used': those the
// scanned sources name); every character stays in each size kept, and a
// program that names no size is refused rather than left without glyphs.
TEST(FontGenSubset, SizesKeepEveryCharacterOfTheChosenSizes) {
    REQUIRE_SOURCES();
    vltest::TempDir dir;
    struct Case {
        const char *name;
        const char *source;
        const char *sizes;
        int status;
        const char *asc12, *asc16, *hzk12, *hzk16;
    };
    const char *both = "f(\"Az\\xB0\\xA1\");";
    const char *named16 = "f(\"Az\\xB0\\xA1\", VL_FONTSIZE_16);";
    const char *named12 = "g(VL_FONTSIZE_12); f(\"Az\\xB0\\xA1\");";
    const char *inComment = "/* VL_FONTSIZE_12 */ f(\"Az\\xB0\\xA1\", VL_FONTSIZE_16);";
    const Case cases[] = {
        {"no option: both sizes", both, nullptr, 0, "41 7A", "41 7A", "B0A1", "B0A1"},
        {"used: the size the source names", named16, "used", 0, "", "41 7A", "", "B0A1"},
        {"used: the other size", named12, "used", 0, "41 7A", "", "B0A1", ""},
        {"used: a comment names no size", inComment, "used", 0, "", "41 7A", "", "B0A1"},
        {"a list", both, "12,16", 0, "41 7A", "41 7A", "B0A1", "B0A1"},
        {"one size", named16, "12", 0, "41 7A", "", "B0A1", ""},
        {"used without a named size", both, "used", 2, nullptr, nullptr, nullptr, nullptr},
        {"an unknown size", both, "24", 2, nullptr, nullptr, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string src = dir.file("src.cpp"), out = dir.file("fonts.cpp");
        std::filesystem::remove(out);
        vltest::WriteFile(src, c.source);
        std::vector<std::string> args = {"subset", "--quiet", "--font-dir", std::string(VLKIT_BIN_DIR) + "/FNT",
                                         "--scan", src, "-o", out};
        if (c.sizes != nullptr) {
            args.push_back("--sizes");
            args.push_back(c.sizes);
        }
        const ToolRun r = RunTool(kTool, args);
        ASSERT_EQ(r.status, c.status) << r.err;
        if (c.status != 0) {
            EXPECT_FALSE(std::filesystem::exists(out));
            continue;
        }
        const std::string text = vltest::ReadFile(out);
        EXPECT_EQ(SubsetCodes(text, "ASC12"), c.asc12);
        EXPECT_EQ(SubsetCodes(text, "ASC16"), c.asc16);
        EXPECT_EQ(SubsetCodes(text, "HZK12"), c.hzk12);
        EXPECT_EQ(SubsetCodes(text, "HZK16"), c.hzk16);
    }
}

}  // namespace

// subset.cpp - `vlkit-fontgen subset`: writes the C++ tables of the ROM font
// layer from the four font files, holding every glyph or only the
// characters that a program's sources (and an optional character file) use.
#include "subset.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "VL_HOSTFILE.h"

namespace vlfontgen {

namespace fs = std::filesystem;

namespace {

const char kProgram[] = "vlkit-fontgen subset";

bool IsValidUtf8WithMultibyte(const std::string &s) {
    bool multi = false;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) n = 1;
        else if (c >= 0xE0 && c <= 0xEF) n = 2;
        else if (c >= 0xF0 && c <= 0xF4) n = 3;
        else return false;
        for (size_t k = 1; k <= n; ++k) {
            if (i + k >= s.size()) return false;
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
        }
        multi = true;
        i += n + 1;
    }
    return multi;
}

// UTF-8 to GB2312 bytes; characters GB2312 lacks are dropped (they have no
// glyph in any font file either).
std::string Utf8ToGb2312(const std::string &s) {
    iconv_t cd = iconv_open("GB2312", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return s;
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        // One character at a time, so one that cannot be converted is
        // skipped without losing the rest.
        size_t n = 1;
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0xF0) n = 4;
        else if (c >= 0xE0) n = 3;
        else if (c >= 0xC0) n = 2;
        if (i + n > s.size()) n = s.size() - i;
        char in[4];
        std::memcpy(in, s.data() + i, n);
        char buf[8];
        char *pin = in;
        size_t inLeft = n;
        char *pout = buf;
        size_t outLeft = sizeof buf;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &pin, &inLeft, &pout, &outLeft) != static_cast<size_t>(-1)) {
            out.append(buf, sizeof buf - outLeft);
        }
        i += n;
    }
    iconv_close(cd);
    return out;
}

// Plain (not escaped) bytes of a text: GB2312 as they are, or UTF-8
// converted to GB2312.
std::string PlainToGb2312(const std::string &plain) {
    return IsValidUtf8WithMultibyte(plain) ? Utf8ToGb2312(plain) : plain;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendUtf8(uint32_t cp, std::string *out) {
    if (cp < 0x80) {
        out->push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// One literal's body (between the quotes) decoded to the bytes the program
// holds. Runs of plain bytes are converted as a whole; escaped bytes are
// taken as they are.
std::string DecodeLiteral(const std::string &body) {
    std::string out;
    std::string plain;
    auto flush = [&] {
        out += PlainToGb2312(plain);
        plain.clear();
    };
    for (size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c != '\\' || i + 1 >= body.size()) {
            plain.push_back(c);
            continue;
        }
        flush();
        const char e = body[++i];
        switch (e) {
            case 'n': out.push_back('\n'); break;
            case 't': out.push_back('\t'); break;
            case 'r': out.push_back('\r'); break;
            case 'a': out.push_back('\a'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'v': out.push_back('\v'); break;
            case 'x': {
                unsigned v = 0;
                size_t k = i + 1;
                while (k < body.size() && HexValue(body[k]) >= 0) v = (v << 4) | static_cast<unsigned>(HexValue(body[k++]));
                out.push_back(static_cast<char>(v & 0xFF));
                i = k - 1;
                break;
            }
            case 'u':
            case 'U': {
                const size_t digits = e == 'u' ? 4 : 8;
                uint32_t cp = 0;
                size_t k = i + 1;
                for (; k < body.size() && k < i + 1 + digits && HexValue(body[k]) >= 0; ++k) {
                    cp = (cp << 4) | static_cast<uint32_t>(HexValue(body[k]));
                }
                std::string utf8;
                AppendUtf8(cp, &utf8);
                out += Utf8ToGb2312(utf8);
                i = k - 1;
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    unsigned v = 0;
                    size_t k = i;
                    for (int d = 0; d < 3 && k < body.size() && body[k] >= '0' && body[k] <= '7'; ++d) {
                        v = v * 8 + static_cast<unsigned>(body[k++] - '0');
                    }
                    out.push_back(static_cast<char>(v & 0xFF));
                    i = k - 1;
                } else {
                    out.push_back(e);  // \\ \" \' \? and anything unknown
                }
        }
    }
    flush();
    return out;
}

bool ReadFile(const std::string &path, std::string *out, std::string *error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        *error = "cannot read '" + path + "': not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot open '" + path + "': " + std::strerror(errno);
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        *error = "cannot read '" + path + "'";
        return false;
    }
    *out = ss.str();
    return true;
}

struct Font {
    const char *name;
    bool doubleByte;
    int glyphBytes;
    int firstCode;  // single-byte fonts: the file's first code
    int lastCode;
};

const Font kFonts[] = {
    {"ASC12", false, 12, 0x20, 0x7E},
    {"ASC16", false, 16, 0x00, 0xFF},
    {"HZK12", true, 24, 0, 0},
    {"HZK16", true, 32, 0, 0},
};

// The glyph of one code from a font file's bytes (missing bytes of a short
// file are zero, as the file layer reads them).
std::vector<uint8_t> GlyphOf(const Font &font, const std::string &file, unsigned code) {
    size_t index;
    if (font.doubleByte) {
        index = static_cast<size_t>((code >> 8) - 0xA1) * 94 + ((code & 0xFF) - 0xA1);
    } else {
        index = code - static_cast<unsigned>(font.firstCode);
    }
    std::vector<uint8_t> glyph(static_cast<size_t>(font.glyphBytes), 0);
    const size_t offset = index * static_cast<size_t>(font.glyphBytes);
    for (size_t i = 0; i < glyph.size() && offset + i < file.size(); ++i) {
        glyph[i] = static_cast<uint8_t>(file[offset + i]);
    }
    return glyph;
}

bool IsBlank(const std::vector<uint8_t> &glyph) {
    for (uint8_t b : glyph) {
        if (b != 0) return false;
    }
    return true;
}

bool ValidPair(unsigned code) {
    const unsigned b1 = code >> 8;
    const unsigned b2 = code & 0xFF;
    return b1 >= 0xA1 && b1 <= 0xF7 && b2 >= 0xA1 && b2 <= 0xFE;
}

void EmitArray(std::ostream &os, const char *type, const std::string &name, const std::vector<uint8_t> &bytes) {
    os << "const " << type << " " << name << "[] VL_ROM_ATTR = {";
    if (bytes.empty()) {
        os << "0};\n";
        return;
    }
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % 16 == 0) os << "\n   ";
        char buf[8];
        std::snprintf(buf, sizeof buf, " 0x%02X,", bytes[i]);
        os << buf;
    }
    os << "\n};\n";
}

void Usage(FILE *to) {
    std::fprintf(to,
                 "Usage: vlkit-fontgen subset [OPTION]... -o FILE.cpp\n"
                 "Writes the glyph tables of VLKIT's ROM font layer as C++ source, from the\n"
                 "font files ASC12, ASC16, HZK12 and HZK16.\n"
                 "\n"
                 "  --font-dir DIR   where the four font files are (default FNT)\n"
                 "  --all            every glyph of the four files\n"
                 "  --scan FILE      the characters in FILE's string literals (C/C++ source;\n"
                 "                   hex and octal escapes, plain GB2312 or UTF-8 bytes);\n"
                 "                   may be given many times\n"
                 "  --chars FILE     the characters of a plain text file (GB2312 or UTF-8)\n"
                 "  --printable      every printable ASCII character (20h to 7Eh), for\n"
                 "                   programs whose users type text\n"
                 "  --sizes LIST     the font sizes to hold glyphs for: 12, 16 or 12,16\n"
                 "                   (default both); 'used' takes the sizes the scanned\n"
                 "                   sources name (VL_FONTSIZE_12, VL_FONTSIZE_16)\n"
                 "  -o, --output F   the C++ file to write (replaced whole, never half-written)\n"
                 "  -q, --quiet      print nothing on success\n"
                 "\n"
                 "A character goes into every chosen size of its kind; the tables of a size\n"
                 "left out are empty. Blank glyphs are left out:\n"
                 "the ROM layer reads a character it does not hold as a blank glyph, as the\n"
                 "file layer reads an empty cell. Prints what it included.\n");
}

int UsageError(const std::string &message) {
    std::fprintf(stderr, "%s: %s\nTry 'vlkit-fontgen subset --help'.\n", kProgram, message.c_str());
    return 2;
}

}  // namespace

void AddTextBytes(const std::string &bytes, CharSet *out) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        const uint8_t b = static_cast<uint8_t>(bytes[i]);
        if (b == 0) return;
        if (b >= 0x80 && i + 1 < bytes.size() && bytes[i + 1] != 0) {
            out->pairs.insert(static_cast<uint16_t>((b << 8) | static_cast<uint8_t>(bytes[i + 1])));
            ++i;
        } else {
            out->singles.insert(b);
        }
    }
}

void AddCharsText(const std::string &text, CharSet *out) {
    std::string converted = PlainToGb2312(text);
    // Line ends separate characters in a list; they are not characters.
    std::string kept;
    for (char c : converted) {
        if (c != '\n' && c != '\r') kept.push_back(c);
    }
    AddTextBytes(kept, out);
}

bool ScanSource(const std::string &text, CharSet *out, std::string *error) {
    std::string joined;  // adjacent literals, joined as the compiler joins them
    bool inJoin = false;
    int line = 1;
    size_t i = 0;
    const size_t n = text.size();
    auto endJoin = [&] {
        if (inJoin) AddTextBytes(joined, out);
        joined.clear();
        inJoin = false;
    };
    bool lineStart = true;
    while (i < n) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = true;
            ++i;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++i;
            continue;
        }
        if (lineStart && c == '#') {
            // A preprocessor line: only #include's file name is no text.
            size_t e = text.find('\n', i);
            if (e == std::string::npos) e = n;
            const std::string directive = text.substr(i, e - i);
            if (directive.find("include") != std::string::npos) {
                endJoin();
                i = e;
                continue;
            }
        }
        lineStart = false;
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i < n && text[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            const size_t e = text.find("*/", i + 2);
            for (size_t k = i; k < (e == std::string::npos ? n : e); ++k) {
                if (text[k] == '\n') ++line;
            }
            i = e == std::string::npos ? n : e + 2;
            continue;
        }
        // An identifier, or a literal's prefix: u8 keeps narrow bytes; L, u
        // and U make wide strings, which are no toolkit text; R makes it raw.
        size_t q = i;
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            while (q < n && (std::isalnum(static_cast<unsigned char>(text[q])) || text[q] == '_')) ++q;
            const std::string word = text.substr(i, q - i);
            if (word == "VL_FONTSIZE_12") out->sizes.insert(12);
            if (word == "VL_FONTSIZE_16") out->sizes.insert(16);
            static const char *const kPrefixes[] = {"u8", "L", "u", "U", "R", "u8R", "LR", "uR", "UR"};
            bool prefix = false;
            for (const char *p : kPrefixes) prefix = prefix || word == p;
            if (!prefix || q >= n || text[q] != '"') {
                endJoin();
                i = q;
                continue;
            }
        }
        const std::string prefixWord = text.substr(i, q - i);
        const bool raw = !prefixWord.empty() && prefixWord.back() == 'R';
        const bool wide = !prefixWord.empty() && prefixWord.rfind("u8", 0) != 0 && prefixWord != "R";
        if (q < n && text[q] == '"') {
            const int startLine = line;
            std::string body;
            size_t k = q + 1;
            if (raw) {
                const size_t paren = text.find('(', k);
                if (paren == std::string::npos) {
                    *error = "line " + std::to_string(startLine) + ": unterminated raw string literal";
                    return false;
                }
                const std::string close = ")" + text.substr(k, paren - k) + "\"";
                const size_t e = text.find(close, paren + 1);
                if (e == std::string::npos) {
                    *error = "line " + std::to_string(startLine) + ": unterminated raw string literal";
                    return false;
                }
                body = text.substr(paren + 1, e - paren - 1);
                for (char b : body) {
                    if (b == '\n') ++line;
                }
                k = e + close.size();
                if (!wide) {
                    if (!inJoin) joined.clear();
                    joined += PlainToGb2312(body);
                    inJoin = true;
                }
            } else {
                while (k < n && text[k] != '"') {
                    if (text[k] == '\\' && k + 1 < n) ++k;
                    if (text[k] == '\n') {
                        *error = "line " + std::to_string(startLine) + ": unterminated string literal";
                        return false;
                    }
                    ++k;
                }
                if (k >= n) {
                    *error = "line " + std::to_string(startLine) + ": unterminated string literal";
                    return false;
                }
                body = text.substr(q + 1, k - q - 1);
                ++k;
                if (!wide) {
                    if (!inJoin) joined.clear();
                    joined += DecodeLiteral(body);
                    inJoin = true;
                }
            }
            i = k;
            continue;
        }
        if (c == '\'') {
            // A character literal: skipped whole (it may hold a quote).
            size_t k = i + 1;
            while (k < n && text[k] != '\'' && text[k] != '\n') {
                if (text[k] == '\\' && k + 1 < n) ++k;
                ++k;
            }
            i = k < n ? k + 1 : n;
            endJoin();
            continue;
        }
        endJoin();
        ++i;
    }
    endJoin();
    return true;
}

bool ParseSizes(const std::string &value, std::set<int> *sizes, std::string *error) {
    if (value == "used") {
        if (sizes->empty()) {
            *error = "--sizes used: the scanned sources name no font size (VL_FONTSIZE_12, VL_FONTSIZE_16)";
            return false;
        }
        return true;
    }
    std::set<int> chosen;
    std::stringstream list(value);
    std::string item;
    while (std::getline(list, item, ',')) {
        if (item != "12" && item != "16") {
            *error = "--sizes '" + value + "': sizes are 12 and 16, or 'used'";
            return false;
        }
        chosen.insert(std::stoi(item));
    }
    if (chosen.empty()) {
        *error = "--sizes '" + value + "': sizes are 12 and 16, or 'used'";
        return false;
    }
    *sizes = chosen;
    return true;
}

std::vector<uint8_t> WalkTable(const std::vector<std::vector<uint8_t>> &glyphs) {
    std::vector<uint8_t> table;
    unsigned code = 0;  // the code the reader is at
    // Gaps of at most 255 codes each, from the reader's code to `to`.
    auto skipTo = [&](unsigned to) {
        while (code < to) {
            const unsigned n = std::min(255u, to - code);
            table.insert(table.end(), {0, 0, static_cast<uint8_t>(n)});
            code += n;
        }
    };
    for (unsigned c = 0; c < glyphs.size() && c < 256; ++c) {
        const std::vector<uint8_t> &glyph = glyphs[c];
        if (IsBlank(glyph)) continue;
        skipTo(c);
        // Rows past the last inked one are left to the reader's clearing.
        size_t inked = std::min<size_t>(glyph.size(), 16);
        while (glyph[inked - 1] == 0) --inked;
        unsigned mask = 0;
        std::vector<uint8_t> rows;
        uint8_t above = 0;
        for (size_t r = 0; r < inked; ++r) {
            if (glyph[r] != above || r + 1 == inked) {
                mask |= 1u << r;
                rows.push_back(glyph[r]);
            }
            above = glyph[r];
        }
        table.push_back(static_cast<uint8_t>(mask & 0xFF));
        table.push_back(static_cast<uint8_t>(mask >> 8));
        table.insert(table.end(), rows.begin(), rows.end());
        code = c + 1;
    }
    // The last gap takes the reader past every code, FFh included.
    skipTo(256);
    return table;
}

std::vector<uint8_t> SyncTable(const std::vector<uint8_t> &walk) {
    // Each entry's offset and first code, and the last code with a glyph.
    std::vector<std::pair<unsigned, unsigned>> entries;
    int last = -1;
    unsigned code = 0;
    for (size_t at = 0; at + 1 < walk.size() && code < 256;) {
        entries.push_back({static_cast<unsigned>(at), code});
        const unsigned mask = walk[at] | (walk[at + 1] << 8);
        at += 2;
        if (mask == 0) {
            code += at < walk.size() ? walk[at] : 256;
            ++at;
        } else {
            for (unsigned m = mask; m != 0; m &= m - 1) ++at;
            last = static_cast<int>(code);
            ++code;
        }
    }
    const unsigned groups = last < 0 ? 0 : static_cast<unsigned>(last) / 16 + 1;
    std::vector<uint8_t> sync{static_cast<uint8_t>(groups)};
    for (unsigned k = 0; k < groups; ++k) {
        // The last entry that starts at or before the group's first code.
        std::pair<unsigned, unsigned> from = entries.front();
        for (const auto &e : entries) {
            if (e.second <= 16 * k) from = e;
        }
        sync.insert(sync.end(), {static_cast<uint8_t>(from.first & 0xFF), static_cast<uint8_t>(from.first >> 8),
                                 static_cast<uint8_t>(from.second)});
    }
    return sync;
}

int SubsetMain(int argc, char **argv) {
    std::string fontDir = "FNT";
    std::string output;
    std::vector<std::string> scans;
    std::vector<std::string> charFiles;
    bool all = false;
    bool printable = false;
    bool quiet = false;
    std::string sizesValue;
    for (int a = 1; a < argc; ++a) {
        const std::string opt = argv[a];
        auto value = [&](std::string *v) {
            if (a + 1 >= argc) return false;
            *v = argv[++a];
            return !v->empty();
        };
        std::string v;
        if (opt == "-h" || opt == "--help") {
            Usage(stdout);
            return 0;
        } else if (opt == "--all") {
            all = true;
        } else if (opt == "--printable") {
            printable = true;
        } else if (opt == "-q" || opt == "--quiet") {
            quiet = true;
        } else if (opt == "--font-dir") {
            if (!value(&fontDir)) return UsageError("option --font-dir needs a directory");
        } else if (opt == "-o" || opt == "--output") {
            if (!value(&output)) return UsageError("option " + opt + " needs a file name");
        } else if (opt == "--scan") {
            if (!value(&v)) return UsageError("option --scan needs a source file");
            scans.push_back(v);
        } else if (opt == "--sizes") {
            if (!value(&sizesValue)) return UsageError("option --sizes needs a list of sizes");
        } else if (opt == "--chars") {
            if (!value(&v)) return UsageError("option --chars needs a text file");
            charFiles.push_back(v);
        } else {
            return UsageError("unknown option '" + opt + "'");
        }
    }
    if (output.empty()) return UsageError("no output file (-o FILE.cpp)");
    if (!all && scans.empty() && charFiles.empty() && !printable) {
        return UsageError("nothing to include: give --all, --scan, --chars or --printable");
    }

    CharSet chars;
    std::string error;
    for (const std::string &path : scans) {
        std::string text;
        if (!ReadFile(path, &text, &error) || !ScanSource(text, &chars, &error)) {
            std::fprintf(stderr, "%s: %s: %s\n", kProgram, path.c_str(), error.c_str());
            return 1;
        }
    }
    for (const std::string &path : charFiles) {
        std::string text;
        if (!ReadFile(path, &text, &error)) {
            std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
            return 1;
        }
        AddCharsText(text, &chars);
    }
    if (printable) {
        for (unsigned c = 0x20; c <= 0x7E; ++c) chars.singles.insert(static_cast<uint8_t>(c));
    }
    std::set<int> sizes = {12, 16};
    if (!sizesValue.empty()) {
        sizes = chars.sizes;
        if (!ParseSizes(sizesValue, &sizes, &error)) return UsageError(error);
    }

    std::ostringstream src;
    src << "// Glyph tables of the ROM font layer, written by vlkit-fontgen subset from\n"
        << "// the font files in " << fontDir << " (" << (all ? "every glyph" : "the characters a program uses")
        << "). Do not edit.\n"
        << "#include \"VL_FNTROM.h\"\n\n";
    size_t totalBytes = 0;
    std::string report;
    for (const Font &font : kFonts) {
        std::string file;
        if (!ReadFile((fs::path(fontDir) / font.name).string(), &file, &error)) {
            std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
            return 1;
        }
        std::vector<unsigned> codes;
        const int size = font.glyphBytes == 12 || font.glyphBytes == 24 ? 12 : 16;
        if (sizes.count(size) == 0) {
            // A size the program does not use: empty tables.
        } else if (font.doubleByte) {
            if (all) {
                for (unsigned b1 = 0xA1; b1 <= 0xF7; ++b1) {
                    for (unsigned b2 = 0xA1; b2 <= 0xFE; ++b2) codes.push_back((b1 << 8) | b2);
                }
            } else {
                for (uint16_t p : chars.pairs) {
                    if (ValidPair(p)) codes.push_back(p);
                }
            }
        } else {
            for (int c = font.firstCode; c <= font.lastCode; ++c) {
                if (all || chars.singles.count(static_cast<uint8_t>(c)) != 0) codes.push_back(static_cast<unsigned>(c));
            }
        }
        const std::string name = font.name;
        size_t held = 0;
        size_t bytes = 0;
        if (font.doubleByte) {
            std::vector<uint8_t> codeBytes;
            std::vector<uint8_t> glyphBytes;
            for (unsigned code : codes) {
                const std::vector<uint8_t> glyph = GlyphOf(font, file, code);
                if (IsBlank(glyph)) continue;
                codeBytes.push_back(static_cast<uint8_t>(code >> 8));
                codeBytes.push_back(static_cast<uint8_t>(code & 0xFF));
                glyphBytes.insert(glyphBytes.end(), glyph.begin(), glyph.end());
                ++held;
            }
            bytes = 2 + codeBytes.size() + glyphBytes.size();
            src << "// " << name << ": " << held << " glyphs, " << bytes << " bytes\n";
            src << "const UINT8 VL_Rom" << name << "Count[2] VL_ROM_ATTR = {" << (held & 0xFF) << ", " << (held >> 8)
                << "};\n";
            EmitArray(src, "UINT8", "VL_Rom" + name + "Codes", codeBytes);
            EmitArray(src, "VL_FONTBUFBYTE", "VL_Rom" + name + "Glyphs", glyphBytes);
        } else {
            std::vector<std::vector<uint8_t>> glyphs(256);
            for (unsigned code : codes) {
                std::vector<uint8_t> glyph = GlyphOf(font, file, code);
                if (IsBlank(glyph)) continue;
                glyphs[code] = glyph;
                ++held;
            }
            const std::vector<uint8_t> table = WalkTable(glyphs);
            const std::vector<uint8_t> sync = SyncTable(table);
            bytes = table.size() + sync.size();
            src << "// " << name << ": " << held << " glyphs, " << bytes << " bytes\n";
            EmitArray(src, "UINT8", "VL_Rom" + name + "Glyphs", table);
            EmitArray(src, "UINT8", "VL_Rom" + name + "Sync", sync);
        }
        totalBytes += bytes;
        src << "\n";
        report += name + ": " + std::to_string(held) + " glyphs, " + std::to_string(bytes) + " bytes\n";
    }
    const fs::path out(output);
    const fs::path dir = out.has_parent_path() ? out.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(dir, ec);
    const std::string text = src.str();
    if (!vlhost::WriteFileAtomic((dir / out.filename()).string(), text.data(), text.size(), &error)) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return 1;
    }
    if (!quiet) {
        std::printf("%s", report.c_str());
        std::printf("total: %zu bytes of tables in %s\n", totalBytes, output.c_str());
    }
    return 0;
}

}  // namespace vlfontgen

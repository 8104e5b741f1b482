// fuzz_hex.cpp - vlkit-fontgen's .hex parser on any bytes: a text is
// refused with its file and a line inside the text, or every glyph it keeps
// comes from a line whose code is hexadecimal digits only, at most U+10FFFF,
// with 32 or 64 digits of bits that decode to the same ink from the bits'
// own digits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "fuzzcheck.h"
#include "hexfont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    long lines = 1;
    for (char c : text) lines += c == '\n';
    std::map<uint32_t, std::string> glyphs;
    std::string error;
    if (!vlfontgen::ParseHexFont(text, "f.hex", &glyphs, &error)) {
        if (error == "font 'f.hex' holds no glyphs") return 0;
        FUZZ_CHECK(error.compare(0, 17, "font 'f.hex' line") == 0, "%s", error.c_str());
        const long line = std::strtol(error.c_str() + 17, nullptr, 10);
        FUZZ_CHECK(line >= 1 && line <= lines, "error line %ld outside 1..%ld", line, lines);
        return 0;
    }
    // Every line, read again: the last one of each code is the one kept.
    std::map<uint32_t, std::string> want;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const size_t colon = line.find(':');
        FUZZ_CHECK(colon != std::string::npos && colon > 0, "accepted a line without a code");
        uint64_t code = 0;
        for (size_t i = 0; i < colon; ++i) {
            const char c = line[i];
            const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
            FUZZ_CHECK(hex, "accepted a code with '%c'", c);
            code = code * 16 + static_cast<uint64_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
            FUZZ_CHECK(code <= 0x10FFFF, "accepted a code above U+10FFFF");
        }
        want[static_cast<uint32_t>(code)] = line.substr(colon + 1);
    }
    FUZZ_CHECK(glyphs == want, "%zu glyphs kept, %zu in the text", glyphs.size(), want.size());
    for (const auto &g : glyphs) {
        int width = 0;
        std::vector<uint8_t> ink;
        vlfontgen::HexGlyphInk(g.second, &width, &ink);
        FUZZ_CHECK(width * 4 == static_cast<int>(g.second.size()), "%d columns from %zu digits", width,
                   g.second.size());
        FUZZ_CHECK(ink.size() == static_cast<size_t>(width) * 16, "ink of %zu cells", ink.size());
        const int perRow = width / 4;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < width; ++x) {
                const char c = g.second[static_cast<size_t>(y * perRow + x / 4)];
                const int v = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
                FUZZ_CHECK(ink[static_cast<size_t>(y * width + x)] == ((v >> (3 - x % 4)) & 1), "ink at (%d,%d)", x, y);
            }
        }
    }
    return 0;
}

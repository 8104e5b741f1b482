// fuzz_scan.cpp - `vlkit-fontgen subset --scan`'s reader of C/C++ sources
// on any bytes, two ways. First byte even: the rest is a source text; it is
// read or refused with a line number, never crashes. Odd: the rest is the
// bytes a program holds, written as a source with one string literal split
// into adjacent pieces, every byte spelled by an escape chosen from the
// input (octal, \x, \" \\ \n ..., or plain ASCII where that is unambiguous);
// the characters found must be exactly those of the bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzzcheck.h"
#include "subset.h"

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// One byte spelled inside a literal. `after` is what the previous spelling
// leaves open (an \x escape swallows any hex digit after it, a short octal
// escape any octal digit).
std::string Spell(uint8_t b, uint8_t how, char *after) {
    static const char kSimple[][3] = {"\\n", "\\t", "\\r", "\\a", "\\b", "\\f", "\\v"};
    static const char kSimpleBytes[] = "\n\t\r\a\b\f\v";
    for (int i = 0; i < 7; ++i) {
        if (b == static_cast<uint8_t>(kSimpleBytes[i]) && how % 2 == 0) {
            *after = 0;
            return kSimple[i];
        }
    }
    if (b == '"' || b == '\\' || b == '\'' || b == '?') {
        *after = 0;
        return std::string("\\") + static_cast<char>(b);
    }
    const bool plainOk = b >= 0x20 && b < 0x7F && !(*after == 'x' && IsHexDigit(static_cast<char>(b))) &&
                         !(*after == 'o' && b >= '0' && b <= '7');
    if (plainOk && how % 3 == 0) {
        *after = 0;
        return std::string(1, static_cast<char>(b));
    }
    char buf[8];
    if (how % 5 < 2) {
        std::snprintf(buf, sizeof buf, "\\x%X", b);
        *after = 'x';
    } else if (how % 5 == 2 && b < 8) {
        std::snprintf(buf, sizeof buf, "\\%o", b);
        *after = 'o';
    } else {
        std::snprintf(buf, sizeof buf, "\\%03o", b);
        *after = 0;
    }
    return buf;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t mode = in.u8();
    vlfontgen::CharSet found;
    std::string error;
    if (mode % 2 == 0) {
        const std::string text = in.rest();
        long lines = 1;
        for (char c : text) lines += c == '\n';
        if (!vlfontgen::ScanSource(text, &found, &error)) {
            FUZZ_CHECK(error.compare(0, 5, "line ") == 0, "%s", error.c_str());
            const long line = std::strtol(error.c_str() + 5, nullptr, 10);
            FUZZ_CHECK(line >= 1 && line <= lines, "error line %ld outside 1..%ld", line, lines);
        }
        return 0;
    }
    // Pairs of (byte, how to spell it); a `how` of 0xFF closes the piece.
    std::string bytes;
    std::string source = "const char *s = \"";
    char after = 0;
    while (in.left() >= 2) {
        const uint8_t b = in.u8();
        const uint8_t how = in.u8();
        if (how == 0xFF) {
            source += "\"\n  \"";
            after = 0;
        }
        bytes.push_back(static_cast<char>(b));
        source += Spell(b, how, &after);
    }
    source += "\";\n";
    FUZZ_CHECK(vlfontgen::ScanSource(source, &found, &error), "%s in %s", error.c_str(), source.c_str());
    vlfontgen::CharSet want;
    vlfontgen::AddTextBytes(bytes, &want);
    FUZZ_CHECK(found.singles == want.singles && found.pairs == want.pairs,
               "%zu+%zu characters found, %zu+%zu held, in %s", found.singles.size(), found.pairs.size(),
               want.singles.size(), want.pairs.size(), source.c_str());
    return 0;
}

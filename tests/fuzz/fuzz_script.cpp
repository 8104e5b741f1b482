// fuzz_script.cpp - the input-script parser on any bytes: it never crashes,
// every error names the file and a line inside the text and stays short,
// the line-by-line parser agrees with the whole-text one, and every item
// lies on a line of the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "VL_HOSTSCRIPT.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    long lines = 1;
    for (char c : text) lines += c == '\n';

    vlhost::Script script;
    std::string error;
    const bool ok = vlhost::ParseScript("fuzz.vls", text, &script, &error);
    if (!ok) {
        FUZZ_CHECK(error.compare(0, 9, "fuzz.vls:") == 0, "error without the file: %.100s", error.c_str());
        const long line = std::strtol(error.c_str() + 9, nullptr, 10);
        FUZZ_CHECK(line >= 1 && line <= lines, "error line %ld outside 1..%ld", line, lines);
        FUZZ_CHECK(error.size() < 256, "error of %zu bytes", error.size());
        FUZZ_CHECK(script.items.empty(), "items kept from a bad script");
    } else {
        long last = 0;
        for (const vlhost::ScriptItem &item : script.items) {
            FUZZ_CHECK(item.line >= last && item.line <= lines, "item line %ld", item.line);
            last = item.line;
            if (item.kind == vlhost::ItemKind::Text) {
                FUZZ_CHECK(!item.text.empty(), "empty typed text");
                for (char c : item.text) FUZZ_CHECK(c >= 0x20 && c < 0x7F, "typed byte %02x", c & 0xFF);
            }
            if (item.kind == vlhost::ItemKind::Wait) FUZZ_CHECK(item.ms <= 3600000u, "wait %u", item.ms);
        }
    }

    // Line by line, the same verdict on the same line.
    vlhost::ScriptParser parser("fuzz.vls");
    std::vector<vlhost::ScriptItem> items;
    std::string lineError;
    bool lineOk = true;
    size_t pos = 0;
    for (;;) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        if (!parser.ParseLine(text.substr(pos, nl - pos), &items, &lineError)) {
            lineOk = false;
            break;
        }
        if (nl >= text.size()) break;
        pos = nl + 1;
    }
    FUZZ_CHECK(lineOk == ok, "line parser says %d, whole text %d", lineOk, ok);
    if (!ok) FUZZ_CHECK(lineError == error, "errors differ: %.80s / %.80s", lineError.c_str(), error.c_str());
    if (ok) FUZZ_CHECK(items.size() == script.items.size(), "item counts differ");
    return 0;
}

// fuzz_qmp.cpp - cortexmboard's reader of QEMU's machine protocol on any
// bytes: cut into chunks as a socket might deliver them, the lines come out
// the same as from the whole text split at '\n', none too long; every
// line's kind is the same however often it is asked; and an event whose data
// holds any string (quoted from the input) stays an event.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzzcheck.h"
#include "qmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t chunkSeed = in.u8();
    const std::string text = in.rest();
    if (text.size() > cortexmboard::kMaxQmpLine) return 0;  // may hold a line the reader refuses

    std::vector<std::string> want;
    size_t start = 0;
    for (size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', start)) {
        std::string line = text.substr(start, nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        want.push_back(line);
        start = nl + 1;
    }

    cortexmboard::QmpReader reader;
    std::vector<std::string> got;
    size_t pos = 0;
    size_t step = 1;
    while (pos < text.size()) {
        step = (step * 7 + chunkSeed) % 61 + 1;
        const size_t n = step < text.size() - pos ? step : text.size() - pos;
        FUZZ_CHECK(reader.Feed(text.data() + pos, n), "a line under %zu bytes refused", text.size());
        pos += n;
        std::string line;
        while (reader.NextLine(&line)) got.push_back(line);
    }
    FUZZ_CHECK(got == want, "%zu lines read, %zu in the text", got.size(), want.size());

    for (const std::string &line : got) {
        const cortexmboard::QmpKind kind = cortexmboard::ClassifyQmpLine(line);
        FUZZ_CHECK(kind == cortexmboard::ClassifyQmpLine(line), "kind changed");
        if (kind == cortexmboard::QmpKind::Return) FUZZ_CHECK(line.find("\"return\"") != std::string::npos, "return?");
        if (kind == cortexmboard::QmpKind::Error) FUZZ_CHECK(line.find("\"error\"") != std::string::npos, "error?");
        // The same text as a string inside an event's data.
        std::string quoted = "\"";
        for (char c : line) {
            if (c == '"' || c == '\\') quoted += '\\';
            quoted += c;
        }
        quoted += '"';
        const std::string event = "{\"event\": \"X\", \"data\": {\"return\": " + quoted + "}}";
        FUZZ_CHECK(cortexmboard::ClassifyQmpLine(event) == cortexmboard::QmpKind::Event,
                   "event taken for another kind");
        const std::string answer = "{\"id\": [" + quoted + ", {\"error\": 1}], \"return\": {}}";
        FUZZ_CHECK(cortexmboard::ClassifyQmpLine(answer) == cortexmboard::QmpKind::Return,
                   "answer taken for another kind");
    }
    return 0;
}

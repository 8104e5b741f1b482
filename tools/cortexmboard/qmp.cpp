// qmp.cpp - QMP lines and their kinds.
#include "qmp.h"

#include <cstring>

namespace cortexmboard {

bool QmpReader::Feed(const char *data, size_t size) {
    // Drop the lines already taken before the buffer grows, so that a long
    // session keeps only what is pending.
    if (start_ > 0) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    const size_t lastNl = buffer_.rfind('\n');
    // The length of the line still open, through the new bytes.
    size_t run = lastNl == std::string::npos ? buffer_.size() : buffer_.size() - lastNl - 1;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            run = 0;
        } else if (++run > kMaxQmpLine) {
            return false;
        }
    }
    buffer_.append(data, size);
    return true;
}

bool QmpReader::NextLine(std::string *line) {
    const size_t nl = buffer_.find('\n', start_);
    if (nl == std::string::npos) return false;
    size_t end = nl;
    if (end > start_ && buffer_[end - 1] == '\r') --end;
    line->assign(buffer_, start_, end - start_);
    start_ = nl + 1;
    return true;
}

namespace {

bool Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Moves *i past a JSON string that starts at *i (the opening quote); false
// if it does not end on this line. *text gets its raw contents (escapes
// left as they are: the keys compared with are plain).
bool SkipString(const std::string &s, size_t *i, std::string *text) {
    size_t j = *i + 1;
    while (j < s.size() && s[j] != '"') j += s[j] == '\\' ? 2 : 1;
    if (j >= s.size()) return false;
    if (text != nullptr) text->assign(s, *i + 1, j - *i - 1);
    *i = j + 1;
    return true;
}

// Moves *i past one value of any kind: nested objects and arrays by their
// depth (strings inside them skipped whole, so a quoted bracket does not
// count), anything else up to the next ',' or '}' of this level.
bool SkipValue(const std::string &s, size_t *i) {
    if (*i >= s.size()) return false;
    if (s[*i] == '"') return SkipString(s, i, nullptr);
    if (s[*i] != '{' && s[*i] != '[') {
        while (*i < s.size() && s[*i] != ',' && s[*i] != '}') ++*i;
        return *i < s.size();
    }
    size_t depth = 0;
    while (*i < s.size()) {
        const char c = s[*i];
        if (c == '"') {
            if (!SkipString(s, i, nullptr)) return false;
            continue;
        }
        if (c == '{' || c == '[') ++depth;
        if (c == '}' || c == ']') {
            if (--depth == 0) {
                ++*i;
                return true;
            }
        }
        ++*i;
    }
    return false;
}

}  // namespace

QmpKind ClassifyQmpLine(const std::string &line) {
    size_t i = 0;
    while (i < line.size() && Space(line[i])) ++i;
    if (i >= line.size() || line[i] != '{') return QmpKind::Other;
    ++i;
    std::string key;
    for (;;) {
        while (i < line.size() && Space(line[i])) ++i;
        if (i >= line.size() || line[i] != '"' || !SkipString(line, &i, &key)) return QmpKind::Other;
        if (key == "return") return QmpKind::Return;
        if (key == "error") return QmpKind::Error;
        if (key == "event") return QmpKind::Event;
        if (key == "QMP") return QmpKind::Greeting;
        while (i < line.size() && Space(line[i])) ++i;
        if (i >= line.size() || line[i] != ':') return QmpKind::Other;
        ++i;
        while (i < line.size() && Space(line[i])) ++i;
        if (!SkipValue(line, &i)) return QmpKind::Other;
        while (i < line.size() && Space(line[i])) ++i;
        if (i >= line.size() || line[i] != ',') return QmpKind::Other;  // '}': none of the four
        ++i;
    }
}

}  // namespace cortexmboard

// VL_HOSTSCRIPT.cpp - the input-script parser: one table of verbs over small
// argument parsers.
#include "VL_HOSTSCRIPT.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace vlhost {

namespace {

std::string Lower(std::string s) {
    for (char &c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

// What an error message quotes of a line: at most its first 60 characters,
// so that a line of megabytes gives a message of a line.
std::string Quote(const std::string &s) {
    constexpr size_t kMax = 60;
    return "'" + (s.size() > kMax ? s.substr(0, kMax) + "..." : s) + "'";
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string &s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::vector<std::string> Split(const std::string &s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsBlank(s[i])) ++i;
        const size_t b = i;
        while (i < s.size() && !IsBlank(s[i])) ++i;
        if (i > b) out.push_back(s.substr(b, i - b));
    }
    return out;
}

// What a verb's handler sees of its line.
struct Line {
    const std::string &verb;  // lower case
    std::string &rest;        // after the verb: up to a comment, or all of it for `type`
    const std::vector<std::string> &args;
    ScriptItem item;          // kind Key, line set
};

// Handlers append their items, or return the reason the line is bad.
using Handler = bool (*)(Line &l, std::vector<ScriptItem> *out, std::string *why);

std::string Arguments(size_t n) { return std::to_string(n) + (n == 1 ? " argument" : " arguments"); }

bool WantArgs(const Line &l, size_t n, std::string *why) {
    if (l.args.size() < n) {
        *why = "'" + l.verb + "' needs " + Arguments(n);
        return false;
    }
    if (l.args.size() > n) {
        *why = "'" + l.verb + "' takes " + Arguments(n);
        return false;
    }
    return true;
}

// Parses a number argument; `unit` (may be empty) is what it counts.
bool Number(const std::string &arg, long long lo, long long hi, const std::string &what, const char *unit,
            long long *out, std::string *why) {
    const NumberStatus status = ReadScriptNumber(arg, lo, hi, out);
    if (status == NumberStatus::Ok) return true;
    const std::string range = std::string(unit) + "from " + std::to_string(lo) + " to " + std::to_string(hi);
    *why = what + " " + Quote(arg) +
           (status == NumberStatus::OutOfRange ? " is out of range: " + range : " is not a number " + range);
    return false;
}

bool KeyLine(Line &l, std::vector<ScriptItem> *out, std::string *why) {
    if (!WantArgs(l, 1, why)) return false;
    const NamedKey *k = FindNamedKey(l.args[0]);
    if (k == nullptr) {
        *why = "unknown key name " + Quote(l.args[0]);
        return false;
    }
    l.item.key.charCode = k->charCode;
    l.item.key.scanCode = k->scanCode;
    out->push_back(std::move(l.item));
    return true;
}

bool TypeLine(Line &l, std::vector<ScriptItem> *out, std::string *why) {
    if (l.rest.empty()) {
        *why = "'type' needs the text to type";
        return false;
    }
    if (l.rest.find('\t') != std::string::npos) {
        *why = "'type' takes printable ASCII text only (a tab is not)";
        return false;
    }
    l.item.kind = ItemKind::Text;
    l.item.text = std::move(l.rest);
    out->push_back(std::move(l.item));
    return true;
}

bool KeystrokeLine(Line &l, std::vector<ScriptItem> *out, std::string *why) {
    long long cc = 0;
    long long sc = 0;
    if (!WantArgs(l, 2, why) || !Number(l.args[0], 0, 255, "character code", "", &cc, why) ||
        !Number(l.args[1], 0, 255, "scan code", "", &sc, why)) {
        return false;
    }
    l.item.key.charCode = static_cast<uint8_t>(cc);
    l.item.key.scanCode = static_cast<uint8_t>(sc);
    out->push_back(std::move(l.item));
    return true;
}

// move, press, release, click and pointer.
bool PointerLine(Line &l, std::vector<ScriptItem> *out, std::string *why) {
    const bool raw = l.verb == "pointer";
    long long x = 0;
    long long y = 0;
    long long mask = 0;
    if (!WantArgs(l, raw ? 3 : 2, why) || !Number(l.args[0], -32768, 32767, "x", "", &x, why) ||
        !Number(l.args[1], -32768, 32767, "y", "", &y, why) ||
        (raw && !Number(l.args[2], 0, 255, "button mask", "", &mask, why))) {
        return false;
    }
    ScriptItem &item = l.item;
    item.kind = ItemKind::Pointer;
    item.x = static_cast<int16_t>(x);
    item.y = static_cast<int16_t>(y);
    item.buttons = static_cast<uint8_t>(mask);
    if (raw) {
        item.op = PointerOp::Raw;
    } else if (l.verb == "move") {
        item.op = PointerOp::Keep;
    } else if (l.verb == "release") {
        item.op = PointerOp::Release;
    } else {
        item.op = PointerOp::Press;  // press, and the first half of click
    }
    out->push_back(item);
    if (l.verb == "click") {
        item.op = PointerOp::Release;
        out->push_back(item);
    }
    return true;
}

bool WaitLine(Line &l, std::vector<ScriptItem> *out, std::string *why) {
    long long ms = 0;
    if (!WantArgs(l, 1, why) || !Number(l.args[0], 0, kMaxScriptWaitMs, "wait", "of milliseconds ", &ms, why)) {
        return false;
    }
    l.item.kind = ItemKind::Wait;
    l.item.ms = static_cast<uint32_t>(ms);
    out->push_back(std::move(l.item));
    return true;
}

bool ScreenshotLine(Line &l, std::vector<ScriptItem> *out, std::string *why) {
    std::string path = Trim(l.rest);
    if (path.empty()) {
        *why = "'screenshot' needs a file path";
        return false;
    }
    l.item.kind = ItemKind::Screenshot;
    l.item.text = std::move(path);
    out->push_back(std::move(l.item));
    return true;
}

// `nopointer` is checked by the parser itself (it depends on the lines before).
bool NoPointerLine(Line &l, std::vector<ScriptItem> *, std::string *why) { return WantArgs(l, 0, why); }

struct Verb {
    const char *name;
    Handler handler;
    bool event;    // keystroke or pointer input
    bool pointer;  // pointer input
};

const Verb kVerbs[] = {
    {"key", KeyLine, true, false},         {"type", TypeLine, true, false},
    {"keystroke", KeystrokeLine, true, false}, {"move", PointerLine, true, true},
    {"press", PointerLine, true, true},    {"release", PointerLine, true, true},
    {"click", PointerLine, true, true},    {"pointer", PointerLine, true, true},
    {"wait", WaitLine, false, false},      {"screenshot", ScreenshotLine, false, false},
    {"nopointer", NoPointerLine, false, false},
};

}  // namespace

NumberStatus ReadScriptNumber(const std::string &s, long long lo, long long hi, long long *out) {
    size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        neg = s[i] == '-';
        ++i;
    }
    int base = 10;
    if (s.size() > i + 1 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= s.size()) return NumberStatus::NotANumber;
    // Leading zeros of any count are fine; the value saturates beyond 2^32,
    // far outside every range a script uses, while the digits are checked.
    constexpr long long kCap = 1LL << 32;
    long long v = 0;
    for (; i < s.size(); ++i) {
        int d;
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        } else {
            return NumberStatus::NotANumber;
        }
        v = v * base + d;
        if (v > kCap) v = kCap;
    }
    if (neg) v = -v;
    if (v < lo || v > hi) return NumberStatus::OutOfRange;
    *out = v;
    return NumberStatus::Ok;
}

bool ParseScriptNumber(const std::string &s, long long lo, long long hi, long long *out) {
    return ReadScriptNumber(s, lo, hi, out) == NumberStatus::Ok;
}

bool ScriptParser::ParseLine(const std::string &rawLine, std::vector<ScriptItem> *out, std::string *error) {
    ++lineNo_;
    auto bad = [&](const std::string &why) {
        *error = fileName_ + ":" + std::to_string(lineNo_) + ": " + why;
        return false;
    };
    // The line is looked at in place, [b, e) without the blanks around it
    // and a trailing '\r', so that a long line is copied only where its text
    // is kept.
    size_t b = 0;
    size_t e = rawLine.size();
    if (e > 0 && rawLine[e - 1] == '\r') --e;
    while (b < e && IsBlank(rawLine[b])) ++b;
    while (e > b && IsBlank(rawLine[e - 1])) --e;
    // Comments may hold any text (UTF-8 included).
    if (b == e || rawLine[b] == '#') return true;

    // The verb, and the rest of the line after one separator. A '#' ends the
    // line as a comment, except in the text of 'type'.
    size_t sp = b;
    while (sp < e && !IsBlank(rawLine[sp]) && rawLine[sp] != '#') ++sp;
    const std::string verbAsWritten = rawLine.substr(b, std::min<size_t>(sp - b, 64));
    const std::string verb = sp - b > 64 ? std::string() : Lower(verbAsWritten);
    // Commands are printable ASCII up to a trailing comment, which may hold
    // any text; the text of 'type' runs to the end of the line.
    size_t checked = e;
    if (verb != "type") {
        const size_t hash = rawLine.find('#', b);
        if (hash < e) checked = hash;
    }
    for (size_t i = b; i < checked; ++i) {
        const unsigned char c = static_cast<unsigned char>(rawLine[i]);
        if (c == 0 || (c < 0x20 && c != '\t') || c >= 0x7F) {
            return bad("the line holds a byte that is not printable ASCII");
        }
    }
    const Verb *found = nullptr;
    for (const Verb &v : kVerbs) {
        if (verb == v.name) found = &v;
    }
    if (found == nullptr) return bad("unknown command " + Quote(sp - b > 64 ? verbAsWritten + "..." : verbAsWritten));

    const size_t restEnd = verb == "type" ? e : checked;
    std::string rest;
    if (sp < restEnd && rawLine[sp] != '#') rest = rawLine.substr(sp + 1, restEnd - sp - 1);
    std::vector<std::string> args;
    if (verb != "type") args = Split(rest);
    Line l{verb, rest, args, ScriptItem()};
    l.item.line = lineNo_;
    std::vector<ScriptItem> items;
    std::string why;
    if (!found->handler(l, &items, &why)) return bad(why);
    if (found->handler == NoPointerLine) {
        if (sawEvent_) return bad("'nopointer' must come before any event");
        noPointer_ = true;
    }
    if (found->pointer && noPointer_) return bad("pointer event in a script that says 'nopointer'");
    sawEvent_ = sawEvent_ || found->event;
    sawPointer_ = sawPointer_ || found->pointer;
    for (ScriptItem &item : items) out->push_back(std::move(item));
    return true;
}

bool ParseScript(const std::string &fileName, const std::string &text, Script *out, std::string *error) {
    out->items.clear();
    out->noPointer = false;
    ScriptParser parser(fileName);
    size_t pos = 0;
    for (;;) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        if (!parser.ParseLine(text.substr(pos, nl - pos), &out->items, error)) {
            out->items.clear();
            return false;
        }
        if (nl >= text.size()) break;
        pos = nl + 1;
    }
    out->noPointer = parser.noPointer();
    return true;
}

ScriptReader::~ScriptReader() {
    if (file_ != nullptr) std::fclose(file_);
    std::free(line_);
}

bool ScriptReader::Open(const std::string &path, std::string *error) {
    path_ = path;
    parser_ = ScriptParser(path);
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) {
        *error = "cannot open the input script '" + path + "': " + std::strerror(errno);
        return false;
    }
    struct stat st;
    const int why = fstat(fileno(file_), &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    if (why != 0) {
        *error = "cannot read the input script '" + path + "': " + std::strerror(why);
        return false;
    }
    checkedAhead_ = S_ISREG(st.st_mode);
    if (!checkedAhead_) return true;
    // The check pass: every line through a parser of its own, its items
    // dropped as soon as they are made.
    ScriptParser check(path);
    std::vector<ScriptItem> items;
    ssize_t n;
    while ((n = getline(&line_, &lineCap_, file_)) >= 0) {
        size_t len = static_cast<size_t>(n);
        if (len > 0 && line_[len - 1] == '\n') --len;
        items.clear();
        if (!check.ParseLine(std::string(line_, len), &items, error)) {
            badLine_ = true;
            return false;
        }
    }
    if (std::ferror(file_) || std::fseek(file_, 0, SEEK_SET) != 0) {
        *error = "cannot read the input script '" + path + "': " + std::strerror(errno);
        return false;
    }
    noPointer_ = check.noPointer();
    return true;
}

bool ScriptReader::ReadLine() {
    if (ended_) return false;
    const ssize_t n = getline(&line_, &lineCap_, file_);
    if (n < 0) {
        ended_ = true;
        if (std::ferror(file_)) error_ = "cannot read the input script '" + path_ + "': " + std::strerror(errno);
        return false;
    }
    size_t len = static_cast<size_t>(n);
    if (len > 0 && line_[len - 1] == '\n') --len;
    if (!parser_.ParseLine(std::string(line_, len), &pending_, &error_)) {
        badLine_ = true;
        ended_ = true;
        return false;
    }
    return true;
}

const ScriptItem *ScriptReader::Peek() {
    while (head_ >= pending_.size()) {
        pending_.clear();
        head_ = 0;
        if (!ReadLine()) return nullptr;
    }
    return &pending_[head_];
}

void ScriptReader::Pop() { ++head_; }

bool ScriptReader::NoPointer() {
    if (checkedAhead_) return noPointer_;
    // Items read ahead stay queued behind those not yet taken.
    if (head_ > 0) {
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
    while (!parser_.sawEvent() && ReadLine()) {
    }
    return parser_.noPointer();
}

uint8_t ResolveButtons(const ScriptItem &item, uint8_t held) {
    switch (item.op) {
        case PointerOp::Keep: return held;
        case PointerOp::Press: return static_cast<uint8_t>(held | 1);
        case PointerOp::Release: return static_cast<uint8_t>(held & ~1);
        default: return item.buttons;
    }
}

}  // namespace vlhost

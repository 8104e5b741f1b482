// webscript - the input script named by VL_INPUT, read by the PC port's own
// reader, as one line per input item for the web board's replay
// (replay.mjs), which gives each to a page as browser events:
//
//   nopointer            the script runs without a pointing device (first)
//   key NAME             a named key (NAME as a script writes it)
//   keystroke CHAR SCAN  a keystroke no key name gives (decimal codes)
//   type TEXT            one keystroke per byte of TEXT (the rest of the line)
//   move X Y | press X Y | release X Y
//                        a pointer state: buttons kept, primary pressed,
//                        primary released
//   pointer X Y BUTTONS  a pointer state with these buttons
//   wait MS              let MS milliseconds pass
//   screenshot PATH      save the screen as a PNG at PATH
//
// Without a script (VL_INPUT unset or empty) it prints one line,
// `noinput MESSAGE`, MESSAGE being what every harness says then. Exit
// status 0; 2 with the reason on stderr for a script that cannot be read or
// has a bad line (no line is printed then).
#include <cstdio>
#include <string>

#include "session.h"

namespace {

std::string KeyLine(const vlhost::Keystroke &k) {
    for (size_t i = 0; i < vlhost::NamedKeyCount(); ++i) {
        const vlhost::NamedKey &n = vlhost::NamedKeyAt(i);
        if (n.charCode == k.charCode && n.scanCode == k.scanCode) return std::string("key ") + n.name;
    }
    return "keystroke " + std::to_string(k.charCode) + " " + std::to_string(k.scanCode);
}

std::string PointerLine(const vlhost::ScriptItem &it) {
    const std::string at = std::to_string(it.x) + " " + std::to_string(it.y);
    switch (it.op) {
    case vlhost::PointerOp::Keep: return "move " + at;
    case vlhost::PointerOp::Press: return "press " + at;
    case vlhost::PointerOp::Release: return "release " + at;
    case vlhost::PointerOp::Raw: break;
    }
    return "pointer " + at + " " + std::to_string(it.buttons);
}

std::string ItemLine(const vlhost::ScriptItem &it) {
    switch (it.kind) {
    case vlhost::ItemKind::Key: return KeyLine(it.key);
    case vlhost::ItemKind::Text: return "type " + it.text;
    case vlhost::ItemKind::Pointer: return PointerLine(it);
    case vlhost::ItemKind::Wait: return "wait " + std::to_string(it.ms);
    case vlhost::ItemKind::Screenshot: break;
    }
    return "screenshot " + it.text;
}

}  // namespace

int main() {
    boardkit::Input input;
    std::string error;
    if (!boardkit::ReadInput(&input, &error)) {
        std::fprintf(stderr, "webscript: %s\n", error.c_str());
        return boardkit::kStatusUsage;
    }
    if (!input.hasScript) {
        std::printf("noinput %s\n", boardkit::kNoScriptMessage);
        return 0;
    }
    // Every line is read before any is printed: a bad line anywhere leaves
    // the replay nothing half-done.
    std::string out;
    if (input.script->NoPointer()) out += "nopointer\n";
    for (const vlhost::ScriptItem *it = input.script->Peek(); it != nullptr; it = input.script->Peek()) {
        out += ItemLine(*it) + "\n";
        input.script->Pop();
    }
    if (!input.script->error().empty()) {
        std::fprintf(stderr, "webscript: %s\n", input.script->error().c_str());
        return boardkit::kStatusUsage;
    }
    std::fputs(out.c_str(), stdout);
    return 0;
}

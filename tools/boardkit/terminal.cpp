// terminal.cpp - the terminal keyboard's replay.
#include "terminal.h"

#include "VL_HOSTSCRIPT.h"
#include "VL_TERMKEY.h"

namespace boardkit {

namespace {

// The keystrokes the bytes give to the firmware's decoder, the quiet time
// after them included.
bool DecodesTo(const std::string &bytes, const vlhost::Keystroke &key) {
    // A fresh decoder for each call, so no half-read sequence from an earlier candidate can affect
    // this check.
    VL_TERMKEY d;
    VL_TermKeyInit(&d);
    int n = 0;
    uint16_t got = 0;
    for (char c : bytes) {
        const uint16_t k = VL_TermKeyByte(&d, static_cast<UINT8>(c));
        // Keystrokes are counted as well as kept: a sequence the decoder splits into two keys must
        // fail even if the last one matches.
        if (k != VL_TERMKEY_NONE) ++n, got = k;
    }
    // Bytes that could still begin a longer sequence, such as a lone ESC, give their keystroke
    // only once the line has been quiet for the timeout.
    const uint16_t k = VL_TermKeyQuiet(&d, VL_TERMKEY_TIMEOUT_MS);
    if (k != VL_TERMKEY_NONE) ++n, got = k;
    // Scan code in the high byte, character code in the low one: Up (0x48, 0) must come back as
    // 0x4800.
    return n == 1 && got == static_cast<uint16_t>((key.scanCode << 8) | key.charCode);
}

struct Sequence {
    uint8_t scan;
    const char *bytes;
};

// Extended keys (character code 0) as xterm sends them.
const Sequence kSequences[] = {
    {0x48, "\x1b[A"},   {0x50, "\x1b[B"},   {0x4D, "\x1b[C"},    {0x4B, "\x1b[D"},    {0x47, "\x1b[H"},
    {0x4F, "\x1b[F"},   {0x49, "\x1b[5~"},  {0x51, "\x1b[6~"},   {0x52, "\x1b[2~"},   {0x53, "\x1b[3~"},
    {0x0F, "\x1b[Z"},   {0x3B, "\x1bOP"},   {0x3C, "\x1bOQ"},    {0x3D, "\x1bOR"},    {0x3E, "\x1bOS"},
    {0x3F, "\x1b[15~"}, {0x40, "\x1b[17~"}, {0x41, "\x1b[18~"},  {0x42, "\x1b[19~"},  {0x43, "\x1b[20~"},
    {0x44, "\x1b[21~"},
};

// The candidates for a keystroke; the decoder picks the one that is right.
std::string Candidate(const vlhost::Keystroke &key) {
    const uint8_t c = key.charCode, scan = key.scanCode;
    // Chosen by character code alone; a keystroke with the same character but another scan code
    // gets the same bytes here and is turned down by DecodesTo.
    if (c == 0x0D) return "\r";
    if (c == 0x08) return "\x7f";
    if (c != 0) return std::string(1, static_cast<char>(c));
    for (const Sequence &s : kSequences) {
        if (s.scan == scan) return s.bytes;
    }
    // F1-F10 with Shift, Ctrl or Alt: xterm's modifier number.
    static const char *const kFNumbers[] = {"11", "12", "13", "14", "15", "17", "18", "19", "20", "21"};
    // First scan codes of F1 with Shift, Ctrl and Alt, each starting a run of ten; kMod has the
    // same order. Scan 0x60 is 2 past 0x5E, so it takes "13" and '5': ESC [13;5~, Ctrl+F3.
    static const uint8_t kBase[] = {0x54, 0x5E, 0x68};
    static const char kMod[] = {'2', '5', '3'};
    for (int m = 0; m < 3; ++m) {
        if (scan >= kBase[m] && scan < kBase[m] + 10) {
            return std::string("\x1b[") + kFNumbers[scan - kBase[m]] + ";" + kMod[m] + "~";
        }
    }
    // Alt with a printable key: ESC and the key's unshifted character.
    for (int ch = 0x20; ch < 0x7F; ++ch) {
        // Both cases of a letter share a key and 'A' (0x41) is reached before 'a' (0x61), so
        // without this test Alt+A would be sent as ESC and a capital.
        if (vlhost::UsScanCode(static_cast<char>(ch)) == scan && !(ch >= 'A' && ch <= 'Z')) {
            return std::string("\x1b") + static_cast<char>(ch);
        }
    }
    // Empty means no candidate, which TerminalBytes reports as false.
    return "";
}

// For messages: the script's name for the key if both codes match a named key, otherwise the two
// codes in hex.
std::string KeyName(const vlhost::Keystroke &k) {
    for (size_t i = 0; i < vlhost::NamedKeyCount(); ++i) {
        const vlhost::NamedKey &n = vlhost::NamedKeyAt(i);
        if (n.charCode == k.charCode && n.scanCode == k.scanCode) return n.name;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "keystroke 0x%02X 0x%02X", k.charCode, k.scanCode);
    return buf;
}

}  // namespace

bool TerminalBytes(const vlhost::Keystroke &key, std::string *bytes) {
    const std::string b = Candidate(key);
    // On failure *bytes is left as it was.
    if (b.empty() || !DecodesTo(b, key)) return false;
    *bytes = b;
    return true;
}

// Lets the firmware reach its first key wait, then carries out one script item after another,
// settling after each one that gives input or lets time pass. Each item therefore finds the
// firmware waiting, and any step can end the run early with its own outcome.
Outcome RunTerminal(Input input, const TerminalHooks &hooks, const TerminalOptions &options) {
    Outcome out;
    std::string why;
    auto finish = [&out](int status, const std::string &message) {
        out.status = status;
        out.message = message;
        return out;
    };
    auto shoot = [&](const std::string &path) { return SaveScreen(path, hooks.screen()); };
    // The program ended by itself: success, unless the final screenshot cannot be written.
    auto ended = [&]() {
        if (!input.finalShot.empty() && !shoot(input.finalShot)) {
            return finish(kStatusScreenshot, FinalShotError(input.finalShot));
        }
        return finish(kStatusEnded, "");
    };
    // Runs until the firmware waits again; false when the run is over.
    auto settle = [&](uint64_t us, Outcome *result) {
        // A fault ends the run without the final screenshot; a normal end still takes it.
        const TerminalHooks::Run r = hooks.run(us, &why);
        if (r == TerminalHooks::Run::kWaiting) return true;
        *result = r == TerminalHooks::Run::kEnded ? ended() : finish(kStatusFault, why);
        return false;
    };
    Outcome result;
    // No script item is read before this, so a program that ends without asking for a key succeeds
    // even without a script.
    if (!settle(0, &result)) return result;
    vlhost::ScriptSource *script = input.script.get();
    const std::string scriptPath = input.scriptPath;
    auto cannot = [&](long line, const std::string &what) {
        return finish(kStatusUsage, scriptPath + ":" + std::to_string(line) + ": " + what +
                                        ": the firmware's only input is " + hooks.device);
    };
    while (const vlhost::ScriptItem *next = script != nullptr ? script->Peek() : nullptr) {
        // Copied before Pop, because the item's line number and text are still needed after it has
        // left the source.
        const vlhost::ScriptItem item = *next;
        script->Pop();
        switch (item.kind) {
            case vlhost::ItemKind::Screenshot:
                // No settling here: the firmware is already waiting, and a screenshot gives it
                // nothing to react to.
                if (!shoot(item.text)) return finish(kStatusScreenshot, ScriptShotError(scriptPath, item.line, item.text));
                break;
            case vlhost::ItemKind::Wait:
                // Widened before multiplying: 5,000,000 ms is 5,000,000,000 us, more than 32 bits
                // hold.
                if (!settle(static_cast<uint64_t>(item.ms) * 1000u, &result)) return result;
                break;
            case vlhost::ItemKind::Pointer:
                if (!hooks.pointer) return cannot(item.line, "a pointer event needs a pointing device");
                if (!hooks.pointer(item)) return cannot(item.line, "the pointing device cannot give this line");
                if (!settle(options.gapUs, &result)) return result;
                break;
            case vlhost::ItemKind::Key:
            case vlhost::ItemKind::Text: {
                std::vector<vlhost::Keystroke> keys;
                if (item.kind == vlhost::ItemKind::Key) keys.push_back(item.key);
                else vlhost::ExpandTypedText(item.text, &keys);
                std::string burst;
                for (const vlhost::Keystroke &k : keys) {
                    // With a key hook every keystroke goes through it singly, so the paste option
                    // has no effect.
                    if (hooks.key) {
                        if (!hooks.key(k)) return cannot(item.line, KeyName(k) + " is on no key of " + hooks.device);
                        if (!settle(options.gapUs, &result)) return result;
                        continue;
                    }
                    std::string bytes;
                    // Keys sent earlier from this line have already reached the firmware; in a
                    // paste nothing has, as the burst goes out only once the whole line is
                    // converted.
                    if (!TerminalBytes(k, &bytes)) return cannot(item.line, KeyName(k) + " is sent by no terminal");
                    if (options.paste && item.kind == vlhost::ItemKind::Text) {
                        burst += bytes;
                        continue;
                    }
                    hooks.send(bytes);
                    if (!settle(options.gapUs, &result)) return result;
                }
                // Empty unless a paste collected something, so other lines get no second gap.
                if (!burst.empty()) {
                    hooks.send(burst);
                    if (!settle(options.gapUs, &result)) return result;
                }
                break;
            }
        }
    }
    // Peek gives null for a bad line as well as at the end, so the error tells them apart. A bad
    // line ends the run before the final screenshot.
    if (script != nullptr && !script->error().empty()) return finish(kStatusUsage, script->error());
    if (!input.finalShot.empty() && !shoot(input.finalShot)) {
        return finish(kStatusScreenshot, FinalShotError(input.finalShot));
    }
    int status = 0;
    std::string message;
    // Reached only with the firmware still waiting for a key; a failed final screenshot above
    // takes precedence over this status.
    ScriptRanOut(input.hasScript, &status, &message);
    return finish(status, message);
}

}  // namespace boardkit

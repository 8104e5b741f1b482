// VL_HOSTDEV.cpp - the PC port's host device: in-memory screen, the one input
// queue of keystrokes and pointer states, the pointer, the environment
// (VL_DISPLAY, VL_INPUT, VL_SCREENSHOT, VL_SCALE), input scripts and the
// host API of VL_HOST.h.
#include "VL_HOSTDEV.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "VL_HOST.h"
#include "VL_HOSTWIN.h"

namespace vlhost {

uint8_t Screen[kScreenHeight][kScreenWidth];
bool ScreenDirty = true;

namespace {

enum class ItemKind { Key, Pointer, Wait, Screenshot };

// How a pointer item sets the buttons: as given, or relative to those held
// when the item is sampled.
enum class PointerOp : uint8_t { Raw, Keep, Press, Release };

struct Item {
    ItemKind kind = ItemKind::Key;
    uint8_t charCode = 0;
    uint8_t scanCode = 0;
    int16_t x = 0;
    int16_t y = 0;
    uint8_t buttons = 0;
    PointerOp op = PointerOp::Raw;
    uint32_t ms = 0;
    std::string path;
    int line = 0;
};

enum class Mode { Unset, Headless, Window };

struct Device {
    // Caller-controlled (after VL_HostReset): headless, no environment, never
    // ends the process.
    bool controlled = false;
    bool envRead = false;
    Mode mode = Mode::Unset;
    bool scripted = false;  // input comes from VL_INPUT
    std::string scriptPath;
    std::string screenshotPath;  // VL_SCREENSHOT
    int scale = 3;

    bool displayAvailable = true;
    bool pointerPresent = true;
    bool pointerInstalled = false;  // found by the last driver reset
    bool pointerResetDone = false;
    int cursorLevel = -1;           // shown while 0, as a mouse driver counts
    bool firstSample = false;

    int16_t px = 0;
    int16_t py = 0;
    uint8_t buttons = 0;

    std::deque<Item> queue;
    uint64_t virtualMs = 0;
    void (*exhaustedHandler)(void) = nullptr;
};

Device dev;

// Ends the process at once; what the program already printed is flushed
// first, so its output up to this point is never lost.
[[noreturn]] void Fail(int status, const std::string &message) {
    std::fflush(nullptr);
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    std::_Exit(status);
}

void SaveRequestedScreenshot(const std::string &path, const char *what) {
    if (path.empty()) return;
    if (!VL_HostSaveScreenshot(path.c_str())) {
        Fail(4, std::string("vlkit: cannot write the screenshot ") + what + " '" + path + "'");
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Input scripts

namespace {

struct ScriptResult {
    std::vector<Item> items;
    bool noPointer = false;
};

std::string Lower(std::string s) {
    for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string &s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

std::vector<std::string> Split(const std::string &s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == ' ' || c == '\t') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// Parses a decimal or 0x-prefixed hexadecimal integer within [lo, hi].
bool ParseNumber(const std::string &s, long long lo, long long hi, long long *out) {
    if (s.empty() || s.size() > 20) return false;
    size_t i = 0;
    bool neg = false;
    if (s[0] == '-' || s[0] == '+') {
        neg = s[0] == '-';
        i = 1;
    }
    int base = 10;
    if (s.size() > i + 1 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= s.size()) return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        int d;
        char c = s[i];
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        } else {
            return false;
        }
        v = v * base + d;
        if (v > 4294967295LL) return false;
    }
    if (neg) v = -v;
    if (v < lo || v > hi) return false;
    *out = v;
    return true;
}

struct NamedKey {
    const char *name;
    uint8_t charCode;
    uint8_t scanCode;
};

const NamedKey kNamedKeys[] = {
    {"enter", 0x0D, 0x1C},  {"esc", 0x1B, 0x01},    {"backspace", 0x08, 0x0E},
    {"tab", 0x09, 0x0F},    {"shift-tab", 0x00, 0x0F}, {"up", 0x00, 0x48},
    {"down", 0x00, 0x50},   {"left", 0x00, 0x4B},   {"right", 0x00, 0x4D},
    {"pgup", 0x00, 0x49},   {"pgdn", 0x00, 0x51},   {"home", 0x00, 0x47},
    {"end", 0x00, 0x4F},    {"insert", 0x00, 0x52}, {"delete", 0x00, 0x53},
    {"alt-f4", 0x00, 0x6B}, {"f1", 0x00, 0x3B},     {"f2", 0x00, 0x3C},
    {"f3", 0x00, 0x3D},     {"f4", 0x00, 0x3E},     {"f5", 0x00, 0x3F},
    {"f6", 0x00, 0x40},     {"f7", 0x00, 0x41},     {"f8", 0x00, 0x42},
    {"f9", 0x00, 0x43},     {"f10", 0x00, 0x44},
};

constexpr long long kMaxWaitMs = 3600000;  // one hour

}  // namespace

uint8_t UsScanCode(char c) {
    static const char *const rows[] = {
        // scan code 0x02.. for the number row, unshifted then shifted
        "1234567890-=", "!@#$%^&*()_+",
        // 0x10.. top letter row
        "qwertyuiop[]", "QWERTYUIOP{}",
        // 0x1E.. home row
        "asdfghjkl;'`", "ASDFGHJKL:\"~",
        // 0x2C.. bottom row
        "zxcvbnm,./", "ZXCVBNM<>?",
    };
    static const uint8_t firstScan[] = {0x02, 0x02, 0x10, 0x10, 0x1E, 0x1E, 0x2C, 0x2C};
    if (c == ' ') return 0x39;
    if (c == '\\' || c == '|') return 0x2B;
    for (int r = 0; r < 8; ++r) {
        const char *p = std::strchr(rows[r], c);
        if (p != nullptr && c != '\0') return static_cast<uint8_t>(firstScan[r] + (p - rows[r]));
    }
    return 0;
}

namespace {

bool ParseScriptText(const std::string &fileName, const std::string &text, ScriptResult *out,
                     std::string *error) {
    out->items.clear();
    out->noPointer = false;
    bool sawEvent = false;
    bool sawPointer = false;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        std::string raw = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        auto bad = [&](const std::string &why) {
            *error = fileName + ":" + std::to_string(lineNo) + ": " + why;
            return false;
        };
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') {
            // Comments may hold any text (UTF-8 included).
            if (nl == text.size()) break;
            continue;
        }
        // The verb, and the rest of the line after one separator. A '#' ends
        // the line as a comment, except in the text of 'type'.
        size_t sp = line.find_first_of(" \t#");
        std::string verb = Lower(line.substr(0, sp));
        // Commands are printable ASCII up to a trailing comment, which may
        // hold any text; the text of 'type' runs to the end of the line.
        const size_t checked = verb == "type" ? line.size() : std::min(line.size(), line.find('#'));
        for (size_t i = 0; i < checked; ++i) {
            const unsigned char c = static_cast<unsigned char>(line[i]);
            if (c == 0 || (c < 0x20 && c != '\t') || c >= 0x7F) {
                return bad("the line holds a byte that is not printable ASCII");
            }
        }
        std::string rest;
        if (sp != std::string::npos && line[sp] != '#') rest = line.substr(sp + 1);
        if (verb != "type") {
            size_t hash = rest.find('#');
            if (hash != std::string::npos) rest = rest.substr(0, hash);
        }
        std::vector<std::string> args = Split(rest);
        auto want = [&](size_t n) {
            if (args.size() < n) return bad("'" + verb + "' needs " + std::to_string(n) + " argument" + (n == 1 ? "" : "s"));
            if (args.size() > n) return bad("'" + verb + "' takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s"));
            return true;
        };
        Item item;
        item.line = lineNo;
        if (verb == "key") {
            if (!want(1)) return false;
            std::string name = Lower(args[0]);
            const NamedKey *found = nullptr;
            for (const NamedKey &k : kNamedKeys) {
                if (name == k.name) found = &k;
            }
            if (found == nullptr) return bad("unknown key name '" + args[0] + "'");
            item.kind = ItemKind::Key;
            item.charCode = found->charCode;
            item.scanCode = found->scanCode;
            out->items.push_back(item);
            sawEvent = true;
        } else if (verb == "type") {
            if (rest.empty()) return bad("'type' needs the text to type");
            if (rest.find('\t') != std::string::npos) return bad("'type' takes printable ASCII text only (a tab is not)");
            for (char c : rest) {
                Item k;
                k.kind = ItemKind::Key;
                k.line = lineNo;
                k.charCode = static_cast<uint8_t>(c);
                k.scanCode = UsScanCode(c);
                out->items.push_back(k);
            }
            sawEvent = true;
        } else if (verb == "keystroke") {
            if (!want(2)) return false;
            long long cc, sc;
            if (!ParseNumber(args[0], 0, 255, &cc)) return bad("character code '" + args[0] + "' is not a number from 0 to 255");
            if (!ParseNumber(args[1], 0, 255, &sc)) return bad("scan code '" + args[1] + "' is not a number from 0 to 255");
            item.kind = ItemKind::Key;
            item.charCode = static_cast<uint8_t>(cc);
            item.scanCode = static_cast<uint8_t>(sc);
            out->items.push_back(item);
            sawEvent = true;
        } else if (verb == "move" || verb == "press" || verb == "release" || verb == "click" ||
                   verb == "pointer") {
            size_t n = verb == "pointer" ? 3 : 2;
            if (!want(n)) return false;
            long long x, y, mask = 0;
            if (!ParseNumber(args[0], -32768, 32767, &x)) return bad("x '" + args[0] + "' is not a number from -32768 to 32767");
            if (!ParseNumber(args[1], -32768, 32767, &y)) return bad("y '" + args[1] + "' is not a number from -32768 to 32767");
            if (n == 3 && !ParseNumber(args[2], 0, 255, &mask)) return bad("button mask '" + args[2] + "' is not a number from 0 to 255");
            item.kind = ItemKind::Pointer;
            item.x = static_cast<int16_t>(x);
            item.y = static_cast<int16_t>(y);
            if (verb == "pointer") {
                item.op = PointerOp::Raw;
                item.buttons = static_cast<uint8_t>(mask);
            } else if (verb == "move") {
                item.op = PointerOp::Keep;
            } else if (verb == "press" || verb == "click") {
                item.op = PointerOp::Press;
            } else {
                item.op = PointerOp::Release;
            }
            out->items.push_back(item);
            if (verb == "click") {
                item.op = PointerOp::Release;
                out->items.push_back(item);
            }
            sawEvent = true;
            sawPointer = true;
        } else if (verb == "wait") {
            if (!want(1)) return false;
            long long ms;
            if (!ParseNumber(args[0], 0, kMaxWaitMs, &ms)) return bad("wait '" + args[0] + "' is not a number of milliseconds from 0 to 3600000");
            item.kind = ItemKind::Wait;
            item.ms = static_cast<uint32_t>(ms);
            out->items.push_back(item);
        } else if (verb == "screenshot") {
            std::string path = Trim(rest);
            if (path.empty()) return bad("'screenshot' needs a file path");
            item.kind = ItemKind::Screenshot;
            item.path = path;
            out->items.push_back(item);
        } else if (verb == "nopointer") {
            if (!want(0)) return false;
            if (sawEvent) return bad("'nopointer' must come before any event");
            out->noPointer = true;
        } else {
            return bad("unknown command '" + line.substr(0, sp) + "'");
        }
        if (out->noPointer && sawPointer) return bad("pointer event in a script that says 'nopointer'");
        if (nl == text.size()) break;
    }
    return true;
}

uint8_t ResolveButtons(const Item &item, uint8_t held) {
    switch (item.op) {
        case PointerOp::Keep: return held;
        case PointerOp::Press: return static_cast<uint8_t>(held | 1);
        case PointerOp::Release: return static_cast<uint8_t>(held & ~1);
        default: return item.buttons;
    }
}

void LoadScript(const std::string &path) {
    // Read with stdio so that a path that opens but cannot be read (a
    // directory, an I/O error) is reported like one that cannot be opened.
    FILE *fp = std::fopen(path.c_str(), "rb");
    if (fp == nullptr) {
        Fail(2, "vlkit: cannot open the input script '" + path + "': " + std::strerror(errno));
    }
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) text.append(buf, n);
    const bool readError = std::ferror(fp) != 0;
    const int readErrno = errno;
    std::fclose(fp);
    if (readError) {
        Fail(2, "vlkit: cannot read the input script '" + path + "': " + std::strerror(readErrno));
    }
    ScriptResult result;
    std::string error;
    if (!ParseScriptText(path, text, &result, &error)) {
        Fail(2, "vlkit: bad input script line: " + error);
    }
    for (Item &item : result.items) dev.queue.push_back(item);
    if (result.noPointer) dev.pointerPresent = false;
}

std::string ProgramName() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "vlkit";
    buf[n] = '\0';
    const char *slash = std::strrchr(buf, '/');
    return slash != nullptr ? slash + 1 : buf;
}

// Reads the environment once, before anything is drawn.
void ReadEnvironment() {
    if (dev.controlled || dev.envRead) return;
    dev.envRead = true;
    const char *display = std::getenv("VL_DISPLAY");
    const char *input = std::getenv("VL_INPUT");
    const char *shot = std::getenv("VL_SCREENSHOT");
    const char *scale = std::getenv("VL_SCALE");
    if (shot != nullptr && *shot != '\0') dev.screenshotPath = shot;
    if (scale != nullptr && *scale != '\0') {
        long long v;
        if (!ParseNumber(scale, 1, 16, &v)) {
            Fail(2, std::string("vlkit: VL_SCALE must be a whole number from 1 to 16, not '") + scale + "'");
        }
        dev.scale = static_cast<int>(v);
    }
    std::string want = display != nullptr ? Lower(display) : std::string();
    if (!want.empty() && want != "window" && want != "headless") {
        Fail(2, "vlkit: VL_DISPLAY must be 'window' or 'headless', not '" + std::string(display) + "'");
    }
    if (input != nullptr && *input != '\0') {
        dev.scripted = true;
        dev.scriptPath = input;
        LoadScript(dev.scriptPath);
    }
    if (want == "headless") {
        dev.mode = Mode::Headless;
    } else {
        std::string error;
        if (WindowOpen(dev.scale, ProgramName(), &error)) {
            dev.mode = Mode::Window;
        } else if (want == "window") {
            Fail(2, "vlkit: VL_DISPLAY=window, but no window can be opened: " + error);
        } else {
            dev.mode = Mode::Headless;
        }
    }
    if (dev.mode == Mode::Headless && !dev.scripted) {
        Fail(2, std::string("vlkit: there is neither a display nor input: ") +
                    (want == "headless" ? "VL_DISPLAY is headless" : "no window could be opened") +
                    " and VL_INPUT names no input script (set VL_INPUT to a script, or run with a display)");
    }
}

bool Live() { return !dev.controlled && dev.mode == Mode::Window && !dev.scripted; }
bool Windowed() { return !dev.controlled && dev.mode == Mode::Window; }

void Wait(uint32_t ms) {
    if (Windowed()) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            auto now = std::chrono::steady_clock::now();
            if (now >= end) break;
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
            WindowPump(static_cast<int>(left < 10 ? left : 10));
        }
        WindowPresent();
    } else {
        dev.virtualMs += ms;
    }
}

// Runs the waits and screenshots at the head of the queue.
void RunControlItems() {
    while (!dev.queue.empty()) {
        Item &head = dev.queue.front();
        if (head.kind == ItemKind::Wait) {
            uint32_t ms = head.ms;
            dev.queue.pop_front();
            Wait(ms);
        } else if (head.kind == ItemKind::Screenshot) {
            std::string path = head.path;
            int line = head.line;
            dev.queue.pop_front();
            if (Windowed()) WindowPresent();
            if (!VL_HostSaveScreenshot(path.c_str())) {
                Fail(4, "vlkit: " + dev.scriptPath + ":" + std::to_string(line) +
                            ": cannot write the screenshot '" + path + "'");
            }
        } else {
            break;
        }
    }
}

void Exhausted() {
    if (Live()) return;
    if (!dev.controlled && dev.scripted) {
        SaveRequestedScreenshot(dev.screenshotPath, "named by VL_SCREENSHOT");
        Fail(3, "input script ended while the program was waiting for input");
    }
    if (dev.exhaustedHandler != nullptr) dev.exhaustedHandler();
}

void EnsureStarted() {
    if (!dev.controlled && !dev.envRead) ReadEnvironment();
}

}  // namespace

bool DisplayInit() {
    EnsureStarted();
    if (!dev.displayAvailable) return false;
    // Setting the mode clears the screen, as a display does when it starts.
    std::memset(Screen, 0, sizeof Screen);
    ScreenDirty = true;
    return true;
}

void DisplayEnd() {
    if (Windowed()) WindowPresent();
    if (!dev.controlled) SaveRequestedScreenshot(dev.screenshotPath, "named by VL_SCREENSHOT");
}

bool KeyWaiting() {
    EnsureStarted();
    if (Windowed()) WindowPump(dev.queue.empty() ? 5 : 0);
    RunControlItems();
    if (dev.pointerResetDone && !dev.pointerInstalled) {
        // Nothing samples pointer states without a pointing device: drop them.
        while (!dev.queue.empty() && dev.queue.front().kind == ItemKind::Pointer) {
            dev.queue.pop_front();
            RunControlItems();
        }
    }
    if (dev.queue.empty()) {
        Exhausted();
        RunControlItems();
    }
    return !dev.queue.empty() && dev.queue.front().kind == ItemKind::Key;
}

uint16_t KeyRead() {
    if (!KeyWaiting()) return 0;
    Item head = dev.queue.front();
    dev.queue.pop_front();
    return static_cast<uint16_t>((head.scanCode << 8) | head.charCode);
}

bool PointerReset() {
    EnsureStarted();
    dev.cursorLevel = -1;
    ScreenDirty = true;
    dev.pointerResetDone = true;
    dev.pointerInstalled = dev.pointerPresent;
    dev.firstSample = dev.pointerInstalled;
    return dev.pointerInstalled;
}

void CursorShow() {
    if (dev.cursorLevel < 0) ++dev.cursorLevel;
    ScreenDirty = true;
    if (Windowed()) WindowPresent();
}

void CursorHide() {
    --dev.cursorLevel;
    ScreenDirty = true;
}

bool CursorVisible() { return dev.cursorLevel == 0; }

void PointerSample(int16_t *x, int16_t *y, uint8_t *buttons) {
    EnsureStarted();
    if (dev.firstSample) {
        dev.firstSample = false;
    } else {
        if (Windowed()) WindowPump(0);
        RunControlItems();
        if (!dev.queue.empty() && dev.queue.front().kind == ItemKind::Pointer) {
            Item head = dev.queue.front();
            dev.queue.pop_front();
            dev.px = head.x;
            dev.py = head.y;
            dev.buttons = ResolveButtons(head, dev.buttons);
            ScreenDirty = true;
            // Waits and screenshots behind this state run at the next poll,
            // once the program has handled what this sample gives it.
        }
    }
    *x = dev.px;
    *y = dev.py;
    *buttons = dev.buttons;
}

void PointerCurrent(int16_t *x, int16_t *y, uint8_t *buttons) {
    *x = dev.px;
    *y = dev.py;
    *buttons = dev.buttons;
}

void PushLiveKeystroke(uint8_t charCode, uint8_t scanCode) {
    if (dev.scripted) return;  // a script replaces the live keyboard
    Item item;
    item.kind = ItemKind::Key;
    item.charCode = charCode;
    item.scanCode = scanCode;
    dev.queue.push_back(item);
}

void PushLivePointer(int16_t x, int16_t y, uint8_t buttons) {
    if (dev.scripted) return;  // a script replaces the live mouse
    Item item;
    item.kind = ItemKind::Pointer;
    item.x = x;
    item.y = y;
    item.buttons = buttons;
    dev.queue.push_back(item);
}

void QuitFromWindow() {
    SaveRequestedScreenshot(dev.screenshotPath, "named by VL_SCREENSHOT");
    WindowClose();
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace vlhost

using namespace vlhost;

// ---------------------------------------------------------------------------
// Host API

extern "C" void VL_HostReset(void) {
    if (Windowed()) WindowClose();
    dev = Device();
    dev.controlled = true;
    dev.mode = Mode::Headless;
    std::memset(Screen, 0, sizeof Screen);
    ScreenDirty = true;
}

extern "C" VL_COLOR VL_HostGetPixel(INT16 x, INT16 y) {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
    return Screen[y][x];
}

extern "C" void VL_HostPushKeystroke(UINT8 CharCode, UINT8 ScanCode) {
    Item item;
    item.kind = ItemKind::Key;
    item.charCode = CharCode;
    item.scanCode = ScanCode;
    dev.queue.push_back(item);
}

extern "C" void VL_HostPushPointer(INT16 x, INT16 y, UINT8 Buttons) {
    Item item;
    item.kind = ItemKind::Pointer;
    item.x = x;
    item.y = y;
    item.buttons = Buttons;
    dev.queue.push_back(item);
}

extern "C" UINT16 VL_HostPendingInput(void) {
    size_t n = 0;
    for (const Item &item : dev.queue) {
        if (item.kind == ItemKind::Key || item.kind == ItemKind::Pointer) ++n;
    }
    return static_cast<UINT16>(n > 0xFFFF ? 0xFFFF : n);
}

extern "C" void VL_HostSetPointerPresent(BOOL Present) { dev.pointerPresent = Present != 0; }

extern "C" void VL_HostSetDisplayAvailable(BOOL Available) { dev.displayAvailable = Available != 0; }

extern "C" BOOL VL_HostCursorVisible(void) { return CursorVisible() ? TRUE : FALSE; }

extern "C" void VL_HostSetInputExhaustedHandler(void (*Handler)(void)) { dev.exhaustedHandler = Handler; }

extern "C" void VL_WaitMilliseconds(UINT16 Milliseconds) {
    EnsureStarted();
    Wait(Milliseconds);
}

namespace {

const uint8_t kVgaPalette[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// Writes the PNG; returns false on any failure.
bool WritePng(FILE *fp) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<uint8_t> rows(static_cast<size_t>(kScreenWidth) * kScreenHeight * 3);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const uint8_t *c = kVgaPalette[Screen[y][x] & 0x0F];
            uint8_t *p = &rows[(static_cast<size_t>(y) * kScreenWidth + x) * 3];
            p[0] = c[0];
            p[1] = c[1];
            p[2] = c[2];
        }
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, fp);
    png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < kScreenHeight; ++y) {
        png_write_row(png, &rows[static_cast<size_t>(y) * kScreenWidth * 3]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

extern "C" BOOL VL_HostSaveScreenshot(const char *Path) {
    if (Path == nullptr || *Path == '\0') return FALSE;
    // Write to a fresh file beside the target and rename it into place, so
    // the target is either the whole new image or untouched, and nothing is
    // left behind on failure. O_EXCL keeps an unrelated file of the same
    // name from being clobbered.
    static unsigned long serial = 0;
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = std::string(Path) + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
        fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return FALSE;
    }
    if (fd < 0) return FALSE;
    FILE *fp = fdopen(fd, "wb");
    if (fp == nullptr) {
        close(fd);
        std::remove(tmp.c_str());
        return FALSE;
    }
    bool ok = WritePng(fp);
    if (std::fflush(fp) != 0) ok = false;
    if (std::fclose(fp) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), Path) != 0) ok = false;
    if (!ok) {
        std::remove(tmp.c_str());
        return FALSE;
    }
    return TRUE;
}

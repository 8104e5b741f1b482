// VL_HOSTDEV.cpp - the PC port's host device: in-memory screen, the one input
// queue of keystrokes and pointer states, the pointer, the environment
// (VL_DISPLAY, VL_INPUT, VL_SCREENSHOT, VL_SCALE), input scripts and the
// host API of VL_HOST.h.
#include "VL_HOSTDEV.h"

#include <fcntl.h>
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
#include "VL_HOSTSCRIPT.h"
#include "VL_HOSTSHOT.h"
#include "VL_HOSTWIN.h"

namespace vlhost {

uint8_t Screen[kScreenHeight][kScreenWidth];
bool ScreenDirty = true;

namespace {

using Item = ScriptItem;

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
    size_t typedPos = 0;  // keystrokes already taken from a Text item at the head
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
    Script result;
    std::string error;
    if (!ParseScript(path, text, &result, &error)) {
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

std::string Lower(std::string s) {
    for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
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
        if (!ParseScriptNumber(scale, 1, 16, &v)) {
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
            std::string path = head.text;
            long line = head.line;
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

bool IsKeyItem(const Item &item) { return item.kind == ItemKind::Key || item.kind == ItemKind::Text; }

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
    return !dev.queue.empty() && IsKeyItem(dev.queue.front());
}

uint16_t KeyRead() {
    if (!KeyWaiting()) return 0;
    Item &head = dev.queue.front();
    Keystroke k = head.key;
    if (head.kind == ItemKind::Text) {
        k = TypedStroke(head.text[dev.typedPos++]);
        if (dev.typedPos < head.text.size()) return static_cast<uint16_t>((k.scanCode << 8) | k.charCode);
        dev.typedPos = 0;
    }
    dev.queue.pop_front();
    return static_cast<uint16_t>((k.scanCode << 8) | k.charCode);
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
    item.key.charCode = charCode;
    item.key.scanCode = scanCode;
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
    item.key.charCode = CharCode;
    item.key.scanCode = ScanCode;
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
        if (item.kind == ItemKind::Text) n += item.text.size();
    }
    if (!dev.queue.empty() && dev.queue.front().kind == ItemKind::Text) n -= dev.typedPos;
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

extern "C" BOOL VL_HostSaveScreenshot(const char *Path) {
    return WritePngAtomic(Path, &Screen[0][0], kScreenWidth, kScreenHeight) ? TRUE : FALSE;
}

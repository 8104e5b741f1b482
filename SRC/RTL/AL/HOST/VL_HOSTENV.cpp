// VL_HOSTENV.cpp - environment, input script loading and exit policy.
#include "VL_HOSTENV.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "VL_HOST.h"
#include "VL_HOSTCURSOR.h"
#include "VL_HOSTDEV.h"
#include "VL_HOSTFONT.h"
#include "VL_HOSTQUEUE.h"
#include "VL_HOSTSCRIPT.h"
#include "VL_HOSTWIN.h"

namespace vlhost {

namespace {

// Settles how the port runs and keeps the answer in env, which the other functions consult.
// EnsureStarted fills env from the environment on first use; TakeControl replaces it with a
// controlled, headless state, after which EnsureStarted does nothing. Windowed, Live and Scripted
// answer from env, and the handling of exhausted input and display end uses it to choose between
// returning, calling the handler and ending the process through Fail.
enum class Mode { Unset, Headless, Window };

struct Environment {
    bool controlled = false;  // under a caller's control since VL_HostReset
    bool read = false;
    Mode mode = Mode::Unset;
    bool scripted = false;    // input comes from VL_INPUT
    std::string scriptPath;
    std::string screenshotPath;  // VL_SCREENSHOT
    // Filled whenever the mode becomes Headless here; it completes the message in
    // OnInputExhausted.
    std::string noDisplayReason;
    int scale = 3;
    void (*exhaustedHandler)(void) = nullptr;
};

Environment env;

std::string Lower(std::string s) {
    for (char &c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

// Does nothing when no path was given. A failed write does not return, so its status 4 replaces
// the one the caller was about to use: a script that ran out then ends with 4, not 3.
void SaveRequestedScreenshot() {
    if (env.screenshotPath.empty()) return;
    if (!VL_HostSaveScreenshot(env.screenshotPath.c_str())) {
        Fail(4, "vlkit: cannot write the screenshot named by VL_SCREENSHOT '" + env.screenshotPath + "'");
    }
}

// A bad line the reader could not check ahead (a script from a pipe),
// reached during the run, or a read error.
[[noreturn]] void ScriptFailed(const ScriptReader &script) {
    Fail(2, std::string(script.badLine() ? "vlkit: bad input script line: " : "vlkit: ") + script.error());
}

// The script is read as the program takes its input (see ScriptReader):
// a regular file is checked whole here, before anything is drawn.
void LoadScript(const std::string &path) {
    auto script = std::make_unique<ScriptReader>();
    std::string error;
    if (!script->Open(path, &error)) {
        Fail(2, std::string(script->badLine() ? "vlkit: bad input script line: " : "vlkit: ") + error);
    }
    if (script->NoPointer()) PointerSetPresent(false);
    // The queue takes ownership of the reader, and gets ScriptFailed to report errors that only
    // show up while lines are being read.
    QueueSetScript(std::move(script), ScriptFailed);
}

std::string ProgramName() {
    char buf[4096];
    // readlink writes no terminator, so one byte is held back for the one added below.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "vlkit";
    buf[n] = '\0';
    const char *slash = std::strrchr(buf, '/');
    return slash != nullptr ? slash + 1 : buf;
}

void ReadEnvironment() {
    // Set before the work starts, so that an EnsureStarted call reached from it would not read
    // everything again.
    env.read = true;
    FindFontsOnFirstRead();
    const char *display = std::getenv("VL_DISPLAY");
    const char *input = std::getenv("VL_INPUT");
    const char *shot = std::getenv("VL_SCREENSHOT");
    const char *scale = std::getenv("VL_SCALE");
    if (shot != nullptr && *shot != '\0') env.screenshotPath = shot;
    if (scale != nullptr && *scale != '\0') {
        long long v;
        if (!ParseScriptNumber(scale, 1, 16, &v)) {
            Fail(2, std::string("vlkit: VL_SCALE must be a whole number from 1 to 16, not '") + scale + "'");
        }
        env.scale = static_cast<int>(v);
    }
    const std::string want = display != nullptr ? Lower(display) : std::string();
    if (!want.empty() && want != "window" && want != "headless") {
        Fail(2, "vlkit: VL_DISPLAY must be 'window' or 'headless', not '" + std::string(display) + "'");
    }
    if (input != nullptr && *input != '\0') {
        env.scripted = true;
        env.scriptPath = input;
        LoadScript(env.scriptPath);
    }
    if (want == "headless") {
        env.mode = Mode::Headless;
        env.noDisplayReason = "VL_DISPLAY is headless";
        // Returns before WindowOpen, so a headless run never tries to open a window.
        return;
    }
    // Without VL_DISPLAY=window, SDL's offscreen and dummy drivers do not
    // count as a display: nobody would see the window.
    std::string error;
    if (WindowOpen(env.scale, ProgramName(), &error, want != "window")) {
        env.mode = Mode::Window;
    } else if (want == "window") {
        Fail(2, "vlkit: VL_DISPLAY=window, but no window can be opened: " + error);
    } else {
        // With VL_DISPLAY unset, a missing window is not an error yet: the run goes on headless
        // and fails only if it waits for input it has no source for.
        env.mode = Mode::Headless;
        env.noDisplayReason = "no window could be opened (" + error + ")";
    }
}

}  // namespace

void EnsureStarted() {
    if (!env.controlled && !env.read) ReadEnvironment();
}

void TakeControl() {
    // Must come before env is replaced, because Windowed reads the mode that the next line clears.
    if (Windowed()) WindowClose();
    env = Environment();
    ForgetFonts();
    env.controlled = true;
    env.mode = Mode::Headless;
}

bool Windowed() { return !env.controlled && env.mode == Mode::Window; }

bool Live() { return Windowed() && !env.scripted; }

bool Scripted() { return env.scripted; }

void OnInputExhausted() {
    // A user may still type, so an empty queue is normal here. A window fed by a script is not
    // Live and goes on to end with status 3.
    if (Live()) return;
    if (env.controlled) {
        // The handler may push input; KeyWaiting looks at the queue again after this returns.
        if (env.exhaustedHandler != nullptr) env.exhaustedHandler();
        return;
    }
    // Has to precede Fail, which leaves the process without coming back.
    SaveRequestedScreenshot();
    if (env.scripted) Fail(3, "input script ended while the program was waiting for input");
    Fail(2, "vlkit: the program waits for input, but there is neither a display nor input: " + env.noDisplayReason +
                ", and VL_INPUT names no input script.\n"
                "Run it on a display, or headless with an input script and a screenshot of the last screen:\n"
                "  VL_DISPLAY=headless VL_INPUT=script.vls VL_SCREENSHOT=end.png ./program\n"
                "(docs/getting-started.md and docs/scripts.md in the source tree).");
}

void SetInputExhaustedHandler(void (*handler)(void)) { env.exhaustedHandler = handler; }

void OnDisplayEnd() {
    if (!env.controlled) SaveRequestedScreenshot();
}

void SaveScriptScreenshot(const std::string &path, long line) {
    if (VL_HostSaveScreenshot(path.c_str())) return;
    Fail(4, "vlkit: " + env.scriptPath + ":" + std::to_string(line) + ": cannot write the screenshot '" + path + "'");
}

void OnDisplayLost() {
    SaveRequestedScreenshot();
    Fail(2, "vlkit: the window's display went away (the X server ended or the connection to it broke)");
}

void Fail(int status, const std::string &message) {
    // Flushes every open output stream first, so the program's own output comes before the
    // message; _Exit below would otherwise drop buffered text, as it runs no exit handlers or
    // static destructors.
    std::fflush(nullptr);
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    std::_Exit(status);
}

void QuitFromWindow() {
    // Saved while the process can still report a failure: if the write fails, the program ends
    // with status 4 instead of 0.
    SaveRequestedScreenshot();
    WindowClose();
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace vlhost

// main.cpp - linuxboard: runs a program of the Linux framebuffer port with
// the PC port's environment (VL_INPUT, VL_SCREENSHOT) and exit statuses,
// against a stand-in framebuffer file and evdev streams written to pipes.
// The program runs in step mode: it says on stdout each time it waits for
// input and then waits for an event, so every script item is taken at the
// poll where the PC port takes it. The script replay is boardkit's; its
// frames become evdev reports here.
#include <fcntl.h>
#include <linux/input.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "VL_LFB.h"
#include "fakefb.h"
#include "session.h"

namespace {

constexpr int kDefaultTimeoutSeconds = 30;

void Usage() {
    std::fprintf(stderr,
                 "usage: linuxboard [--format NAME] [--pointer-range MAX] [--timeout SECONDS] PROGRAM\n"
                 "  Runs a LINUXFB program on a stand-in framebuffer (a file) with keyboard and\n"
                 "  pointer events from pipes. --format: 8, 16, 16bgr, 24, 24bgr, 32 or 32bgra,\n"
                 "  with ,odd ,big or ,scale2 (default 32). --pointer-range: the absolute\n"
                 "  pointer reports 0..MAX on both axes over the whole panel (default: the\n"
                 "  panel's pixels). --timeout: seconds the program may stay silent (default %d).\n"
                 "  VL_INPUT: input script; VL_SCREENSHOT: PNG written when the program ends\n"
                 "  or the script runs out. Exit status: 0 or the program's own, 2 usage or\n"
                 "  script error, 3 script ended while the program waited, 4 screenshot not\n"
                 "  written, 5 program fault.\n",
                 kDefaultTimeoutSeconds);
}

// Linux key codes of the modifiers the key map knows.
constexpr uint16_t kShiftCode = 42;
constexpr uint16_t kCtrlCode = 29;
constexpr uint16_t kAltCode = 56;

// The key and modifiers that give the keystroke (char, scan) through the
// port's own key map; false when no key gives it.
bool FindKey(uint8_t charCode, uint8_t scanCode, uint16_t *code, uint8_t *mods) {
    const uint8_t tries[] = {0, VL_LFB_SHIFT, VL_LFB_CTRL, VL_LFB_ALT};
    const uint16_t want = static_cast<uint16_t>(scanCode << 8 | charCode);
    for (uint8_t m : tries) {
        for (uint16_t c = 1; c < 256; ++c) {
            UINT16 v = 0;
            if (VL_LfbKeystroke(c, m, &v) && v == want) {
                *code = c;
                *mods = m;
                return true;
            }
        }
    }
    return false;
}

void AddEvent(std::vector<input_event> *out, uint16_t type, uint16_t code, int32_t value) {
    input_event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.code = code;
    e.value = value;
    out->push_back(e);
}

// One report per write: the pipe takes writes up to PIPE_BUF whole.
bool WriteReport(int fd, const std::vector<input_event> &events) {
    const size_t n = events.size() * sizeof(input_event);
    return write(fd, events.data(), n) == static_cast<ssize_t>(n);
}

struct Child {
    pid_t pid = -1;
    int out = -1;  // its stdout
};

bool Spawn(const std::string &program, const std::vector<std::string> &env, Child *child, std::string *error) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        *error = "cannot make a pipe";
        return false;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        *error = "cannot fork";
        return false;
    }
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::string dir = program.substr(0, program.find_last_of('/') == std::string::npos
                                                ? 0
                                                : program.find_last_of('/'));
        if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
        for (const std::string &e : env) putenv(const_cast<char *>(e.c_str()));
        execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        std::fprintf(stderr, "linuxboard: cannot run %s: %s\n", program.c_str(), std::strerror(errno));
        _exit(127);
    }
    close(pipeFds[1]);
    child->pid = pid;
    child->out = pipeFds[0];
    return true;
}

}  // namespace

int main(int argc, char **argv) {
    std::string formatName = "32";
    std::string program;
    long pointerMax = 0;
    int timeoutSeconds = kDefaultTimeoutSeconds;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--format" && i + 1 < argc) {
            formatName = argv[++i];
        } else if ((a == "--timeout" || a == "--pointer-range") && i + 1 < argc) {
            char *end = nullptr;
            const long v = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || v <= 0 || v > 65535) {
                std::fprintf(stderr, "linuxboard: bad %s value '%s'\n", a.c_str(), argv[i]);
                return boardkit::kStatusUsage;
            }
            if (a == "--timeout") {
                timeoutSeconds = static_cast<int>(v);
            } else {
                pointerMax = v;
            }
        } else if (a == "-h" || a == "--help") {
            Usage();
            return 0;
        } else if (!a.empty() && a[0] != '-' && program.empty()) {
            program = a;
        } else {
            Usage();
            return boardkit::kStatusUsage;
        }
    }
    linuxboard::FakeFormat format;
    if (program.empty() || !linuxboard::FormatByName(formatName, &format)) {
        Usage();
        return boardkit::kStatusUsage;
    }
    boardkit::Input input;
    std::string error;
    if (!boardkit::ReadInput(&input, &error)) {
        std::fprintf(stderr, "linuxboard: %s\n", error.c_str());
        return boardkit::kStatusUsage;
    }
    if (access(program.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "linuxboard: %s is not a program\n", program.c_str());
        return boardkit::kStatusUsage;
    }

    // The stand-in devices in a scratch folder.
    const char *tmp = std::getenv("TMPDIR");
    std::string dirTemplate = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/linuxboard.XXXXXX";
    if (mkdtemp(&dirTemplate[0]) == nullptr) {
        std::fprintf(stderr, "linuxboard: cannot make a scratch folder\n");
        return boardkit::kStatusUsage;
    }
    const std::string dir = dirTemplate;
    const std::string fb = dir + "/fb0", keyboardPath = dir + "/keyboard", pointerPath = dir + "/pointer";
    const bool pointer = !input.script.noPointer;
    int keyboard = -1, mouse = -1;
    bool ok = linuxboard::CreateFake(fb, format, 0, &error) && mkfifo(keyboardPath.c_str(), 0600) == 0;
    if (ok && pointer) {
        ok = mkfifo(pointerPath.c_str(), 0600) == 0;
        std::FILE *info = std::fopen((pointerPath + ".info").c_str(), "w");
        const long maxX = pointerMax != 0 ? pointerMax : format.xres - 1;
        const long maxY = pointerMax != 0 ? pointerMax : format.yres - 1;
        ok = ok && info != nullptr && std::fprintf(info, "0 %ld 0 %ld\n", maxX, maxY) > 0;
        if (info != nullptr) ok = std::fclose(info) == 0 && ok;
    }
    // Read-write ends never block to open and never see the reader go.
    if (ok) keyboard = open(keyboardPath.c_str(), O_RDWR | O_CLOEXEC);
    if (ok && pointer) mouse = open(pointerPath.c_str(), O_RDWR | O_CLOEXEC);
    auto cleanUp = [&]() {
        for (const std::string &f : {fb, fb + ".info", keyboardPath, pointerPath, pointerPath + ".info"}) {
            unlink(f.c_str());
        }
        rmdir(dir.c_str());
    };
    if (!ok || keyboard < 0 || (pointer && mouse < 0)) {
        std::fprintf(stderr, "linuxboard: cannot make the stand-in devices in %s%s\n", dir.c_str(),
                     error.empty() ? "" : (": " + error).c_str());
        cleanUp();
        return boardkit::kStatusUsage;
    }

    std::vector<std::string> env = {"VL_FBDEV=" + fb, "VL_EVDEV_KEYBOARD=" + keyboardPath,
                                    "VL_EVDEV_POINTER=" + (pointer ? pointerPath : std::string()),
                                    "VL_EVDEV_STEP=1", "VL_TTY=none"};
    if (format.scale != 0) env.push_back("VL_FBSCALE=" + std::to_string(format.scale));
    Child child;
    if (!Spawn(program, env, &child, &error)) {
        std::fprintf(stderr, "linuxboard: %s\n", error.c_str());
        cleanUp();
        return boardkit::kStatusUsage;
    }

    std::vector<uint8_t> screen;
    std::string deviceError;
    bool askAgain = false;  // a reply that gives the program nothing: the next item at once
    uint8_t held = 0;
    boardkit::Session::Hooks hooks;
    hooks.send = [&](const boardkit::Bytes &frame) {
        // 0xA5, type, payload, check (already well formed).
        const uint8_t type = frame[1];
        std::vector<input_event> report;
        if (type == 'K') {
            uint16_t code = 0;
            uint8_t mods = 0;
            if (!FindKey(frame[2], frame[3], &code, &mods)) {
                char buf[120];
                std::snprintf(buf, sizeof buf, "no key of the US layout gives the keystroke %02X %02X", frame[2],
                              frame[3]);
                deviceError = buf;
                return;
            }
            const uint16_t mod = mods == VL_LFB_SHIFT ? kShiftCode
                                 : mods == VL_LFB_CTRL ? kCtrlCode
                                 : mods == VL_LFB_ALT  ? kAltCode
                                                       : 0;
            if (mod != 0) AddEvent(&report, EV_KEY, mod, 1);
            AddEvent(&report, EV_KEY, code, 1);
            AddEvent(&report, EV_SYN, SYN_REPORT, 0);
            AddEvent(&report, EV_KEY, code, 0);
            if (mod != 0) AddEvent(&report, EV_KEY, mod, 0);
            AddEvent(&report, EV_SYN, SYN_REPORT, 0);
            if (!WriteReport(keyboard, report)) deviceError = "cannot write to the keyboard stream";
        } else if (type == 'P') {
            if (!pointer) {
                askAgain = true;  // no pointer: nothing samples it
                return;
            }
            const int x = static_cast<int16_t>(frame[2] | frame[3] << 8);
            const int y = static_cast<int16_t>(frame[4] | frame[5] << 8);
            const uint8_t buttons = frame[6];
            // Logical pixels to the device's range over the whole panel: the
            // smallest device value that lands in the pixel.
            const int s = format.scale == 0 ? 1 : format.scale;
            const long ox = format.scale == 0 ? 0 : (format.xres - 320 * s) / 2;
            const long oy = format.scale == 0 ? 0 : (format.yres - 240 * s) / 2;
            const long px = ox + static_cast<long>(x) * s, py = oy + static_cast<long>(y) * s;
            const long rx = pointerMax != 0 ? (px * (pointerMax + 1) + format.xres - 1) / format.xres : px;
            const long ry = pointerMax != 0 ? (py * (pointerMax + 1) + format.yres - 1) / format.yres : py;
            // The button first, as a USB tablet sends it.
            if ((buttons ^ held) & 1) AddEvent(&report, EV_KEY, BTN_LEFT, buttons & 1);
            if ((buttons ^ held) & 2) AddEvent(&report, EV_KEY, BTN_RIGHT, (buttons >> 1) & 1);
            if ((buttons ^ held) & 4) AddEvent(&report, EV_KEY, BTN_MIDDLE, (buttons >> 2) & 1);
            held = buttons;
            AddEvent(&report, EV_ABS, ABS_X, static_cast<int32_t>(rx));
            AddEvent(&report, EV_ABS, ABS_Y, static_cast<int32_t>(ry));
            AddEvent(&report, EV_SYN, SYN_REPORT, 0);
            if (!WriteReport(mouse, report)) deviceError = "cannot write to the pointer stream";
        } else if (type == 'W') {
            askAgain = true;  // the program's clock is its own: nothing to let pass
        }
    };
    hooks.screen = [&]() -> const uint8_t * {
        std::string e;
        if (!linuxboard::ReadFake(fb, format, 0, &screen, &e) && deviceError.empty()) {
            deviceError = "the framebuffer is wrong: " + e;
        }
        if (screen.empty()) screen.assign(320 * 240, 0);
        return screen.data();
    };
    boardkit::Session session(std::move(input), hooks);

    std::string line;
    bool ended = false;
    while (!session.finished() && !ended) {
        pollfd p = {child.out, POLLIN, 0};
        const int r = poll(&p, 1, timeoutSeconds * 1000);
        if (r < 0 && errno == EINTR) continue;
        if (r == 0) {
            session.Fault("program fault: silent for " + std::to_string(timeoutSeconds) +
                          " s (runaway loop or deadlock)");
            break;
        }
        char buf[512];
        const ssize_t n = read(child.out, buf, sizeof buf);
        if (n <= 0) {
            ended = true;
            break;
        }
        for (ssize_t i = 0; i < n && !session.finished(); ++i) {
            if (buf[i] != '\n') {
                line += buf[i];
                continue;
            }
            if (line == "vlkit: waiting for input") {
                session.OnTx('R');
                while (askAgain && !session.finished()) {
                    askAgain = false;
                    session.OnTx('R');
                }
            }
            line.clear();
            if (!deviceError.empty()) session.Fault("board harness: " + deviceError);
        }
    }

    int status = session.status();
    std::string message = session.message();
    int childStatus = 0;
    if (session.finished()) {
        kill(child.pid, SIGTERM);
        waitpid(child.pid, &childStatus, 0);
    } else {
        waitpid(child.pid, &childStatus, 0);
        if (WIFSIGNALED(childStatus)) {
            session.Fault(std::string("program fault: ended by signal ") + strsignal(WTERMSIG(childStatus)));
        } else {
            // The program ended: the final screen, and its own status.
            session.OnTx('X');
            session.OnTx(0);
            session.OnTx(0);
        }
        status = session.status();
        message = session.message();
        if (status == boardkit::kStatusEnded && WIFEXITED(childStatus)) status = WEXITSTATUS(childStatus);
    }
    if (!deviceError.empty() && status != boardkit::kStatusFault) {
        status = boardkit::kStatusFault;
        message = "board harness: " + deviceError;
    }
    close(keyboard);
    if (mouse >= 0) close(mouse);
    cleanUp();
    if (!message.empty()) std::fprintf(stderr, "linuxboard: %s\n", message.c_str());
    return status;
}

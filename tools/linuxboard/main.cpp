// main.cpp - linuxboard: runs a program of the Linux framebuffer port with
// the PC port's environment (VL_INPUT, VL_SCREENSHOT) and exit statuses,
// either against a stand-in framebuffer file and evdev streams written to
// pipes, or (--kernel) on Debian's kernel booted in QEMU, with keys and
// tablet events sent through QMP and the screen taken by screendump.
// The program runs in step mode: it says on stdout (the serial console)
// each time it waits for input and then waits for an event, so every
// script item is taken at the poll where the PC port takes it. The script
// replay is boardkit's; its frames become evdev reports or QMP events here.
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

#include "VL_GIALCOM.h"
#include "VL_LFB.h"
#include "fakefb.h"
#include "machine.h"
#include "scratch.h"
#include "session.h"

namespace {

constexpr int kDefaultTimeoutSeconds = 30;
// A boot under TCG on a busy machine: the first line may take a while.
constexpr int kBootTimeoutSeconds = 180;

void Usage() {
    std::fprintf(stderr,
                 "usage: linuxboard [--format NAME] [--pointer-range MAX] [--timeout SECONDS]\n"
                 "                  [--kernel DIR --initramfs SCRIPT] PROGRAM\n"
                 "  Runs a LINUXFB program on a stand-in framebuffer (a file) with keyboard and\n"
                 "  pointer events from pipes. --format: 8, 16, 16bgr, 24, 24bgr, 32 or 32bgra,\n"
                 "  with ,odd ,big or ,scale2 (default 32). --pointer-range: the absolute\n"
                 "  pointer reports 0..MAX on both axes over the whole panel (default: the\n"
                 "  panel's pixels). --timeout: seconds the program may stay silent (default %d).\n"
                 "  --kernel: boot the kernel unpacked in DIR (kernel.sh) in qemu-system-x86_64\n"
                 "  (VL_QEMU_X86 names another) with the program in the initramfs SCRIPT makes.\n"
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
    const pid_t harness = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        *error = "cannot fork";
        return false;
    }
    if (pid == 0) {
        linuxboard::EndWithHarness(harness);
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

// QEMU's key numbers: the PC scan code, 0x80 added for the extended keys
// (Linux numbers the main block by the scan code already).
int QemuKeyNumber(uint16_t code) {
    switch (code) {
        case 96: return 0x9C;   // keypad Enter
        case 102: return 0xC7;  // Home
        case 103: return 0xC8;  // Up
        case 104: return 0xC9;  // PgUp
        case 105: return 0xCB;  // Left
        case 106: return 0xCD;  // Right
        case 107: return 0xCF;  // End
        case 108: return 0xD0;  // Down
        case 109: return 0xD1;  // PgDn
        case 110: return 0xD2;  // Insert
        case 111: return 0xD3;  // Delete
        default: return code;
    }
}

std::string QemuKey(uint16_t code, bool down) {
    return "{\"type\":\"key\",\"data\":{\"down\":" + std::string(down ? "true" : "false") +
           ",\"key\":{\"type\":\"number\",\"data\":" + std::to_string(QemuKeyNumber(code)) + "}}}";
}

std::string QemuButton(const char *button, bool down) {
    return "{\"type\":\"btn\",\"data\":{\"down\":" + std::string(down ? "true" : "false") +
           ",\"button\":\"" + button + "\"}}";
}

std::string QemuAxis(const char *axis, long value) {
    return "{\"type\":\"abs\",\"data\":{\"axis\":\"" + std::string(axis) +
           "\",\"value\":" + std::to_string(value) + "}}";
}

// The screendump's colours back to indices: every pixel must be one of the
// palette's colours exactly.
bool Indices(const std::vector<uint8_t> &rgb, int w, int h, std::vector<uint8_t> *out, std::string *error) {
    if (w != 320 || h != 240) {
        *error = "the screen is " + std::to_string(w) + "x" + std::to_string(h) + ", not 320x240";
        return false;
    }
    out->resize(320 * 240);
    for (size_t i = 0; i < out->size(); ++i) {
        int index = -1;
        for (int c = 0; c < 16 && index < 0; ++c) {
            if (std::memcmp(&rgb[3 * i], VL_VgaPaletteRgb[c], 3) == 0) index = c;
        }
        if (index < 0) {
            *error = "pixel (" + std::to_string(i % 320) + ", " + std::to_string(i / 320) + ") is no palette colour";
            return false;
        }
        (*out)[i] = static_cast<uint8_t>(index);
    }
    return true;
}

}  // namespace

int main(int argc, char **argv) {
    std::string formatName = "32";
    std::string program, kernelDir, initramfs;
    long pointerMax = 0;
    int timeoutSeconds = kDefaultTimeoutSeconds;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--format" && i + 1 < argc) {
            formatName = argv[++i];
        } else if (a == "--kernel" && i + 1 < argc) {
            kernelDir = argv[++i];
        } else if (a == "--initramfs" && i + 1 < argc) {
            initramfs = argv[++i];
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
    const bool qemu = !kernelDir.empty();
    if (program.empty() || !linuxboard::FormatByName(formatName, &format) || qemu == initramfs.empty()) {
        Usage();
        return boardkit::kStatusUsage;
    }
    if (qemu) {
        format = linuxboard::FakeFormat();  // QEMU's VGA at 320x240
        pointerMax = 32767;                 // the virtio tablet's range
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
    // Without QEMU or the kernel package the boot tests are skipped (the
    // words the board tests' skip rule looks for).
    if (qemu && access((kernelDir + "/vmlinux").c_str(), R_OK) != 0) {
        std::fprintf(stderr, "linuxboard: board test skipped: no kernel in %s (tools/linuxboard/kernel.sh "
                     "fetches Debian's linux-image package)\n", kernelDir.c_str());
        return boardkit::kStatusUsage;
    }
    const char *qemuBinary = std::getenv("VL_QEMU_X86");
    if (qemu && std::system((std::string("command -v '") +
                             (qemuBinary != nullptr && *qemuBinary != '\0' ? qemuBinary : "qemu-system-x86_64") +
                             "' > /dev/null").c_str()) != 0) {
        std::fprintf(stderr, "linuxboard: board test skipped: qemu-system-x86_64 is not installed "
                     "(sh tools/setup.sh linuxfb)\n");
        return boardkit::kStatusUsage;
    }
    const bool pointer = !(input.script && input.script->NoPointer());

    // The stand-in devices in a scratch folder.
    std::string dir, fb, keyboardPath, pointerPath;
    int keyboard = -1, mouse = -1;
    auto cleanUp = [&]() {
        linuxboard::ScratchClear();
        if (keyboard >= 0) close(keyboard);
        if (mouse >= 0) close(mouse);
        keyboard = mouse = -1;
        if (dir.empty()) return;
        for (const std::string &f : {fb, fb + ".info", keyboardPath, pointerPath, pointerPath + ".info"}) {
            unlink(f.c_str());
        }
        rmdir(dir.c_str());
    };
    linuxboard::Machine machine;
    Child child;
    const std::string programDir =
        program.find('/') == std::string::npos ? "." : program.substr(0, program.find_last_of('/'));
    if (qemu) {
        if (!machine.Start(initramfs, kernelDir, program, programDir + "/FNT", &error)) {
            std::fprintf(stderr, "linuxboard: cannot boot the kernel: %s\n", error.c_str());
            return boardkit::kStatusUsage;
        }
    } else {
        const char *tmp = std::getenv("TMPDIR");
        std::string t = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/linuxboard.XXXXXX";
        if (mkdtemp(&t[0]) == nullptr) {
            std::fprintf(stderr, "linuxboard: cannot make a scratch folder\n");
            return boardkit::kStatusUsage;
        }
        dir = t;
        fb = dir + "/fb0";
        keyboardPath = dir + "/keyboard";
        pointerPath = dir + "/pointer";
        for (const std::string &f : {dir, fb, fb + ".info", keyboardPath, pointerPath, pointerPath + ".info"}) {
            linuxboard::ScratchAdd(f);
        }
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
        if (!Spawn(program, env, &child, &error)) {
            std::fprintf(stderr, "linuxboard: %s\n", error.c_str());
            cleanUp();
            return boardkit::kStatusUsage;
        }
    }

    std::vector<uint8_t> screen;
    std::string deviceError;
    bool askAgain = false;  // a reply that gives the program nothing: the next item at once
    uint8_t held = 0;
    long lastX = 0, lastY = 0;  // the tablet's axes as last sent (a kernel drops repeats)
    auto sendKey = [&](uint16_t code, uint16_t mod) {
        std::string e;
        if (qemu) {
            std::vector<std::string> events;
            // Code 0 (a lone Shift, the end's any-event) is no key: QEMU
            // would report "unmapped key: 0" for it.
            if (mod != 0) events.push_back(QemuKey(mod, true));
            if (code != 0) events.push_back(QemuKey(code, true));
            if (code != 0) events.push_back(QemuKey(code, false));
            if (mod != 0) events.push_back(QemuKey(mod, false));
            if (!machine.SendEvents(events, &e)) deviceError = e;
            return;
        }
        std::vector<input_event> report;
        if (mod != 0) AddEvent(&report, EV_KEY, mod, 1);
        if (code != 0) AddEvent(&report, EV_KEY, code, 1);
        AddEvent(&report, EV_SYN, SYN_REPORT, 0);
        if (code != 0) AddEvent(&report, EV_KEY, code, 0);
        if (mod != 0) AddEvent(&report, EV_KEY, mod, 0);
        AddEvent(&report, EV_SYN, SYN_REPORT, 0);
        if (!WriteReport(keyboard, report)) deviceError = "cannot write to the keyboard stream";
    };
    boardkit::Session::Hooks hooks;
    hooks.send = [&](const boardkit::Bytes &wire) {
        uint8_t type = 0;
        boardkit::Bytes payload;
        if (!boardkit::ReadReply(wire, &type, &payload)) return;
        // frame[2..]: the payload, where the type and the sequence number
        // stand in frame[0] and frame[1].
        boardkit::Bytes frame{type, 0};
        frame.insert(frame.end(), payload.begin(), payload.end());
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
            sendKey(code, mods == VL_LFB_SHIFT  ? kShiftCode
                          : mods == VL_LFB_CTRL ? kCtrlCode
                          : mods == VL_LFB_ALT  ? kAltCode
                                                : 0);
        } else if (type == 'P') {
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
            const uint8_t changed = static_cast<uint8_t>(buttons ^ held);
            // No pointer: nothing samples it. A kernel passes on no report
            // that changes nothing, so such a state is not sent either.
            if (!pointer || (qemu && changed == 0 && rx == lastX && ry == lastY)) {
                askAgain = true;
                return;
            }
            held = buttons;
            lastX = rx;
            lastY = ry;
            if (qemu) {
                std::vector<std::string> events;
                if (changed & 1) events.push_back(QemuButton("left", buttons & 1));
                if (changed & 2) events.push_back(QemuButton("right", buttons & 2));
                if (changed & 4) events.push_back(QemuButton("middle", buttons & 4));
                events.push_back(QemuAxis("x", rx));
                events.push_back(QemuAxis("y", ry));
                std::string e;
                if (!machine.SendEvents(events, &e)) deviceError = e;
                return;
            }
            // The button first, as a USB tablet sends it.
            std::vector<input_event> report;
            if (changed & 1) AddEvent(&report, EV_KEY, BTN_LEFT, buttons & 1);
            if (changed & 2) AddEvent(&report, EV_KEY, BTN_RIGHT, (buttons >> 1) & 1);
            if (changed & 4) AddEvent(&report, EV_KEY, BTN_MIDDLE, (buttons >> 2) & 1);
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
        bool ok;
        if (qemu) {
            std::vector<uint8_t> rgb;
            int w = 0, h = 0;
            ok = machine.Screendump(&rgb, &w, &h, &e) && Indices(rgb, w, h, &screen, &e);
        } else {
            ok = linuxboard::ReadFake(fb, format, 0, &screen, &e);
        }
        if (!ok && deviceError.empty()) deviceError = "the framebuffer is wrong: " + e;
        if (screen.size() != 320 * 240) screen.assign(320 * 240, 0);
        return screen.data();
    };
    boardkit::Session session(std::move(input), hooks);
    // The program's lines stand for the serial protocol's requests and end
    // report, each its own frame with the next sequence number.
    uint8_t seq = 0;
    auto tell = [&](uint8_t type) {
        const boardkit::Bytes payload(type == 'X' ? 2 * boardkit::kDropCauses : 0, 0);
        for (uint8_t b : boardkit::Frame(type, ++seq, payload)) session.OnTx(b);
    };

    // The program's lines, from its stdout or the serial console.
    std::string pending;
    bool booted = false;
    auto nextLine = [&](std::string *line, bool *ended) -> bool {
        const int limit = (qemu && !booted ? kBootTimeoutSeconds : timeoutSeconds) * 1000;
        if (qemu) return machine.ReadLine(line, limit, ended);
        *ended = false;
        for (;;) {
            const size_t nl = pending.find('\n');
            if (nl != std::string::npos) {
                *line = pending.substr(0, nl);
                pending.erase(0, nl + 1);
                return true;
            }
            pollfd p = {child.out, POLLIN, 0};
            const int r = poll(&p, 1, limit);
            if (r < 0 && errno == EINTR) continue;
            if (r == 0) return false;
            char buf[512];
            const ssize_t n = read(child.out, buf, sizeof buf);
            if (n <= 0) {
                *ended = true;
                return false;
            }
            pending.append(buf, static_cast<size_t>(n));
        }
    };

    int exitCode = -1;  // the program's, once known
    std::string exitFault;
    while (!session.finished()) {
        std::string line;
        bool ended = false;
        if (!nextLine(&line, &ended)) {
            if (!ended) {
                session.Fault(qemu && !booted ? "program fault: the program did not start within " +
                                                    std::to_string(kBootTimeoutSeconds) + " s of the boot"
                                              : "program fault: silent for " + std::to_string(timeoutSeconds) +
                                                    " s (runaway loop or deadlock)");
            }
            break;
        }
        if (line.rfind("vlkit: linuxfb ready", 0) == 0) booted = true;
        if (line == "vlkit: waiting for input") {
            tell('R');
            while (askAgain && !session.finished()) {
                askAgain = false;
                tell('R');
            }
        } else if (line == "vlkit: end") {
            // The last picture while the program still has the screen, then
            // any event (a lone Shift) lets it give the console back.
            tell('X');
            sendKey(0, kShiftCode);
        } else if (qemu && line.rfind("vlkit: exit ", 0) == 0) {
            exitCode = std::atoi(line.c_str() + 12);
            break;
        }
        if (!deviceError.empty()) session.Fault("board harness: " + deviceError);
    }

    int status = session.status();
    std::string message = session.message();
    if (qemu) {
        // The program's end status came on the console; wait for it after
        // the final picture.
        while (exitCode < 0 && session.finished() && status == boardkit::kStatusEnded) {
            std::string line;
            bool ended = false;
            if (!machine.ReadLine(&line, timeoutSeconds * 1000, &ended)) break;
            if (line.rfind("vlkit: exit ", 0) == 0) exitCode = std::atoi(line.c_str() + 12);
        }
        machine.Stop();
        if (exitCode > 128) exitFault = "ended by signal " + std::to_string(exitCode - 128);
    } else {
        int childStatus = 0;
        if (session.finished() && message.empty() && status == boardkit::kStatusEnded) {
            waitpid(child.pid, &childStatus, 0);
        } else {
            kill(child.pid, SIGTERM);
            waitpid(child.pid, &childStatus, 0);
        }
        if (WIFEXITED(childStatus)) exitCode = WEXITSTATUS(childStatus);
        if (WIFSIGNALED(childStatus) && !session.finished()) {
            exitFault = std::string("ended by signal ") + strsignal(WTERMSIG(childStatus));
        }
    }
    if (!session.finished() && !qemu && exitFault.empty() && exitCode >= 0) {
        // Ended without VL_EndGraphEnv: the stand-in keeps the last picture.
        tell('X');
        status = session.status();
        message = session.message();
    }
    if (!session.finished()) {
        // Ended without its "end" line: VL_EndGraphEnv never ran.
        session.Fault("program fault: " + (exitFault.empty() ? "ended without giving the display back (status " +
                                                                   std::to_string(exitCode) + ")"
                                                             : exitFault));
        status = session.status();
        message = session.message();
    } else if (status == boardkit::kStatusEnded && message.empty()) {
        if (!exitFault.empty()) {
            status = boardkit::kStatusFault;
            message = "program fault: " + exitFault;
        } else if (exitCode >= 0) {
            status = exitCode;
        }
    }
    if (!deviceError.empty() && status != boardkit::kStatusFault) {
        status = boardkit::kStatusFault;
        message = "board harness: " + deviceError;
    }
    cleanUp();
    if (!message.empty()) std::fprintf(stderr, "linuxboard: %s\n", message.c_str());
    return status;
}

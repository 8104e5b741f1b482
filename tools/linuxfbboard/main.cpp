// main.cpp - linuxfbboard: runs a program of the Linux framebuffer port with
// the PC port's environment (VL_INPUT, VL_SCREENSHOT) and exit statuses,
// either against a stand-in framebuffer file and evdev streams written to
// pipes, or (--kernel) on Debian's kernel booted in QEMU, with keys and
// tablet events sent through QMP and the screen taken by screendump, behind
// boardkit's harness main. The program runs in step mode: it says on
// stdout (the serial console) each time it waits for input and then waits
// for an event, so every script item is taken at the poll where the PC port
// takes it. The script replay is boardkit's; its frames become evdev
// reports or QMP events here.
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
#include <deque>
#include <string>
#include <vector>

#include "VL_GIALCOM.h"
#include "VL_LFB.h"
#include "fakefb.h"
#include "harness.h"
#include "machine.h"
#include "scratch.h"

namespace {

constexpr int kDefaultTimeoutSeconds = 30;
// A boot under TCG on a busy machine: the first line may take a while.
constexpr int kBootTimeoutSeconds = 180;
// How long a read of the program's lines waits before the main looks at
// the clock.
constexpr int kSliceMs = 500;

long NowMs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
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
        linuxfbboard::EndWithHarness(harness);
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::string dir = program.substr(0, program.find_last_of('/') == std::string::npos
                                                ? 0
                                                : program.find_last_of('/'));
        if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
        for (const std::string &e : env) putenv(const_cast<char *>(e.c_str()));
        execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        std::fprintf(stderr, "linuxfbboard: cannot run %s: %s\n", program.c_str(), std::strerror(errno));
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


class LinuxfbBoard : public boardkit::LinkBoard {
public:
    ~LinuxfbBoard() override { CleanUp(); }
    LinuxfbBoard()
        : LinkBoard({"linuxfbboard",
                     "[--format NAME] [--pointer-range MAX] [--kernel DIR --initramfs SCRIPT] PROGRAM",
                     "  Runs a LINUXFB program on a stand-in framebuffer (a file) with keyboard and\n"
                     "  pointer events from pipes. --format: 8, 16, 16bgr, 24, 24bgr, 32 or 32bgra,\n"
                     "  with ,odd ,big or ,scale2 (default 32). --pointer-range: the absolute\n"
                     "  pointer reports 0..MAX on both axes over the whole panel (default: the\n"
                     "  panel's pixels). --timeout: wall-clock seconds the program may stay silent.\n"
                     "  --kernel: boot the kernel unpacked in DIR (kernel.sh) in qemu-system-x86_64\n"
                     "  (VL_QEMU_X86 names another) with the program in the initramfs SCRIPT makes.\n"
                     "  A program that ends by itself gives its own exit status.\n",
                     kDefaultTimeoutSeconds,
                     {{"--format", true},
                      {"--pointer-range", true, nullptr, nullptr, &pointerMax_, 65535},
                      {"--kernel", true, &kernelDir_},
                      {"--initramfs", true, &initramfs_}}}) {}
    // --format.
    bool SetOption(const std::string &, const std::string &value, std::string *error) override {
        if (linuxfbboard::FormatByName(value, &format_)) return true;
        *error = "bad --format value '" + value + "'";
        return false;
    }

    bool Start(const std::string &image, const boardkit::Input &input, int timeoutSeconds,
               std::string *error) override;
    void Send(const boardkit::Bytes &wire) override;
    Received Receive(uint8_t *byte, uint64_t deadlineUs, std::string *why) override;
    const uint8_t *Screen() override;
    // The program's clock is the wall clock: time since its last line.
    bool Clock(uint64_t *us) override {
        if (qemu_ && !booted_) return false;
        *us = static_cast<uint64_t>(NowMs() - lastLineMs_) * 1000;
        return true;
    }
    std::string HarnessError() const override { return deviceError_; }
    const char *FaultPrefix() const override { return "program fault: "; }
    const char *ClockName() const override { return "wall time"; }
    bool ClockRunsInWaits() const override { return true; }
    void Finish(boardkit::Outcome *out) override;

private:
    void CleanUp();
    void SendKey(uint16_t code, uint16_t mod);
    // The program's lines stand for the serial protocol's requests and end
    // report, each its own frame with the next sequence number.
    void Tell(uint8_t type) {
        const boardkit::Bytes payload(type == 'X' ? 2 * boardkit::kDropCauses : 0, 0);
        for (uint8_t b : boardkit::Frame(type, ++seq_, payload)) told_.push_back(b);
    }
    bool NextLine(std::string *line, int limitMs, bool *ended);

    std::string program_, kernelDir_, initramfs_;
    linuxfbboard::FakeFormat format_;
    long pointerMax_ = 0;
    int timeoutSeconds_ = kDefaultTimeoutSeconds;
    bool qemu_ = false;
    bool pointer_ = true;
    // The stand-in devices in a scratch folder.
    std::string dir_, fb_, keyboardPath_, pointerPath_;
    int keyboard_ = -1, mouse_ = -1;
    linuxfbboard::Machine machine_;
    Child child_;
    bool reaped_ = false;
    std::string pending_;  // the program's output after its last whole line
    std::deque<uint8_t> told_;
    uint8_t seq_ = 0;
    bool booted_ = false;
    long startMs_ = 0, lastLineMs_ = 0;
    bool endSeen_ = false;  // its "end" line: it waits for any event to give the console back
    int exitCode_ = -1;     // the program's, once known
    std::vector<uint8_t> screen_;
    std::string deviceError_;
    uint8_t held_ = 0;
    long lastX_ = 0, lastY_ = 0;  // the tablet's axes as last sent (a kernel drops repeats)
};

void LinuxfbBoard::CleanUp() {
    linuxfbboard::ScratchClear();
    if (keyboard_ >= 0) close(keyboard_);
    if (mouse_ >= 0) close(mouse_);
    keyboard_ = mouse_ = -1;
    if (dir_.empty()) return;
    for (const std::string &f : {fb_, fb_ + ".info", keyboardPath_, pointerPath_, pointerPath_ + ".info"}) {
        unlink(f.c_str());
    }
    rmdir(dir_.c_str());
    dir_.clear();
}

bool LinuxfbBoard::Start(const std::string &image, const boardkit::Input &input, int timeoutSeconds,
                       std::string *error) {
    program_ = image;
    timeoutSeconds_ = timeoutSeconds;
    qemu_ = !kernelDir_.empty();
    if (qemu_ == initramfs_.empty()) {
        *error = "--kernel DIR and --initramfs SCRIPT go together";
        return false;
    }
    if (qemu_) {
        format_ = linuxfbboard::FakeFormat();  // QEMU's VGA at 320x240
        pointerMax_ = 32767;                 // the virtio tablet's range
    }
    if (access(program_.c_str(), X_OK) != 0) {
        *error = program_ + " is not a program";
        return false;
    }
    // Without QEMU or the kernel package the boot tests are skipped (the
    // words the board tests' skip rule looks for).
    if (qemu_ && access((kernelDir_ + "/vmlinux").c_str(), R_OK) != 0) {
        *error = "board test skipped: no kernel in " + kernelDir_ +
                 " (tools/linuxfbboard/kernel.sh fetches Debian's linux-image package)";
        return false;
    }
    const char *qemuBinary = std::getenv("VL_QEMU_X86");
    if (qemu_ && std::system((std::string("command -v '") +
                              (qemuBinary != nullptr && *qemuBinary != '\0' ? qemuBinary : "qemu-system-x86_64") +
                              "' > /dev/null").c_str()) != 0) {
        *error = "board test skipped: qemu-system-x86_64 is not installed (sh tools/setup.sh linuxfb)";
        return false;
    }
    pointer_ = !(input.script && input.script->NoPointer());
    startMs_ = lastLineMs_ = NowMs();
    const std::string programDir =
        program_.find('/') == std::string::npos ? "." : program_.substr(0, program_.find_last_of('/'));
    if (qemu_) {
        if (!machine_.Start(initramfs_, kernelDir_, program_, programDir + "/FNT", error)) {
            *error = "cannot boot the kernel: " + *error;
            return false;
        }
        return true;
    }
    const char *tmp = std::getenv("TMPDIR");
    std::string t = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/linuxfbboard.XXXXXX";
    if (mkdtemp(&t[0]) == nullptr) {
        *error = "cannot make a scratch folder";
        return false;
    }
    dir_ = t;
    fb_ = dir_ + "/fb0";
    keyboardPath_ = dir_ + "/keyboard";
    pointerPath_ = dir_ + "/pointer";
    for (const std::string &f : {dir_, fb_, fb_ + ".info", keyboardPath_, pointerPath_, pointerPath_ + ".info"}) {
        linuxfbboard::ScratchAdd(f);
    }
    std::string e;
    bool ok = linuxfbboard::CreateFake(fb_, format_, 0, &e) && mkfifo(keyboardPath_.c_str(), 0600) == 0;
    if (ok && pointer_) {
        ok = mkfifo(pointerPath_.c_str(), 0600) == 0;
        std::FILE *info = std::fopen((pointerPath_ + ".info").c_str(), "w");
        const long maxX = pointerMax_ != 0 ? pointerMax_ : format_.xres - 1;
        const long maxY = pointerMax_ != 0 ? pointerMax_ : format_.yres - 1;
        ok = ok && info != nullptr && std::fprintf(info, "0 %ld 0 %ld\n", maxX, maxY) > 0;
        if (info != nullptr) ok = std::fclose(info) == 0 && ok;
    }
    // Read-write ends never block to open and never see the reader go.
    if (ok) keyboard_ = open(keyboardPath_.c_str(), O_RDWR | O_CLOEXEC);
    if (ok && pointer_) mouse_ = open(pointerPath_.c_str(), O_RDWR | O_CLOEXEC);
    if (!ok || keyboard_ < 0 || (pointer_ && mouse_ < 0)) {
        *error = "cannot make the stand-in devices in " + dir_ + (e.empty() ? "" : ": " + e);
        CleanUp();
        return false;
    }
    std::vector<std::string> env = {"VL_FBDEV=" + fb_, "VL_EVDEV_KEYBOARD=" + keyboardPath_,
                                    "VL_EVDEV_POINTER=" + (pointer_ ? pointerPath_ : std::string()),
                                    "VL_EVDEV_STEP=1", "VL_TTY=none"};
    if (format_.scale != 0) env.push_back("VL_FBSCALE=" + std::to_string(format_.scale));
    if (!Spawn(program_, env, &child_, error)) {
        CleanUp();
        return false;
    }
    return true;
}

void LinuxfbBoard::SendKey(uint16_t code, uint16_t mod) {
    std::string e;
    if (qemu_) {
        std::vector<std::string> events;
        // Code 0 (a lone Shift, the end's any-event) is no key: QEMU
        // would report "unmapped key: 0" for it.
        if (mod != 0) events.push_back(QemuKey(mod, true));
        if (code != 0) events.push_back(QemuKey(code, true));
        if (code != 0) events.push_back(QemuKey(code, false));
        if (mod != 0) events.push_back(QemuKey(mod, false));
        if (!machine_.SendEvents(events, &e)) deviceError_ = e;
        return;
    }
    std::vector<input_event> report;
    if (mod != 0) AddEvent(&report, EV_KEY, mod, 1);
    if (code != 0) AddEvent(&report, EV_KEY, code, 1);
    AddEvent(&report, EV_SYN, SYN_REPORT, 0);
    if (code != 0) AddEvent(&report, EV_KEY, code, 0);
    if (mod != 0) AddEvent(&report, EV_KEY, mod, 0);
    AddEvent(&report, EV_SYN, SYN_REPORT, 0);
    if (!WriteReport(keyboard_, report)) deviceError_ = "cannot write to the keyboard stream";
}

// A reply becomes an evdev report or QMP events; one that gives the program
// nothing (a wait: its clock is its own; a pointer state nobody samples or
// a kernel would not pass on) has the next item asked for at once.
void LinuxfbBoard::Send(const boardkit::Bytes &wire) {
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
            deviceError_ = buf;
            return;
        }
        SendKey(code, mods == VL_LFB_SHIFT  ? kShiftCode
                      : mods == VL_LFB_CTRL ? kCtrlCode
                      : mods == VL_LFB_ALT  ? kAltCode
                                            : 0);
    } else if (type == 'P') {
        const int x = static_cast<int16_t>(frame[2] | frame[3] << 8);
        const int y = static_cast<int16_t>(frame[4] | frame[5] << 8);
        const uint8_t buttons = frame[6];
        // Logical pixels to the device's range over the whole panel: the
        // smallest device value that lands in the pixel.
        const int s = format_.scale == 0 ? 1 : format_.scale;
        const long ox = format_.scale == 0 ? 0 : (format_.xres - 320 * s) / 2;
        const long oy = format_.scale == 0 ? 0 : (format_.yres - 240 * s) / 2;
        const long px = ox + static_cast<long>(x) * s, py = oy + static_cast<long>(y) * s;
        const long rx = pointerMax_ != 0 ? (px * (pointerMax_ + 1) + format_.xres - 1) / format_.xres : px;
        const long ry = pointerMax_ != 0 ? (py * (pointerMax_ + 1) + format_.yres - 1) / format_.yres : py;
        const uint8_t changed = static_cast<uint8_t>(buttons ^ held_);
        // No pointer: nothing samples it. A kernel passes on no report
        // that changes nothing, so such a state is not sent either.
        if (!pointer_ || (qemu_ && changed == 0 && rx == lastX_ && ry == lastY_)) {
            Tell('R');
            return;
        }
        held_ = buttons;
        lastX_ = rx;
        lastY_ = ry;
        if (qemu_) {
            std::vector<std::string> events;
            if (changed & 1) events.push_back(QemuButton("left", buttons & 1));
            if (changed & 2) events.push_back(QemuButton("right", buttons & 2));
            if (changed & 4) events.push_back(QemuButton("middle", buttons & 4));
            events.push_back(QemuAxis("x", rx));
            events.push_back(QemuAxis("y", ry));
            std::string e;
            if (!machine_.SendEvents(events, &e)) deviceError_ = e;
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
        if (!WriteReport(mouse_, report)) deviceError_ = "cannot write to the pointer stream";
    } else if (type == 'W') {
        Tell('R');
    }
}

const uint8_t *LinuxfbBoard::Screen() {
    std::string e;
    bool ok;
    if (qemu_) {
        std::vector<uint8_t> rgb;
        int w = 0, h = 0;
        ok = machine_.Screendump(&rgb, &w, &h, &e) && Indices(rgb, w, h, &screen_, &e);
    } else {
        ok = linuxfbboard::ReadFake(fb_, format_, 0, &screen_, &e);
    }
    if (!ok && deviceError_.empty()) deviceError_ = "the framebuffer is wrong: " + e;
    if (screen_.size() != 320 * 240) screen_.assign(320 * 240, 0);
    return screen_.data();
}

// The program's lines, from its stdout or the serial console.
bool LinuxfbBoard::NextLine(std::string *line, int limitMs, bool *ended) {
    if (qemu_) return machine_.ReadLine(line, limitMs, ended);
    *ended = false;
    for (;;) {
        const size_t nl = pending_.find('\n');
        if (nl != std::string::npos) {
            *line = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            return true;
        }
        pollfd p = {child_.out, POLLIN, 0};
        const int r = poll(&p, 1, limitMs);
        if (r < 0 && errno == EINTR) continue;
        if (r == 0) return false;
        char buf[512];
        const ssize_t n = read(child_.out, buf, sizeof buf);
        if (n <= 0) {
            *ended = true;
            return false;
        }
        pending_.append(buf, static_cast<size_t>(n));
    }
}

LinuxfbBoard::Received LinuxfbBoard::Receive(uint8_t *byte, uint64_t, std::string *why) {
    while (told_.empty()) {
        std::string line;
        bool ended = false;
        if (!NextLine(&line, kSliceMs, &ended)) {
            if (!ended) {
                if (qemu_ && !booted_ && NowMs() - startMs_ > kBootTimeoutSeconds * 1000L) {
                    *why = "program fault: the program did not start within " + std::to_string(kBootTimeoutSeconds) +
                           " s of the boot";
                    return Received::kEnded;
                }
                return Received::kNothing;
            }
            if (qemu_) {
                *why = "program fault: ended without giving the display back (status -1)";
                return Received::kEnded;
            }
            int childStatus = 0;
            waitpid(child_.pid, &childStatus, 0);
            reaped_ = true;
            if (WIFSIGNALED(childStatus)) {
                *why = std::string("program fault: ended by signal ") + strsignal(WTERMSIG(childStatus));
                return Received::kEnded;
            }
            // Ended without VL_EndGraphEnv: the stand-in keeps the last picture.
            if (WIFEXITED(childStatus)) exitCode_ = WEXITSTATUS(childStatus);
            Tell('X');
            break;
        }
        lastLineMs_ = NowMs();
        if (line.rfind("vlkit: linuxfb ready", 0) == 0) booted_ = true;
        if (line == "vlkit: waiting for input") {
            Tell('R');
        } else if (line == "vlkit: end") {
            // The last picture while the program still has the screen; then
            // any event lets it give the console back (Finish).
            Tell('X');
            endSeen_ = true;
        } else if (qemu_ && line.rfind("vlkit: exit ", 0) == 0) {
            // Ended without its "end" line: VL_EndGraphEnv never ran.
            exitCode_ = std::atoi(line.c_str() + 12);
            *why = "program fault: " + (exitCode_ > 128 ? "ended by signal " + std::to_string(exitCode_ - 128)
                                                        : "ended without giving the display back (status " +
                                                              std::to_string(exitCode_) + ")");
            return Received::kEnded;
        }
    }
    *byte = told_.front();
    told_.pop_front();
    return Received::kByte;
}

void LinuxfbBoard::Finish(boardkit::Outcome *out) {
    const bool ended = out->status == boardkit::kStatusEnded && out->message.empty();
    if (endSeen_) SendKey(0, kShiftCode);
    std::string exitFault;
    if (qemu_) {
        // The program's end status comes on the console after the final
        // picture.
        while (exitCode_ < 0 && ended) {
            std::string line;
            bool closed = false;
            if (!machine_.ReadLine(&line, timeoutSeconds_ * 1000, &closed)) break;
            if (line.rfind("vlkit: exit ", 0) == 0) exitCode_ = std::atoi(line.c_str() + 12);
        }
        machine_.Stop();
        if (ended && exitCode_ > 128) exitFault = "ended by signal " + std::to_string(exitCode_ - 128);
    } else if (!reaped_ && child_.pid > 0) {
        int childStatus = 0;
        if (!ended) kill(child_.pid, SIGTERM);
        waitpid(child_.pid, &childStatus, 0);
        reaped_ = true;
        if (WIFEXITED(childStatus)) exitCode_ = WEXITSTATUS(childStatus);
    }
    if (ended) {
        if (!exitFault.empty()) {
            out->status = boardkit::kStatusFault;
            out->message = "program fault: " + exitFault;
        } else if (exitCode_ >= 0) {
            out->status = exitCode_;
        }
    }
    if (!deviceError_.empty() && out->status != boardkit::kStatusFault) {
        out->status = boardkit::kStatusFault;
        out->message = "board harness: " + deviceError_;
    }
    CleanUp();
}

}  // namespace

int main(int argc, char **argv) {
    LinuxfbBoard board;
    return boardkit::HarnessMain(board, argc, argv);
}

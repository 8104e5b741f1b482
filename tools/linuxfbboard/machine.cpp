// machine.cpp - the QEMU boot.
#include "machine.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "scratch.h"

namespace linuxfbboard {

namespace {

// Bounds for a QEMU that hangs, not expectations: a loaded machine may take
// many seconds to start one or to answer.
constexpr int kQmpTimeoutMs = 120000;
// How long a guest that has announced its wait may stay busy: only a bound
// for a broken one.
constexpr int kIdleTimeoutMs = 120000;

long NowMs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
}

void Nap() { usleep(2000); }

}  // namespace

Machine::~Machine() { Stop(); }

bool Machine::Start(const std::string &script, const std::string &kernelDir, const std::string &program,
                    const std::string &fonts, std::string *error) {
    const char *tmp = std::getenv("TMPDIR");
    std::string t = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/linuxfbboard-qemu.XXXXXX";
    if (mkdtemp(&t[0]) == nullptr) {
        *error = "cannot make a scratch folder";
        return false;
    }
    // A QEMU that has gone makes a QMP write fail with EPIPE, reported as
    // such, instead of ending the harness silently with its files left.
    signal(SIGPIPE, SIG_IGN);
    dir_ = t;
    const std::string initrd = dir_ + "/initrd", serial = dir_ + "/serial", qmp = dir_ + "/qmp";
    for (const std::string &f : {dir_, initrd, serial, qmp, dir_ + "/screen.ppm"}) ScratchAdd(f);
    const std::string make = "sh '" + script + "' '" + kernelDir + "/root' '" + program + "' '" + fonts + "' '" +
                             initrd + "'";
    if (std::system(make.c_str()) != 0) {
        *error = "cannot make the initramfs (" + make + ")";
        return false;
    }
    std::FILE *f = std::fopen(serial.c_str(), "w");
    if (f != nullptr) std::fclose(f);
    serial_ = open(serial.c_str(), O_RDONLY | O_CLOEXEC);
    const char *qemu = std::getenv("VL_QEMU_X86");
    const std::string binary = qemu != nullptr && *qemu != '\0' ? qemu : "qemu-system-x86_64";
    // One processor: AwaitIdle relies on it.
    std::vector<std::string> args = {binary, "-M", "pc", "-smp", "1", "-m", "256", "-display", "none", "-vga", "none",
                                     "-device", "VGA,xres=320,yres=240", "-device", "virtio-tablet-pci",
                                     "-device", "virtio-keyboard-pci", "-serial", "file:" + serial,
                                     "-monitor", "none", "-qmp", "unix:" + qmp + ",server=on,wait=off",
                                     "-kernel", kernelDir + "/vmlinux", "-initrd", initrd, "-append",
                                     "console=ttyS0 quiet mitigations=off", "-no-reboot"};
    const pid_t harness = getpid();
    pid_ = fork();
    if (pid_ < 0) {
        *error = "cannot fork";
        return false;
    }
    if (pid_ == 0) {
        EndWithHarness(harness);
        std::vector<char *> argv;
        for (std::string &a : args) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // QMP: the socket appears once QEMU is up.
    const long until = NowMs() + kQmpTimeoutMs;
    while (qmp_ < 0 && NowMs() < until) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            *error = binary + " did not start";
            return false;
        }
        const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a;
        std::memset(&a, 0, sizeof a);
        a.sun_family = AF_UNIX;
        std::snprintf(a.sun_path, sizeof a.sun_path, "%s", qmp.c_str());
        if (connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0) {
            qmp_ = s;
        } else {
            close(s);
            Nap();
        }
    }
    if (qmp_ < 0) {
        *error = "no QMP socket from " + binary;
        return false;
    }
    return Command("{\"execute\":\"qmp_capabilities\"}", error);
}

bool Machine::ReadLine(std::string *line, int timeoutMs, bool *ended) {
    *ended = false;
    const long until = NowMs() + timeoutMs;
    for (;;) {
        const size_t nl = serialBuffer_.find('\n');
        if (nl != std::string::npos) {
            *line = serialBuffer_.substr(0, nl);
            if (!line->empty() && line->back() == '\r') line->pop_back();
            serialBuffer_.erase(0, nl + 1);
            return true;
        }
        char buf[4096];
        const ssize_t n = read(serial_, buf, sizeof buf);
        if (n > 0) {
            serialBuffer_.append(buf, static_cast<size_t>(n));
            continue;
        }
        int status = 0;
        if (pid_ < 0 || waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            *ended = true;
            return false;
        }
        if (NowMs() >= until) return false;
        Nap();  // the console is a file that grows: looked at again shortly
    }
}

bool Machine::Command(const std::string &json, std::string *error, std::string *answer) {
    const std::string out = json + "\n";
    if (write(qmp_, out.data(), out.size()) != static_cast<ssize_t>(out.size())) {
        *error = "QMP write failed";
        return false;
    }
    const long until = NowMs() + kQmpTimeoutMs;
    for (;;) {
        // Told apart by the outermost keys, as cortexmboard does: an event
        // whose data holds "return" is not an answer.
        std::string line;
        while (qmpReader_.NextLine(&line)) {
            const cortexmboard::QmpKind kind = cortexmboard::ClassifyQmpLine(line);
            if (kind == cortexmboard::QmpKind::Return) {
                if (answer != nullptr) *answer = line;
                return true;
            }
            if (kind == cortexmboard::QmpKind::Error) {
                *error = "QMP: " + line;
                return false;
            }
        }
        pollfd p = {qmp_, POLLIN, 0};
        const long left = until - NowMs();
        if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) {
            *error = "QMP gave no answer";
            return false;
        }
        char buf[4096];
        const ssize_t n = read(qmp_, buf, sizeof buf);
        if (n <= 0) {
            *error = "QMP closed";
            return false;
        }
        if (!qmpReader_.Feed(buf, static_cast<size_t>(n))) {
            *error = "QMP sent a line longer than any answer";
            return false;
        }
    }
}

bool Machine::SendEvents(const std::vector<std::string> &events, std::string *error) {
    std::string json = "{\"execute\":\"input-send-event\",\"arguments\":{\"events\":[";
    for (size_t i = 0; i < events.size(); ++i) json += (i ? "," : "") + events[i];
    return Command(json + "]}}", error);
}

// The guest has one processor, and its kernel halts it only when nothing is
// left to run. The program queued its display work (DRM's fbdev emulation
// copies its shadow buffer to the display in a kernel worker, after the
// program's fsync has returned) before it announced the wait, so a halt
// seen after that line means the picture is on the display.
bool Machine::AwaitIdle(std::string *error) {
    const long until = NowMs() + kIdleTimeoutMs;
    for (;;) {
        std::string answer;
        if (!Command("{\"execute\":\"human-monitor-command\",\"arguments\":{\"command-line\":\"info registers\"}}",
                     error, &answer)) {
            return false;
        }
        if (answer.find("HLT=1") != std::string::npos) return true;
        if (answer.find("HLT=0") == std::string::npos) {
            *error = "QEMU's register dump shows no halt state: " + answer.substr(0, 200);
            return false;
        }
        if (NowMs() >= until) {
            *error = "the guest was still busy " + std::to_string(kIdleTimeoutMs / 1000) +
                     " s after the program said it waits";
            return false;
        }
        Nap();
    }
}

bool Machine::Screendump(std::vector<uint8_t> *rgb, int *width, int *height, std::string *error) {
    if (!AwaitIdle(error)) return false;
    const std::string path = dir_ + "/screen.ppm";
    unlink(path.c_str());
    if (!Command("{\"execute\":\"screendump\",\"arguments\":{\"filename\":\"" + path + "\"}}", error)) return false;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> *width >> *height >> maxval;
    in.get();
    if (!in || magic != "P6" || maxval != 255 || *width <= 0 || *height <= 0) {
        *error = "the screendump is not a PPM picture";
        return false;
    }
    rgb->resize(static_cast<size_t>(*width) * *height * 3);
    if (!in.read(reinterpret_cast<char *>(rgb->data()), static_cast<std::streamsize>(rgb->size()))) {
        *error = "the screendump is cut short";
        return false;
    }
    return true;
}

void Machine::Stop() {
    if (qmp_ >= 0) close(qmp_);
    if (serial_ >= 0) close(serial_);
    qmp_ = serial_ = -1;
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    if (!dir_.empty()) {
        ScratchClear();
        for (const char *f : {"/initrd", "/serial", "/qmp", "/screen.ppm"}) unlink((dir_ + f).c_str());
        rmdir(dir_.c_str());
        dir_.clear();
    }
}

}  // namespace linuxfbboard

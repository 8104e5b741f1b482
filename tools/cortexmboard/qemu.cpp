// qemu.cpp - starting QEMU and talking to it over two Unix sockets that this
// process listens on and QEMU connects to (so no port number can clash and
// nothing is left behind).
#include "qemu.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace cortexmboard {
namespace {

// Bounds for a QEMU that hangs, not expectations: a loaded machine may take
// many seconds to start one or to answer.
constexpr int kConnectTimeoutMs = 120000;
constexpr int kQmpTimeoutMs = 120000;

int Listen(const std::string &path, std::string *error) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (fd < 0 || path.size() >= sizeof(addr.sun_path)) {
        *error = "cannot create a socket for QEMU";
        if (fd >= 0) close(fd);
        return -1;
    }
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    if (bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0 || listen(fd, 1) != 0) {
        *error = "cannot listen on " + path + ": " + std::strerror(errno);
        close(fd);
        return -1;
    }
    return fd;
}

// Waits for QEMU to connect; gives up when QEMU has exited or after the
// timeout.
int Accept(int listener, pid_t pid, std::string *error) {
    for (int waited = 0; waited < kConnectTimeoutMs; waited += 100) {
        pollfd p{listener, POLLIN, 0};
        if (poll(&p, 1, 100) > 0) return accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            *error = "qemu-system-arm exited before it connected";
            return -1;
        }
    }
    *error = "qemu-system-arm did not connect";
    return -1;
}

// What a signal handler needs to clean up after the one running QEMU:
// plain data, written with the signals blocked, so that the handler reads
// it whole and calls only async-signal-safe functions.
constexpr const char *kDirFiles[] = {"/uart0", "/qmp", "/memory", "/qemu.err"};
constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};
volatile pid_t gChild = -1;
char gDir[PATH_MAX];
char gDirFiles[sizeof(kDirFiles) / sizeof(kDirFiles[0])][PATH_MAX + 16];

void BlockStopSignals(bool block, sigset_t *old) {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kStopSignals) sigaddset(&set, s);
    sigprocmask(block ? SIG_BLOCK : SIG_SETMASK, block ? &set : old, block ? old : nullptr);
}

// Ends QEMU, removes the folder, then dies of the signal as if there had
// been no handler (so the parent sees the true cause).
void OnStopSignal(int sig) {
    if (gChild > 0) {
        kill(gChild, SIGKILL);
        int status = 0;
        while (waitpid(gChild, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (gDir[0] != '\0') {
        for (const char *f : gDirFiles) unlink(f);
        rmdir(gDir);
    }
    signal(sig, SIG_DFL);
    raise(sig);
}

// A signal the harness was started ignoring (nohup, a background job of a
// script) stays ignored.
void InstallStopHandlers() {
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    for (int s : kStopSignals) sigaddset(&sa.sa_mask, s);
    for (int s : kStopSignals) {
        struct sigaction was {};
        if (sigaction(s, nullptr, &was) == 0 && was.sa_handler == SIG_IGN) continue;
        sigaction(s, &sa, nullptr);
    }
}

// The folder's name for the handler (empty: none).
void RememberDir(const std::string &dir) {
    sigset_t old;
    BlockStopSignals(true, &old);
    if (dir.size() + 1 > sizeof(gDir)) {
        gDir[0] = '\0';
    } else {
        std::memcpy(gDir, dir.c_str(), dir.size() + 1);
        for (size_t i = 0; i < sizeof(kDirFiles) / sizeof(kDirFiles[0]); ++i) {
            std::snprintf(gDirFiles[i], sizeof(gDirFiles[i]), "%s%s", gDir, kDirFiles[i]);
        }
    }
    BlockStopSignals(false, &old);
}

// Where the temporary folder goes: TMPDIR as other tools, /tmp without it.
std::string TempRoot() {
    const char *t = std::getenv("TMPDIR");
    std::string root = t != nullptr && *t != '\0' ? t : "/tmp";
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root;
}

}  // namespace

Qemu::~Qemu() { Stop(); }

bool Qemu::Start(const std::string &binary, const std::string &elf, std::string *error) {
    signal(SIGPIPE, SIG_IGN);
    InstallStopHandlers();
    std::string templ = TempRoot() + "/cortexmboard.XXXXXX";
    sigset_t old;
    BlockStopSignals(true, &old);  // no signal between making the folder and remembering it
    if (mkdtemp(&templ[0]) == nullptr) {
        BlockStopSignals(false, &old);
        *error = "cannot create a temporary directory in " + TempRoot() + ": " + std::strerror(errno);
        return false;
    }
    dir_ = templ;
    RememberDir(dir_);
    BlockStopSignals(false, &old);
    const std::string serialPath = dir_ + "/uart0";
    const std::string qmpPath = dir_ + "/qmp";
    const int serialListener = Listen(serialPath, error);
    if (serialListener < 0) return false;
    const int qmpListener = Listen(qmpPath, error);
    if (qmpListener < 0) {
        close(serialListener);
        return false;
    }
    const std::string errPath = dir_ + "/qemu.err";
    std::vector<std::string> args = {binary,
                                     "-M", "mps2-an385",
                                     "-display", "none",
                                     "-nodefaults",
                                     "-net", "none",
                                     "-no-reboot",
                                     "-icount", "shift=" + std::to_string(kIcountShift) + ",align=off,sleep=off",
                                     "-kernel", elf,
                                     "-chardev", "socket,id=uart0,path=" + serialPath,
                                     "-serial", "chardev:uart0",
                                     "-chardev", "socket,id=qmp,path=" + qmpPath,
                                     "-mon", "chardev=qmp,mode=control"};
    // Blocked across fork: the parent records the child before any handler
    // can run, and the child runs none of ours.
    BlockStopSignals(true, &old);
    pid_ = fork();
    if (pid_ == 0) {
        for (int sig : kStopSignals) signal(sig, SIG_DFL);
        BlockStopSignals(false, &old);
        const int devnull = open("/dev/null", O_RDWR);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(err >= 0 ? err : devnull, 2);
        std::vector<char *> argv;
        for (std::string &a : args) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        std::fprintf(stderr, "cannot run %s: %s\n", binary.c_str(), std::strerror(errno));
        _exit(127);
    }
    gChild = pid_;
    BlockStopSignals(false, &old);
    if (pid_ < 0) {
        *error = std::string("cannot start qemu-system-arm: ") + std::strerror(errno);
        close(serialListener);
        close(qmpListener);
        return false;
    }
    serial_ = Accept(serialListener, pid_, error);
    if (serial_ >= 0) qmp_ = Accept(qmpListener, pid_, error);
    close(serialListener);
    close(qmpListener);
    if (serial_ < 0 || qmp_ < 0) {
        const std::string diag = Diagnostics();
        if (!diag.empty()) *error += ": " + diag;
        return false;
    }
    std::string line;
    if (!QmpLine(&line, error)) return false;  // the greeting
    return QmpCommand("{\"execute\":\"qmp_capabilities\"}", error);
}

Qemu::ReadResult Qemu::ReadByte(std::uint8_t *byte, int timeoutMs) {
    if (serial_ < 0) return ReadResult::kClosed;
    pollfd p{serial_, POLLIN, 0};
    const int r = poll(&p, 1, timeoutMs);
    if (r == 0) return ReadResult::kTimeout;
    if (r < 0) return ReadResult::kClosed;
    const ssize_t n = read(serial_, byte, 1);
    return n == 1 ? ReadResult::kByte : ReadResult::kClosed;
}

bool Qemu::Write(const std::vector<std::uint8_t> &bytes, std::string *error) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(serial_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            *error = "the board's serial line closed";
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool Qemu::QmpLine(std::string *line, std::string *error) {
    for (;;) {
        if (qmpReader_.NextLine(line)) return true;
        pollfd p{qmp_, POLLIN, 0};
        char buf[4096];
        if (poll(&p, 1, kQmpTimeoutMs) <= 0) {
            *error = "QEMU's machine protocol did not answer";
            return false;
        }
        const ssize_t n = read(qmp_, buf, sizeof(buf));
        if (n <= 0) {
            *error = "QEMU's machine protocol closed";
            return false;
        }
        if (!qmpReader_.Feed(buf, static_cast<size_t>(n))) {
            *error = "QEMU's machine protocol sent a line longer than " + std::to_string(kMaxQmpLine) + " bytes";
            return false;
        }
    }
}

// Sends one command and waits for its answer; asynchronous events (and the
// greeting, read before the first command) that arrive in between are
// skipped.
bool Qemu::QmpCommand(const std::string &json, std::string *error, std::string *answer) {
    const std::string msg = json + "\n";
    if (write(qmp_, msg.data(), msg.size()) != static_cast<ssize_t>(msg.size())) {
        *error = "cannot write to QEMU's machine protocol";
        return false;
    }
    std::string line;
    for (;;) {
        if (!QmpLine(&line, error)) return false;
        const QmpKind kind = ClassifyQmpLine(line);
        if (kind == QmpKind::Return) {
            if (answer != nullptr) *answer = line;
            return true;
        }
        if (kind == QmpKind::Error) {
            *error = "QEMU refused " + json + ": " + line;
            return false;
        }
    }
}

bool Qemu::ReadPc(std::uint32_t *pc, std::string *error) {
    std::string answer;
    if (!QmpCommand("{\"execute\":\"human-monitor-command\",\"arguments\":{\"command-line\":\"info registers\"}}",
                    error, &answer)) {
        return false;
    }
    const size_t at = answer.find("R15=");
    if (at == std::string::npos || at + 12 > answer.size()) {
        *error = "QEMU's register dump shows no R15: " + answer.substr(0, 200);
        return false;
    }
    *pc = static_cast<std::uint32_t>(std::strtoul(answer.substr(at + 4, 8).c_str(), nullptr, 16));
    return true;
}

bool Qemu::ReadMemory(std::uint32_t address, std::uint32_t size, std::vector<std::uint8_t> *out,
                      std::string *error) {
    const std::string path = dir_ + "/memory";
    std::ostringstream cmd;
    cmd << "{\"execute\":\"pmemsave\",\"arguments\":{\"val\":" << address << ",\"size\":" << size
        << ",\"filename\":\"" << path << "\"}}";
    if (!QmpCommand(cmd.str(), error)) return false;
    std::ifstream in(path, std::ios::binary);
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    if (out->size() != size) {
        *error = "QEMU saved a short memory dump";
        return false;
    }
    return true;
}

void Qemu::Stop() {
    // A signal from here on finds nothing left to clean, or cleans it first.
    sigset_t old;
    BlockStopSignals(true, &old);
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    gChild = -1;
    if (serial_ >= 0) close(serial_);
    if (qmp_ >= 0) close(qmp_);
    serial_ = qmp_ = -1;
    if (!dir_.empty()) {
        for (const char *f : kDirFiles) std::remove((dir_ + f).c_str());
        rmdir(dir_.c_str());
        dir_.clear();
    }
    gDir[0] = '\0';
    BlockStopSignals(false, &old);
}

std::string Qemu::Diagnostics() const {
    if (dir_.empty()) return "";
    std::ifstream in(dir_ + "/qemu.err");
    std::string text, line;
    while (std::getline(in, line)) {
        if (line.find("warning:") != std::string::npos) continue;
        if (!text.empty()) text += "; ";
        text += line;
    }
    return text;
}

}  // namespace cortexmboard

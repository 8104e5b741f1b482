// nullportboard.cpp - the null port's board harness, behind boardkit's
// harness main: it starts a program of the port as a child process, speaks
// the serial event protocol with it over pipes on its stdin and stdout, and
// reads its screen from the file the program writes before each input
// request and before its end report (VL_NULL_SCREEN, VL_NULLSERIAL.cpp).
// That file is a scratch file the harness removed as soon as it made it,
// named to the child as /dev/fd/N: nothing is left behind however the
// harness ends. The program's clock is the wall clock; it ends by itself
// after the end report and its exit status is the harness's.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "harness.h"

namespace {

constexpr int kDefaultTimeoutSeconds = 30;
// How long a read waits before the main looks at the clock.
constexpr int kSliceMs = 500;
constexpr size_t kScreenBytes = boardkit::kScreenWidth * boardkit::kScreenHeight;

uint64_t NowMs() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

class NullportBoard : public boardkit::LinkBoard {
public:
    NullportBoard()
        : LinkBoard({"nullportboard", "PROGRAM",
                     "  Runs a program of the null port as a child process, its stdin and stdout\n"
                     "  the serial line. --timeout: wall-clock seconds the program may stay silent.\n"
                     "  A program that ends by itself gives its own exit status.\n",
                     kDefaultTimeoutSeconds,
                     {}}) {}
    ~NullportBoard() override { Stop(); }

    bool Start(const std::string &image, const boardkit::Input &, int timeoutSeconds, std::string *error) override;
    void Send(const boardkit::Bytes &bytes) override;
    Received Receive(uint8_t *byte, uint64_t, std::string *why) override;
    const uint8_t *Screen() override;
    bool Clock(uint64_t *us) override {
        *us = (NowMs() - lastByteMs_) * 1000;
        return true;
    }
    std::string HarnessError() const override { return error_; }
    const char *FaultPrefix() const override { return "program fault: "; }
    const char *ClockName() const override { return "wall time"; }
    bool ClockRunsInWaits() const override { return true; }
    void Finish(boardkit::Outcome *out) override;

private:
    // Ends the child (when it still runs) and closes everything.
    void Stop();
    // Reaps the child; false while it runs (with block false).
    bool Reap(bool block);
    // Waits up to the timeout for the child's stdout to close; false if it
    // did not.
    bool AwaitEnd();

    pid_t pid_ = -1;
    int toChild_ = -1, fromChild_ = -1, screenFd_ = -1;
    int timeoutSeconds_ = kDefaultTimeoutSeconds;
    int childStatus_ = 0;
    bool reaped_ = false;
    uint64_t lastByteMs_ = 0;
    std::vector<uint8_t> screen_ = std::vector<uint8_t>(kScreenBytes, 0);
    std::string error_;
};

bool NullportBoard::Start(const std::string &image, const boardkit::Input &, int timeoutSeconds,
                          std::string *error) {
    timeoutSeconds_ = timeoutSeconds;
    if (access(image.c_str(), X_OK) != 0) {
        *error = image + " is not a program";
        return false;
    }
    const char *tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/nullportboard.XXXXXX";
    screenFd_ = mkstemp(&path[0]);
    if (screenFd_ < 0) {
        *error = "cannot make a scratch file in " + path.substr(0, path.find_last_of('/'));
        return false;
    }
    unlink(path.c_str());
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
        *error = "cannot make a pipe";
        return false;
    }
    // A write to a child that has ended fails instead of ending the harness.
    signal(SIGPIPE, SIG_IGN);
    const std::string screenVar = "VL_NULL_SCREEN=/dev/fd/" + std::to_string(screenFd_);
    // The program runs in its own folder (its fonts are in FNT/ there), so
    // it is started by its full path.
    char *full = realpath(image.c_str(), nullptr);
    if (full == nullptr) {
        *error = "cannot find " + image;
        return false;
    }
    const std::string program = full;
    std::free(full);
    const std::string dir = program.substr(0, program.find_last_of('/') + 1);
    pid_ = fork();
    if (pid_ < 0) {
        *error = "cannot fork";
        return false;
    }
    if (pid_ == 0) {
        signal(SIGPIPE, SIG_DFL);
        if (dup2(in[0], STDIN_FILENO) < 0 || dup2(out[1], STDOUT_FILENO) < 0 || chdir(dir.c_str()) != 0) _exit(127);
        putenv(const_cast<char *>(screenVar.c_str()));
        execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
    lastByteMs_ = NowMs();
    return true;
}

void NullportBoard::Send(const boardkit::Bytes &bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(toChild_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // The child has ended: Receive sees its end.
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

bool NullportBoard::Reap(bool block) {
    if (reaped_ || pid_ < 0) return true;
    pid_t r;
    while ((r = waitpid(pid_, &childStatus_, block ? 0 : WNOHANG)) < 0 && errno == EINTR) {
    }
    if (r == 0) return false;
    reaped_ = true;
    return true;
}

NullportBoard::Received NullportBoard::Receive(uint8_t *byte, uint64_t, std::string *why) {
    pollfd p = {fromChild_, POLLIN, 0};
    const int r = poll(&p, 1, kSliceMs);
    if (r == 0 || (r < 0 && errno == EINTR)) return Received::kNothing;
    ssize_t n;
    while ((n = read(fromChild_, byte, 1)) < 0 && errno == EINTR) {
    }
    if (n == 1) {
        lastByteMs_ = NowMs();
        return Received::kByte;
    }
    // Its stdout closed before its end report: it crashed or exited early.
    Reap(true);
    if (WIFSIGNALED(childStatus_)) {
        *why = std::string("program fault: ended by signal ") + strsignal(WTERMSIG(childStatus_));
    } else {
        const int status = WIFEXITED(childStatus_) ? WEXITSTATUS(childStatus_) : -1;
        *why = status == 127 ? "cannot start the program (status 127)"
                             : "program fault: ended without its end report (status " + std::to_string(status) + ")";
    }
    return Received::kEnded;
}

const uint8_t *NullportBoard::Screen() {
    size_t got = 0;
    while (got < kScreenBytes) {
        const ssize_t n = pread(screenFd_, screen_.data() + got, kScreenBytes - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    if (got != kScreenBytes && error_.empty()) {
        error_ = "the program's screen file holds " + std::to_string(got) + " of " + std::to_string(kScreenBytes) +
                 " bytes";
    }
    for (size_t i = 0; i < kScreenBytes && error_.empty(); ++i) {
        if (screen_[i] > 15) {
            error_ = "pixel (" + std::to_string(i % boardkit::kScreenWidth) + ", " +
                     std::to_string(i / boardkit::kScreenWidth) + ") of the screen file is no colour index";
        }
    }
    return screen_.data();
}

void NullportBoard::Finish(boardkit::Outcome *out) {
    const bool ended = out->status == boardkit::kStatusEnded && out->message.empty();
    if (ended) {
        // After its end report the program only returns from its exit.
        close(toChild_);
        toChild_ = -1;
        if (!AwaitEnd()) {
            out->status = boardkit::kStatusFault;
            out->message = "program fault: still running " + std::to_string(timeoutSeconds_) +
                           " s after its end report";
        } else if (WIFSIGNALED(childStatus_)) {
            out->status = boardkit::kStatusFault;
            out->message = std::string("program fault: ended by signal ") + strsignal(WTERMSIG(childStatus_));
        } else if (WIFEXITED(childStatus_)) {
            out->status = WEXITSTATUS(childStatus_);
        }
    }
    Stop();
}

bool NullportBoard::AwaitEnd() {
    const uint64_t deadline = NowMs() + static_cast<uint64_t>(timeoutSeconds_) * 1000;
    for (;;) {
        const uint64_t now = NowMs();
        if (now >= deadline) return false;
        pollfd p = {fromChild_, POLLIN, 0};
        const int r = poll(&p, 1, static_cast<int>(std::min<uint64_t>(deadline - now, kSliceMs)));
        if (r <= 0) continue;
        uint8_t rest[64];
        const ssize_t n = read(fromChild_, rest, sizeof rest);
        if (n == 0 || (n < 0 && errno != EINTR)) break;
    }
    Reap(true);
    return true;
}

void NullportBoard::Stop() {
    if (pid_ > 0 && !Reap(false)) {
        kill(pid_, SIGKILL);
        Reap(true);
    }
    for (int *fd : {&toChild_, &fromChild_, &screenFd_}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
}

}  // namespace

int main(int argc, char **argv) {
    NullportBoard board;
    return boardkit::HarnessMain(board, argc, argv);
}

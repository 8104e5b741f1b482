// scratch.cpp - removal of the scratch paths from a signal handler: only
// unlink, rmdir, signal and raise there, on paths copied in beforehand.
#include "scratch.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstring>

namespace linuxfbboard {

namespace {

constexpr int kSlots = 16;
constexpr size_t kPathMax = 512;
char Paths[kSlots][kPathMax];
// Slots filled; raised only after a slot is complete, so the handler never
// sees a path half copied.
volatile sig_atomic_t Used = 0;
bool HandlersSet = false;

void OnSignal(int sig) {
    for (int i = Used - 1; i >= 0; --i) {
        if (unlink(Paths[i]) != 0) rmdir(Paths[i]);
    }
    signal(sig, SIG_DFL);
    raise(sig);
}

}  // namespace

bool ScratchAdd(const std::string &path) {
    if (!HandlersSet) {
        HandlersSet = true;
        for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction sa;
            std::memset(&sa, 0, sizeof sa);
            sa.sa_handler = OnSignal;
            sigfillset(&sa.sa_mask);  // one handler run at a time
            struct sigaction old;
            // A signal the caller ignores (nohup) stays ignored.
            if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
            sigaction(sig, &sa, nullptr);
        }
    }
    if (Used == kSlots || path.size() >= kPathMax) return false;
    std::memcpy(Paths[Used], path.c_str(), path.size() + 1);
    Used = Used + 1;
    return true;
}

void ScratchClear() { Used = 0; }

void EndWithHarness(pid_t harness) {
    // The harness's paths are not the child's to remove: a signal before
    // the exec (which drops the handlers) must not take them away.
    Used = 0;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The harness may have ended before the request took effect.
    if (getppid() != harness) _exit(127);
}

}  // namespace linuxfbboard

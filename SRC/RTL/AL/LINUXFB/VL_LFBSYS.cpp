// VL_LFBSYS.cpp - the Linux port's system side: the console's graphics mode
// and its restoration on every way out, the harness report lines, the
// stand-in devices' info files. The lock is VL_MTAL.cpp's, the wait
// VL_TMAL.cpp's.
#include <errno.h>
#include <fcntl.h>
#include <linux/kd.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "VL_LFB.h"

namespace {

// The console while the program has it: its descriptor, the mode it had,
// and fbcon's cursor blink setting ('\0' when not changed).
volatile sig_atomic_t ConsoleFd = -1;
long ConsoleMode = KD_TEXT;
char SavedBlink = '\0';
const char kBlinkPath[] = "/sys/class/graphics/fbcon/cursor_blink";
bool HandlersSet = false;

// The signals that end a program: the console is given back, then the
// signal does what it would have done.
const int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGPIPE};

void WriteAll(int fd, const char *s) {
    size_t n = strlen(s);
    while (n > 0) {
        const ssize_t w = write(fd, s, n);
        if (w <= 0) {
            if (w < 0 && errno == EINTR) continue;
            return;
        }
        s += w;
        n -= (size_t)w;
    }
}

void SetBlink(char c) {
    const int fd = open(kBlinkPath, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;
    const char s[2] = {c, '\0'};
    WriteAll(fd, s);
    close(fd);
}

void OnFatalSignal(int sig) {
    VL_LfbConsoleRestore();
    signal(sig, SIG_DFL);
    raise(sig);
}

void AtExit() { VL_LfbConsoleRestore(); }

void SetHandlers() {
    if (HandlersSet) return;
    HandlersSet = true;
    atexit(AtExit);
    for (int sig : kFatalSignals) {
        struct sigaction sa;
        memset(&sa, 0, sizeof sa);
        sa.sa_handler = OnFatalSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESETHAND;
        struct sigaction old;
        // A signal the caller ignores (nohup) stays ignored.
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        sigaction(sig, &sa, nullptr);
    }
}

// The console to use: VL_TTY, else standard input if it is a virtual
// terminal, else /dev/tty0 (the one in front); -1 for none.
int OpenConsole() {
    const char *name = getenv("VL_TTY");
    long mode = 0;
    if (name != nullptr && *name != '\0') {
        if (strcmp(name, "none") == 0) return -1;
        const int fd = open(name, O_RDWR | O_CLOEXEC | O_NOCTTY);
        if (fd >= 0 && ioctl(fd, KDGETMODE, &mode) == 0) return fd;
        if (fd >= 0) close(fd);
        fprintf(stderr, "vlkit: %s (VL_TTY) is not a virtual terminal; the console stays as it is\n", name);
        return -1;
    }
    if (ioctl(0, KDGETMODE, &mode) == 0) return fcntl(0, F_DUPFD_CLOEXEC, 0);
    const int fd = open("/dev/tty0", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd >= 0 && ioctl(fd, KDGETMODE, &mode) == 0) return fd;
    if (fd >= 0) close(fd);
    return -1;
}

}  // namespace

extern "C" {

BOOL VL_LfbStepMode(void) {
    const char *s = getenv("VL_EVDEV_STEP");
    return (s != nullptr && strcmp(s, "1") == 0) ? TRUE : FALSE;
}

void VL_LfbReport(const char *Line) {
    fputs(Line, stdout);
    fputc('\n', stdout);
    fflush(stdout);
}

int VL_LfbReadInfo(const char *Path, long *Values, int Count) {
    char name[4096];
    if (snprintf(name, sizeof name, "%s.info", Path) >= (int)sizeof name) return -1;
    FILE *f = fopen(name, "r");
    if (f == nullptr) return -1;
    int n = 0;
    while (n < Count && fscanf(f, "%ld", &Values[n]) == 1) ++n;
    fclose(f);
    return n;
}

void VL_LfbConsoleTake(void) {
    if (ConsoleFd >= 0) return;
    const int fd = OpenConsole();
    if (fd < 0) return;
    long mode = KD_TEXT;
    ioctl(fd, KDGETMODE, &mode);
    ConsoleMode = mode;
    SetHandlers();
    ConsoleFd = fd;
    // The text cursor off, then no drawing by the console at all.
    WriteAll(fd, "\033[?25l");
    char blink[2] = {'\0', '\0'};
    const int b = open(kBlinkPath, O_RDONLY | O_CLOEXEC);
    if (b >= 0) {
        if (read(b, blink, 1) == 1 && blink[0] != '0') {
            SavedBlink = blink[0];
            SetBlink('0');
        }
        close(b);
    }
    ioctl(fd, KDSETMODE, KD_GRAPHICS);
}

void VL_LfbConsoleRestore(void) {
    // Signals wait until the console is back: one arriving after the
    // descriptor is taken would find nothing left to restore, and end the
    // program with the console still in graphics mode.
    sigset_t all, old;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &old);
    const int fd = ConsoleFd;
    ConsoleFd = -1;
    if (fd >= 0) {
        ioctl(fd, KDSETMODE, ConsoleMode);
        if (SavedBlink != '\0') SetBlink(SavedBlink);
        SavedBlink = '\0';
        WriteAll(fd, "\033[?25h");
        // The keyboard typed into the terminal too: what the program took
        // from evdev must not reach the shell as a command line.
        tcflush(fd, TCIFLUSH);
        close(fd);
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // extern "C"

// VL_NULLSERIAL.cpp - the null port's input and the harness's view of its
// screen. Input is the boards' serial event protocol (COMMON's VL_SERIN
// under COMMON's input source) over the process's stdin and stdout; the
// hooks below are the ones VL_SERIN.h asks of a port. A process has no
// interrupts: the ring is filled by the main line when the protocol module
// sleeps, one byte per sleep, so it can never overflow.
//
// The screen: before each input request and before the end report the
// surface (320x240 colour indices, row by row) is written to the file that
// VL_NULL_SCREEN names, when it changed since the last write; the program
// then waits for the reply, so the harness reads a finished picture.
// Without VL_NULL_SCREEN nothing is written.
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "VL_SERIN.h"
#include "VL_SURFACE.h"
#include "VL_TMAL.h"

namespace {

bool gShown = false;  // the file holds the surface as it was at the last write

void ShowScreen() {
    const char *path = getenv("VL_NULL_SCREEN");
    if (path == nullptr || *path == '\0' || (gShown && !VL_SurfaceDirty)) return;
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;  // the harness finds the file short and says so
    const UINT8 *p = &VL_Surface[0][0];
    size_t left = sizeof VL_Surface;
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        p += n;
        left -= static_cast<size_t>(n);
    }
    close(fd);
    VL_SurfaceDirty = 0;
    gShown = true;
}

// Around main, as a board's start-up code does it: the line is ready before
// main, and when main returns (or exit is called) the last picture is shown
// and the end reported.
__attribute__((constructor)) void SerialStart() { VL_SerinInit(); }

__attribute__((destructor)) void SerialEnd() {
    ShowScreen();
    VL_SerinReportEnd();
}

}  // namespace

extern "C" {

void VL_SerinSend(UINT8 Byte) {
    while (write(STDOUT_FILENO, &Byte, 1) < 0 && errno == EINTR) {
    }
}

// One byte from stdin. At its end the harness has gone: nobody is left to
// answer, so the program ends here.
void VL_SerinSleep(void) {
    UINT8 byte = 0;
    ssize_t n;
    while ((n = read(STDIN_FILENO, &byte, 1)) < 0 && errno == EINTR) {
    }
    if (n != 1) _exit(5);
    VL_SerinReceive(byte);
}

// No interrupts, so no critical section.
void VL_SerinEnter(void) {}
void VL_SerinLeave(void) {}
void VL_SerinAllow(BOOL On) { (void)On; }

void VL_SerinWait(UINT16 Milliseconds) { VL_WaitMilliseconds(Milliseconds); }

void VL_SerinAsking(UINT8 Kind) {
    (void)Kind;
    ShowScreen();
}

void VL_SerinAnswered(void) {}

}  // extern "C"

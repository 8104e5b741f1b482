// VL_TMAL.cpp - the Linux port's millisecond wait: nanosleep, resumed for
// the time left when a signal interrupts it.
#include <errno.h>
#include <time.h>

#include "VL_TMAL.h"

extern "C" void VL_WaitMilliseconds(UINT16 Milliseconds) {
    struct timespec t;
    t.tv_sec = Milliseconds / 1000;
    t.tv_nsec = (long)(Milliseconds % 1000) * 1000000L;
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

// VL_TMAL.cpp - the PC port's millisecond wait, on the port's clock
// (VL_HOSTCLOCK.h): real time with a window, a virtual clock headless.
#include "VL_TMAL.h"

#include "VL_HOSTCLOCK.h"
#include "VL_HOSTENV.h"

extern "C" void VL_WaitMilliseconds(UINT16 Milliseconds) {
    vlhost::EnsureStarted();
    vlhost::ClockWait(Milliseconds);
}

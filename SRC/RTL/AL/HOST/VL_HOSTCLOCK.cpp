// VL_HOSTCLOCK.cpp - real and virtual waits.
#include "VL_HOSTCLOCK.h"

#include <chrono>

#include "VL_HOSTENV.h"
#include "VL_HOSTWIN.h"

namespace vlhost {

namespace {

// Waiting takes one of two paths: without a window it only adds to a counter, and with one it
// pumps window events until a steady-clock deadline, then presents.
uint64_t virtualMs = 0;

}  // namespace

void ClockWait(uint32_t ms) {
    if (!Windowed()) {
        virtualMs += ms;
        return;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= end) break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        // With 3 ms left it pumps for 3; a remainder under 1 ms truncates to 0.
        WindowPump(static_cast<int>(left < 10 ? left : 10));
    }
    WindowPresent();
}

uint64_t ClockVirtualMs() { return virtualMs; }

void ClockReset() { virtualMs = 0; }

}  // namespace vlhost

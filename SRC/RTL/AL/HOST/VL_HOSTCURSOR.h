// VL_HOSTCURSOR.h - the PC port's pointing device as a mouse driver keeps it
// (internal): whether a device is present and installed, the position and
// buttons last sampled, and the cursor's show/hide level. Sampling the input
// queue is the device's job (VL_HOSTDEV.h).
#ifndef VL_HOSTCURSOR_H
#define VL_HOSTCURSOR_H

#include <cstdint>

namespace vlhost {

struct PointerState {
    bool present = true;     // what the next driver reset finds
    bool installed = false;  // found by the last driver reset
    bool resetDone = false;
    bool firstSample = false;  // the next sample reports the state as it is
    int cursorLevel = -1;      // shown while 0, as a mouse driver counts
    int16_t x = 0;
    int16_t y = 0;
    uint8_t buttons = 0;
};

PointerState &Pointer();
// Back to the start state: present at (0,0), no button, cursor hidden.
void PointerStateReset();
// Whether the next driver reset finds a device.
void PointerSetPresent(bool present);

}  // namespace vlhost

#endif  // VL_HOSTCURSOR_H

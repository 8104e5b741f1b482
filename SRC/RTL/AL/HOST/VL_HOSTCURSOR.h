// VL_HOSTCURSOR.h - the PC port's pointing device (internal): whether a
// device is present and the position and buttons last sampled. The cursor's
// show/hide level and the reset rules are the shared input layer's
// (VL_INSRC.h); sampling the input queue is the device's job (VL_HOSTDEV.h).
#ifndef VL_HOSTCURSOR_H
#define VL_HOSTCURSOR_H

#include <cstdint>

namespace vlhost {

struct PointerState {
    bool present = true;  // what the next driver reset finds
    int16_t x = 0;
    int16_t y = 0;
    uint8_t buttons = 0;
};

PointerState &Pointer();
// Back to the start state: present at (0,0), no button, cursor hidden (the
// shared input layer's state too).
void PointerStateReset();
// Whether the next driver reset finds a device.
void PointerSetPresent(bool present);

}  // namespace vlhost

#endif  // VL_HOSTCURSOR_H

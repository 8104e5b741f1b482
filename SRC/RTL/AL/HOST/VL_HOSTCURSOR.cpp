// VL_HOSTCURSOR.cpp - the pointer's presence and last state.
#include "VL_HOSTCURSOR.h"

#include "VL_HOSTDEV.h"
#include "VL_HOSTENV.h"
#include "VL_HOSTWIN.h"
#include "VL_INSRC.h"

namespace vlhost {

namespace {

// One shared pointer state is handed out by reference for sampling to update, and PointerCurrent
// copies it out without touching the input queue.
PointerState pointer;

}  // namespace

PointerState &Pointer() { return pointer; }

void PointerStateReset() {
    // A fresh value also sets present back to true, undoing an earlier PointerSetPresent(false).
    pointer = PointerState();
    VL_InputReset();
}

void PointerSetPresent(bool present) { pointer.present = present; }

bool PointerReset() {
    EnsureStarted();
    ScreenDirty = true;
    return pointer.present;
}

bool CursorVisible() { return VL_PointerCursorShown() != 0; }

void PointerCurrent(int16_t *x, int16_t *y, uint8_t *buttons) {
    *x = pointer.x;
    *y = pointer.y;
    *buttons = pointer.buttons;
}

}  // namespace vlhost

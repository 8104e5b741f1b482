// VL_HOSTCURSOR.cpp - the driver reset and the cursor's show/hide counting.
#include "VL_HOSTCURSOR.h"

#include "VL_HOSTDEV.h"
#include "VL_HOSTENV.h"
#include "VL_HOSTWIN.h"

namespace vlhost {

namespace {

PointerState pointer;

}  // namespace

PointerState &Pointer() { return pointer; }

void PointerStateReset() { pointer = PointerState(); }

void PointerSetPresent(bool present) { pointer.present = present; }

bool PointerReset() {
    EnsureStarted();
    pointer.cursorLevel = -1;
    ScreenDirty = true;
    pointer.resetDone = true;
    pointer.installed = pointer.present;
    pointer.firstSample = pointer.installed;
    return pointer.installed;
}

// Show/hide nest as with a mouse driver: a hide needs one more show to
// undo it, and a show never raises the level above "shown".
void CursorShow() {
    if (pointer.cursorLevel < 0) ++pointer.cursorLevel;
    ScreenDirty = true;
    if (Windowed()) WindowPresent();
}

void CursorHide() {
    --pointer.cursorLevel;
    ScreenDirty = true;
}

bool CursorVisible() { return pointer.cursorLevel == 0; }

void PointerCurrent(int16_t *x, int16_t *y, uint8_t *buttons) {
    *x = pointer.x;
    *y = pointer.y;
    *buttons = pointer.buttons;
}

}  // namespace vlhost

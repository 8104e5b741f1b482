// VL_HOSTSRC.cpp - the PC port's input source: keystrokes and pointer states
// from the one host input queue (scripted and live input alike); the cursor
// requests repaint the window's overlay.
#include "VL_HOSTCURSOR.h"
#include "VL_HOSTDEV.h"
#include "VL_HOSTENV.h"
#include "VL_HOSTWIN.h"
#include "VL_INSRC.h"

extern "C" {

BOOL VL_KeySourceWaiting(BOOL DropPointerStates) {
    return vlhost::KeyWaiting(DropPointerStates != 0) ? TRUE : FALSE;
}

UINT16 VL_KeySourceRead(void) { return vlhost::KeyRead(); }

BOOL VL_PointerSourceReset(void) { return vlhost::PointerReset() ? TRUE : FALSE; }

void VL_PointerSourceSample(INT16 *px, INT16 *py, UINT8 *pButtons, BOOL Take) {
    vlhost::PointerSample(px, py, pButtons, Take != 0);
}

// The overlay follows the shared level; a show presents at once, as the
// program is about to wait for input.
void VL_PointerSourceCursor(BOOL Show) {
    vlhost::ScreenDirty = true;
    if (Show && vlhost::Windowed()) vlhost::WindowPresent();
}

}  // extern "C"

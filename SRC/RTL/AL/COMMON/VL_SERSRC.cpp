// VL_SERSRC.cpp - the input source of the boards that take input on a
// serial line (AVR, Cortex-M): keystrokes and pointer states from the serial
// event queue (VL_SERIN). The boards' displays have no cursor overlay.
#include "VL_INSRC.h"
#include "VL_SERIN.h"

extern "C" {

BOOL VL_KeySourceWaiting(BOOL DropPointerStates) { return VL_SerinKeyWaiting(DropPointerStates); }

UINT16 VL_KeySourceRead(void) { return VL_SerinKeyRead(); }

BOOL VL_PointerSourceReset(void) { return VL_SerinPointerReset(); }

void VL_PointerSourceSample(INT16 *px, INT16 *py, UINT8 *pButtons, BOOL Take) {
    VL_SerinPointerSample(px, py, pButtons, Take);
}

void VL_PointerSourceCursor(BOOL Show) { (void)Show; }

}  // extern "C"

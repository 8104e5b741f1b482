// VL_DOSINPUT.cpp - the DOS port's input source: the BIOS keyboard service
// (interrupt 16h) and the mouse driver (interrupt 33h). The shared keyboard
// and pointer layers translate keystrokes and keep the lock around these.
#include "VL_DOSBIOS.h"
#include "VL_INSRC.h"

extern "C" {

// Function 01h answers only whether a keystroke is waiting, so a keystroke
// whose whole value is 0 counts like any other. The BIOS queue holds no
// pointer states: there is nothing to drop.
BOOL VL_KeySourceWaiting(BOOL DropPointerStates) {
    (void)DropPointerStates;
    return VL_DosKeyWaiting();
}

UINT16 VL_KeySourceRead(void) {
    VL_DosRegs r = {0x0000, 0, 0, 0, FALSE};
    VL_DosInt16(&r);
    return r.ax;
}

// Function 0 answers AX 0 when no driver or no mouse is there. Where no
// driver ever hooked the vector it points at an IRET, leaving AX at 0 too.
BOOL VL_PointerSourceReset(void) {
    VL_DosRegs r = {0x0000, 0, 0, 0, FALSE};
    VL_DosInt33(&r);
    return r.ax != 0 ? TRUE : FALSE;
}

// Function 3: the driver's own coordinates for mode 12h are the logical
// screen's pixels and pass unchanged, also right of 319 and below 239. The
// driver keeps no queue, so Take changes nothing.
void VL_PointerSourceSample(INT16 *px, INT16 *py, UINT8 *pButtons, BOOL Take) {
    (void)Take;
    VL_DosRegs r = {0x0003, 0, 0, 0, FALSE};
    VL_DosInt33(&r);
    *px = (INT16)r.cx;
    *py = (INT16)r.dx;
    *pButtons = (UINT8)(r.bx & 0x07);
}

// Functions 1 and 2: the driver counts shows and hides and draws the cursor.
void VL_PointerSourceCursor(BOOL Show) {
    VL_DosRegs r = {(UINT16)(Show ? 0x0001 : 0x0002), 0, 0, 0, FALSE};
    VL_DosInt33(&r);
}

}  // extern "C"

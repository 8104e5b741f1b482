// VL_NULLGIAL.cpp - the smallest complete port: COMMON's 320x240 surface in
// memory with its fast paths, an empty lock, a wait that returns, and an
// input source with no keyboard and no pointer. It shows that a port is its
// folder and one line in SRC/RTL/AL/PORTS; the seam test copies it into a
// scratch tree.
#include <string.h>

#include "VL_GIALCOM.h"
#include "VL_INSRC.h"
#include "VL_MTAL.h"
#include "VL_SURFACE.h"
#include "VL_TMAL.h"

extern "C" {

BOOL VL_InitGraphEnv(void) {
    VL_Lock();
    memset(VL_Surface, 0, sizeof VL_Surface);
    VL_GialScreenReady(VL_SURFACE_WIDTH, VL_SURFACE_HEIGHT);
    VL_Unlock();
    return TRUE;
}
void VL_EndGraphEnv(void) {}

void VL_Lock(void) {}
void VL_Unlock(void) {}
void VL_WaitMilliseconds(UINT16 Milliseconds) { (void)Milliseconds; }

BOOL VL_KeySourceWaiting(BOOL DropPointerStates) { return (void)DropPointerStates, FALSE; }
UINT16 VL_KeySourceRead(void) { return 0; }
BOOL VL_PointerSourceReset(void) { return FALSE; }
void VL_PointerSourceSample(INT16 *px, INT16 *py, UINT8 *pButtons, BOOL Take) {
    (void)Take;
    *px = 0;
    *py = 0;
    *pButtons = 0;
}
void VL_PointerSourceCursor(BOOL Show) { (void)Show; }

}  // extern "C"

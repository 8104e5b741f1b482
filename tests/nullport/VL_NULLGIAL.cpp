// VL_NULLGIAL.cpp - the smallest complete port's display, lock and wait:
// COMMON's 320x240 surface in memory with its fast paths, an empty lock and
// a wait that returns at once (a program's time is its own). Its input is
// the boards' serial line over stdin and stdout (VL_NULLSERIAL.cpp). It
// shows that a port is its folder and one line in SRC/RTL/AL/PORTS; the
// seam test copies it into a scratch tree.
#include <string.h>

#include "VL_GIALCOM.h"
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

}  // extern "C"

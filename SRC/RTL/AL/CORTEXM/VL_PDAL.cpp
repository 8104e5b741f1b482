// VL_PDAL.cpp - pointing-device layer of the Cortex-M port: pointer states
// from the serial event queue; only the primary button (bit 0) counts. The
// board draws no cursor; the serial module keeps the show/hide count.
#include "VL_PDAL.h"

#include "VL_CMCLOCK.h"
#include "VL_MTAL.h"
#include "VL_SERIN.h"

extern "C" {

BOOL VL_InitPointingDevice(void) {
    VL_Lock();
    const BOOL present = VL_SerinPointerReset() ? TRUE : FALSE;
    VL_CmClockResume();  // stopped while the host answered
    VL_Unlock();
    return present;
}

void VL_OpenPointingDeviceCursor(void) {
    VL_Lock();
    VL_SerinCursorShow();
    VL_Unlock();
}

void VL_ClosePointingDeviceCursor(void) {
    VL_Lock();
    VL_SerinCursorHide();
    VL_Unlock();
}

void VL_GetPointingDeviceStatus(INT16 *px, INT16 *py, UINT8 *pStatus) {
    VL_Lock();
    INT16 x = 0;
    INT16 y = 0;
    UINT8 buttons = 0;
    VL_SerinPointerSample(&x, &y, &buttons);
    *px = x;
    *py = y;
    *pStatus = (buttons & 1u) ? VL_PDS_BUTTONDOWN : VL_PDS_BUTTONUP;
    VL_Unlock();
}

}  // extern "C"

// VL_SERPDAL.cpp - pointing-device layer of the boards that take input on a
// serial line (AVR, Cortex-M): pointer states from the serial event queue
// (VL_SERIN); the primary button is bit 0. No cursor is drawn (the boards'
// displays have no overlay); its show/hide level is kept as a driver would.
#include "VL_PDAL.h"

#include "VL_MTAL.h"
#include "VL_SERIN.h"

extern "C" {

BOOL VL_InitPointingDevice(void) {
    VL_Lock();
    const BOOL present = VL_SerinPointerReset();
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
    *pStatus = (buttons & 1) ? VL_PDS_BUTTONDOWN : VL_PDS_BUTTONUP;
    VL_Unlock();
}

}  // extern "C"

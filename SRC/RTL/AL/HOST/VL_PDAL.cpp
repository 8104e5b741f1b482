// VL_PDAL.cpp - pointing-device layer of the PC port: the host pointer's
// position in logical pixels and its primary button (bit 0 of the mask).
#include "VL_PDAL.h"

#include "VL_HOSTDEV.h"
#include "VL_MTAL.h"

extern "C" {

BOOL VL_InitPointingDevice(void) {
    VL_Lock();
    const bool present = vlhost::PointerReset();
    VL_Unlock();
    return present ? TRUE : FALSE;
}

void VL_OpenPointingDeviceCursor(void) {
    VL_Lock();
    vlhost::CursorShow();
    VL_Unlock();
}

void VL_ClosePointingDeviceCursor(void) {
    VL_Lock();
    vlhost::CursorHide();
    VL_Unlock();
}

void VL_GetPointingDeviceStatus(INT16 *px, INT16 *py, UINT8 *pStatus) {
    VL_Lock();
    INT16 x = 0;
    INT16 y = 0;
    UINT8 buttons = 0;
    vlhost::PointerSample(&x, &y, &buttons);
    *px = x;
    *py = y;
    *pStatus = (buttons & 1) ? VL_PDS_BUTTONDOWN : VL_PDS_BUTTONUP;
    VL_Unlock();
}

}  // extern "C"

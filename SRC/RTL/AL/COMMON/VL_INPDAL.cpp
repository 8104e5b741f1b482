/* VL_INPDAL.cpp - the pointing-device layer over a port's pointer source:
 * the driver reset, the cursor level and the primary button. 2 bytes of RAM. */
#include "VL_PDAL.h"

#include "VL_INSRC.h"
#include "VL_INSTATE.h"
#include "VL_MTAL.h"

namespace {

INT8 gCursorLevel = -1;

}  // namespace

extern "C" {

UINT8 VL_InFlags = 0;

BOOL VL_PointerCursorShown(void) { return gCursorLevel == 0 ? TRUE : FALSE; }

void VL_InputReset(void) {
    VL_InFlags = 0;
    gCursorLevel = -1;
}

BOOL VL_InitPointingDevice(void) {
    VL_Lock();
    const BOOL Present = VL_PointerSourceReset() ? TRUE : FALSE;
    gCursorLevel = -1;
    /* The sample that follows a reset reports the state as it is, so a
     * queued pointer state is taken by the next one, as on a real driver. */
    VL_InFlags = (UINT8)(VL_IN_RESET_DONE | (Present ? VL_IN_INSTALLED | VL_IN_FIRST_SAMPLE : 0));
    VL_Unlock();
    return Present;
}

void VL_OpenPointingDeviceCursor(void) {
    VL_Lock();
    if (gCursorLevel < 0) gCursorLevel = (INT8)(gCursorLevel + 1);
    VL_PointerSourceCursor(TRUE);
    VL_Unlock();
}

void VL_ClosePointingDeviceCursor(void) {
    VL_Lock();
    if (gCursorLevel > -127) gCursorLevel = (INT8)(gCursorLevel - 1);
    VL_PointerSourceCursor(FALSE);
    VL_Unlock();
}

void VL_GetPointingDeviceStatus(INT16 *px, INT16 *py, UINT8 *pStatus) {
    VL_Lock();
    INT16 x = 0;
    INT16 y = 0;
    UINT8 Buttons = 0;
    const BOOL Take = (VL_InFlags & VL_IN_FIRST_SAMPLE) ? FALSE : TRUE;
    VL_InFlags = (UINT8)(VL_InFlags & ~VL_IN_FIRST_SAMPLE);
    VL_PointerSourceSample(&x, &y, &Buttons, Take);
    *px = x;
    *py = y;
    *pStatus = (Buttons & 1) ? VL_PDS_BUTTONDOWN : VL_PDS_BUTTONUP;
    VL_Unlock();
}

}  // extern "C"

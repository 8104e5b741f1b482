// VL_DOSSHIM.cpp - TEMPORARY keyboard and pointer layers over the input
// source, until the shared ones land in SRC/RTL/AL/COMMON; removed at that
// merge.
#include "VL_INSRC.h"
#include "VL_KDAL.h"
#include "VL_KEYMAP.h"
#include "VL_MTAL.h"
#include "VL_PDAL.h"

namespace {
// TRUE from a successful device reset until the next status call, which clears it; that one sample
// is taken with Take FALSE.
BOOL FirstSample = FALSE;
}

extern "C" {

VL_VIRTUALKEYCODE VL_GetVirtualKeyCode(UINT8 *pKeyASCII) {
    VL_VIRTUALKEYCODE VKCode = VL_VK_NONE;
    VL_Lock();
    // With nothing waiting, VL_VK_NONE is returned and *pKeyASCII is left as it was.
    if (VL_KeySourceWaiting(FALSE)) {
        const UINT16 KeyValue = VL_KeySourceRead();
        const UINT8 CharCode = (UINT8)(KeyValue & 0xFF);
        if (pKeyASCII != nullptr) *pKeyASCII = CharCode;
        // The low byte is the character and the high byte the scan code: 1C0Dh splits into 0Dh and
        // 1Ch.
        VKCode = VL_TranslateKeystroke(CharCode, (UINT8)(KeyValue >> 8));
    }
    VL_Unlock();
    return VKCode;
}

BOOL VL_InitPointingDevice(void) {
    VL_Lock();
    const BOOL Present = VL_PointerSourceReset();
    FirstSample = Present;
    VL_Unlock();
    return Present;
}

void VL_OpenPointingDeviceCursor(void) {
    VL_Lock();
    VL_PointerSourceCursor(TRUE);
    VL_Unlock();
}

void VL_ClosePointingDeviceCursor(void) {
    VL_Lock();
    VL_PointerSourceCursor(FALSE);
    VL_Unlock();
}

// Only bit 0 of the buttons counts, so a value of 2 reports VL_PDS_BUTTONUP. pStatus is written on
// each call and must not be null.
void VL_GetPointingDeviceStatus(INT16 *px, INT16 *py, UINT8 *pStatus) {
    VL_Lock();
    UINT8 Buttons = 0;
    VL_PointerSourceSample(px, py, &Buttons, FirstSample ? FALSE : TRUE);
    FirstSample = FALSE;
    *pStatus = (Buttons & 1) ? VL_PDS_BUTTONDOWN : VL_PDS_BUTTONUP;
    VL_Unlock();
}

}  // extern "C"

/* VL_INKDAL.cpp - the keyboard layer over a port's keyboard source: one
 * keystroke per call, translated by the shared key tables. */
#include "VL_KDAL.h"

#include "VL_INSTATE.h"
#include "VL_INSRC.h"
#include "VL_KEYMAP.h"
#include "VL_MTAL.h"

extern "C" VL_VIRTUALKEYCODE VL_GetVirtualKeyCode(UINT8 *pKeyASCII) {
    VL_VIRTUALKEYCODE VKCode = VL_VK_NONE;
    VL_Lock();
    if (VL_KeySourceWaiting(VL_InDropPointerStates())) {
        const UINT16 KeyValue = VL_KeySourceRead();
        const UINT8 CharCode = (UINT8)(KeyValue & 0xFF);
        const UINT8 ScanCode = (UINT8)(KeyValue >> 8);
        if (pKeyASCII != nullptr) *pKeyASCII = CharCode;
        VKCode = VL_TranslateKeystroke(CharCode, ScanCode);
    }
    VL_Unlock();
    return VKCode;
}

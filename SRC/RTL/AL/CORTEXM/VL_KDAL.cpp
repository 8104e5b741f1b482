// VL_KDAL.cpp - keyboard layer of the Cortex-M port: BIOS-style keystrokes
// from the serial event queue, translated by the shared key map.
#include "VL_KDAL.h"

#include "VL_CMCLOCK.h"
#include "VL_KEYMAP.h"
#include "VL_MTAL.h"
#include "VL_SERIN.h"

extern "C" VL_VIRTUALKEYCODE VL_GetVirtualKeyCode(UINT8 *pKeyASCII) {
    VL_VIRTUALKEYCODE VKCode = VL_VK_NONE;
    VL_Lock();
    const BOOL waiting = VL_SerinKeyWaiting();
    VL_CmClockResume();  // stopped if the poll had to ask the host
    if (waiting) {
        const UINT16 KeyValue = VL_SerinKeyRead();
        const UINT8 CharCode = static_cast<UINT8>(KeyValue & 0xFFu);
        const UINT8 ScanCode = static_cast<UINT8>(KeyValue >> 8);
        if (pKeyASCII != NULL) *pKeyASCII = CharCode;
        VKCode = VL_TranslateKeystroke(CharCode, ScanCode);
    }
    VL_Unlock();
    return VKCode;
}

// VL_SERKDAL.cpp - keyboard layer of the boards that take input on a serial
// line (AVR, Cortex-M): BIOS-style keystrokes from the serial event queue
// (VL_SERIN), translated by the shared key map.
#include "VL_KDAL.h"

#include "VL_KEYMAP.h"
#include "VL_MTAL.h"
#include "VL_SERIN.h"

extern "C" VL_VIRTUALKEYCODE VL_GetVirtualKeyCode(UINT8 *pKeyASCII) {
    VL_VIRTUALKEYCODE VKCode = VL_VK_NONE;
    VL_Lock();
    if (VL_SerinKeyWaiting()) {
        const UINT16 KeyValue = VL_SerinKeyRead();
        const UINT8 CharCode = static_cast<UINT8>(KeyValue & 0xFF);
        const UINT8 ScanCode = static_cast<UINT8>(KeyValue >> 8);
        if (pKeyASCII != nullptr) *pKeyASCII = CharCode;
        VKCode = VL_TranslateKeystroke(CharCode, ScanCode);
    }
    VL_Unlock();
    return VKCode;
}

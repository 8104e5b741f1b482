// VL_KDAL.cpp - keyboard layer of the PC port: BIOS-style keystrokes
// (character code, scan code) from the host input queue, translated by the
// shared key map.
#include "VL_KDAL.h"

#include "VL_HOSTDEV.h"
#include "VL_KEYMAP.h"
#include "VL_MTAL.h"

extern "C" VL_VIRTUALKEYCODE VL_GetVirtualKeyCode(UINT8 *pKeyASCII) {
    VL_VIRTUALKEYCODE VKCode = VL_VK_NONE;
    VL_Lock();
    if (vlhost::KeyWaiting()) {
        const UINT16 KeyValue = vlhost::KeyRead();
        const UINT8 CharCode = static_cast<UINT8>(KeyValue & 0xFF);
        const UINT8 ScanCode = static_cast<UINT8>(KeyValue >> 8);
        if (pKeyASCII != nullptr) *pKeyASCII = CharCode;
        VKCode = VL_TranslateKeystroke(CharCode, ScanCode);
    }
    VL_Unlock();
    return VKCode;
}

// VL_KDAL.cpp - keyboard layer of the PC port: BIOS-style keystrokes
// (character code, scan code) from the host input queue, translated by the
// character table first and, for character code 0 only, the scan-code table.
#include "VL_KDAL.h"

#include "VL_HOSTDEV.h"
#include "VL_MTAL.h"

namespace {

struct KeyMap {
    UINT8 code;
    VL_VIRTUALKEYCODE vk;
};

const KeyMap kCharTable[] = {
    {0x0D, VL_VK_ENTER},
    {0x1B, VL_VK_ESCAPE},
    {0x08, VL_VK_BACKSPACE},
    {0x09, VL_VK_TAB},
};

const KeyMap kScanTable[] = {
    {0x48, VL_VK_UP},       {0x50, VL_VK_DOWN},     {0x4B, VL_VK_LEFT},   {0x4D, VL_VK_RIGHT},
    {0x49, VL_VK_PAGEUP},   {0x51, VL_VK_PAGEDOWN}, {0x47, VL_VK_HOME},   {0x4F, VL_VK_END},
    {0x0F, VL_VK_SHIFTTAB}, {0x6B, VL_VK_ALTF4},    {0x3B, VL_VK_F1},     {0x3C, VL_VK_F2},
    {0x3D, VL_VK_F3},       {0x3E, VL_VK_F4},       {0x3F, VL_VK_F5},     {0x40, VL_VK_F6},
    {0x41, VL_VK_F7},       {0x42, VL_VK_F8},       {0x43, VL_VK_F9},     {0x44, VL_VK_F10},
};

template <unsigned N>
VL_VIRTUALKEYCODE Lookup(const KeyMap (&table)[N], UINT8 code) {
    for (unsigned i = 0; i < N; ++i) {
        if (table[i].code == code) return table[i].vk;
    }
    return VL_VK_NONE;
}

}  // namespace

extern "C" VL_VIRTUALKEYCODE VL_GetVirtualKeyCode(UINT8 *pKeyASCII) {
    VL_VIRTUALKEYCODE VKCode = VL_VK_NONE;
    VL_Lock();
    if (vlhost::KeyWaiting()) {
        const UINT16 KeyValue = vlhost::KeyRead();
        const UINT8 CharCode = static_cast<UINT8>(KeyValue & 0xFF);
        const UINT8 ScanCode = static_cast<UINT8>(KeyValue >> 8);
        if (pKeyASCII != nullptr) *pKeyASCII = CharCode;
        if (CharCode != 0) {
            VKCode = Lookup(kCharTable, CharCode);
        } else {
            VKCode = Lookup(kScanTable, ScanCode);
        }
    }
    VL_Unlock();
    return VKCode;
}

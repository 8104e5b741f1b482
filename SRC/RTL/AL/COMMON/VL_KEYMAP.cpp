// VL_KEYMAP.cpp - BIOS keystroke to virtual key code.
#include "VL_KEYMAP.h"

#include "VL_ROM.h"

namespace {

/* Pairs of (code, virtual key), in program memory. */
const UINT8 kCharTable[] VL_ROM_ATTR = {
    0x0D, VL_VK_ENTER, 0x1B, VL_VK_ESCAPE, 0x08, VL_VK_BACKSPACE, 0x09, VL_VK_TAB,
};

const UINT8 kScanTable[] VL_ROM_ATTR = {
    0x48, VL_VK_UP,       0x50, VL_VK_DOWN,     0x4B, VL_VK_LEFT, 0x4D, VL_VK_RIGHT,
    0x49, VL_VK_PAGEUP,   0x51, VL_VK_PAGEDOWN, 0x47, VL_VK_HOME, 0x4F, VL_VK_END,
    0x0F, VL_VK_SHIFTTAB, 0x6B, VL_VK_ALTF4,    0x3B, VL_VK_F1,   0x3C, VL_VK_F2,
    0x3D, VL_VK_F3,       0x3E, VL_VK_F4,       0x3F, VL_VK_F5,   0x40, VL_VK_F6,
    0x41, VL_VK_F7,       0x42, VL_VK_F8,       0x43, VL_VK_F9,   0x44, VL_VK_F10,
};

// N is deduced from the array, so a table can grow without a separate length; it must stay even,
// because each step reads a code and the key after it.
template <unsigned N>
VL_VIRTUALKEYCODE Lookup(const UINT8 (&table)[N], UINT8 code) {
    for (unsigned i = 0; i < N; i += 2) {
        if (VL_ROM_BYTE(&table[i]) == code) return VL_ROM_BYTE(&table[i + 1]);
    }
    return VL_VK_NONE;
}

}  // namespace

VL_VIRTUALKEYCODE VL_TranslateKeystroke(UINT8 CharCode, UINT8 ScanCode) {
    // The tables overlap in value: 'H' is character 0x48, which is also the scan code for
    // VL_VK_UP, so a non-zero character must not be looked up in kScanTable.
    return CharCode != 0 ? Lookup(kCharTable, CharCode) : Lookup(kScanTable, ScanCode);
}

// VL_LFBKEYS.cpp - Linux key codes to the PC keyboard's keystrokes. Linux
// numbers the main block of keys by their PC scan codes (KEY_A is 30, 0x1E),
// so those keep their code as the scan code; the keys of the extended block
// get the scan codes the BIOS gives them, with character code 0, as in the
// PC port's named-key table.
#include "VL_LFB.h"

namespace {

// The main block from code 1 (Esc) to 57 (space): the character without and
// with Shift; 0 for a key that gives no character (modifiers).
const char kPlain[] = "\x1b" "1234567890-=\b\t" "qwertyuiop[]\r\0" "asdfghjkl;'`\0\\" "zxcvbnm,./\0*\0 ";
const char kShifted[] = "\x1b" "!@#$%^&*()_+\b\0" "QWERTYUIOP{}\r\0" "ASDFGHJKL:\"~\0|" "ZXCVBNM<>?\0*\0 ";
const UINT16 kMainLast = 57;

// Codes of the keys outside the main block.
enum : UINT16 {
    kCapsLock = 58, kF1 = 59, kF10 = 68, kKpEnter = 96, kHome = 102, kUp = 103, kPgUp = 104, kLeft = 105,
    kRight = 106, kEnd = 107, kDown = 108, kPgDn = 109, kInsert = 110, kDelete = 111,
};

UINT16 Stroke(UINT8 Scan, UINT8 Char) { return (UINT16)((Scan << 8) | Char); }

}  // namespace

extern "C" BOOL VL_LfbKeystroke(UINT16 Code, UINT8 Mods, UINT16 *pValue) {
    const BOOL Shift = (Mods & VL_LFB_SHIFT) ? TRUE : FALSE;
    if (Code >= 1 && Code <= kMainLast) {
        const char Plain = kPlain[Code - 1];
        if (Plain == 0) return FALSE;  // a modifier
        const UINT8 Scan = (UINT8)Code;
        const BOOL Letter = Plain >= 'a' && Plain <= 'z';
        // Caps Lock turns letters only, and Shift turns them back.
        const BOOL Upper = Letter && (Mods & VL_LFB_CAPS) ? !Shift : Shift;
        char c = Upper ? kShifted[Code - 1] : Plain;
        if (Mods & VL_LFB_ALT) {
            c = 0;  // Alt with a key gives its scan code alone
        } else if ((Mods & VL_LFB_CTRL) && Letter) {
            c = (char)(Plain & 0x1F);
        } else if (Shift && Plain == '\t') {
            c = 0;  // Shift+Tab: scan code 0x0F alone
        }
        *pValue = Stroke(Scan, (UINT8)c);
        return TRUE;
    }
    if (Code >= kF1 && Code <= kF10) {
        // Alt+F1..F10 have their own scan codes from 0x68 on.
        const UINT8 Scan = (Mods & VL_LFB_ALT) ? (UINT8)(0x68 + Code - kF1) : (UINT8)Code;
        *pValue = Stroke(Scan, 0);
        return TRUE;
    }
    switch (Code) {
        case kKpEnter: *pValue = Stroke(0x1C, '\r'); return TRUE;
        case kHome: *pValue = Stroke(0x47, 0); return TRUE;
        case kUp: *pValue = Stroke(0x48, 0); return TRUE;
        case kPgUp: *pValue = Stroke(0x49, 0); return TRUE;
        case kLeft: *pValue = Stroke(0x4B, 0); return TRUE;
        case kRight: *pValue = Stroke(0x4D, 0); return TRUE;
        case kEnd: *pValue = Stroke(0x4F, 0); return TRUE;
        case kDown: *pValue = Stroke(0x50, 0); return TRUE;
        case kPgDn: *pValue = Stroke(0x51, 0); return TRUE;
        case kInsert: *pValue = Stroke(0x52, 0); return TRUE;
        case kDelete: *pValue = Stroke(0x53, 0); return TRUE;
        default: return FALSE;
    }
}

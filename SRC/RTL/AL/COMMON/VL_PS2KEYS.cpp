// VL_PS2KEYS.cpp - set 2 scan codes to BIOS keystrokes (US layout).
#include "VL_PS2KEYS.h"

#include "VL_ROM.h"

namespace {

// The PC keyboard's key numbers (the BIOS scan codes) of the set 2 codes
// 0x00..0x83; 0 where no key sends the code. The keypad's keys share their
// numbers with the cursor keys (Num Lock off).
const UINT8 kKeyNumber[0x84] VL_ROM_ATTR = {
    /* 00 */ 0x00, 0x43, 0x00, 0x3F, 0x3D, 0x3B, 0x3C, 0x58, 0x00, 0x44, 0x42, 0x40, 0x3E, 0x0F, 0x29, 0x00,
    /* 10 */ 0x00, 0x38, 0x2A, 0x00, 0x1D, 0x10, 0x02, 0x00, 0x00, 0x00, 0x2C, 0x1F, 0x1E, 0x11, 0x03, 0x00,
    /* 20 */ 0x00, 0x2E, 0x2D, 0x20, 0x12, 0x05, 0x04, 0x00, 0x00, 0x39, 0x2F, 0x21, 0x14, 0x13, 0x06, 0x00,
    /* 30 */ 0x00, 0x31, 0x30, 0x23, 0x22, 0x15, 0x07, 0x00, 0x00, 0x00, 0x32, 0x24, 0x16, 0x08, 0x09, 0x00,
    /* 40 */ 0x00, 0x33, 0x25, 0x17, 0x18, 0x0B, 0x0A, 0x00, 0x00, 0x34, 0x35, 0x26, 0x27, 0x19, 0x0C, 0x00,
    /* 50 */ 0x00, 0x00, 0x28, 0x00, 0x1A, 0x0D, 0x00, 0x00, 0x3A, 0x36, 0x1C, 0x1B, 0x00, 0x2B, 0x00, 0x00,
    /* 60 */ 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0E, 0x00, 0x00, 0x4F, 0x00, 0x4B, 0x47, 0x00, 0x00, 0x00,
    /* 70 */ 0x52, 0x53, 0x50, 0x4C, 0x4D, 0x48, 0x01, 0x45, 0x57, 0x4E, 0x51, 0x4A, 0x37, 0x49, 0x46, 0x00,
    /* 80 */ 0x00, 0x00, 0x00, 0x41,
};

// Characters of the keys 0x02..0x35, without and with Shift; 0 for a key
// that types none.
const char kPlain[] VL_ROM_ATTR = "1234567890-=\0\0qwertyuiop[]\0\0asdfghjkl;'`\0\\zxcvbnm,./";
const char kShifted[] VL_ROM_ATTR = "!@#$%^&*()_+\0\0QWERTYUIOP{}\0\0ASDFGHJKL:\"~\0|ZXCVBNM<>?";
const UINT8 kFirstCharKey = 0x02;
const UINT8 kLastCharKey = 0x35;

// Key numbers that are not in the character rows.
enum : UINT8 {
    kEsc = 0x01, kBackspace = 0x0E, kTab = 0x0F, kEnter = 0x1C, kCtrl = 0x1D, kLeftShift = 0x2A,
    kRightShift = 0x36, kPadStar = 0x37, kAlt = 0x38, kSpace = 0x39, kCapsLock = 0x3A, kF1 = 0x3B,
    kF10 = 0x44, kHome = 0x47, kPadMinus = 0x4A, kPad5 = 0x4C, kPadPlus = 0x4E, kDelete = 0x53,
    kF11 = 0x57, kF12 = 0x58,
    kSlashKey = 0x35, kStarKey = 0x09, kMinusKey = 0x0C, kPlusKey = 0x0D,  // where the keypad's symbols are
};

// Set 2 codes that mean something only after E0.
enum : UINT8 {
    kFakeShift = 0x12, kFakeRightShift = 0x59, kPadSlash = 0x4A, kPrintScreen = 0x7C,
};

// flags
const UINT8 kE0 = 0x01;
const UINT8 kBreak = 0x02;
const UINT8 kPause = 0x0C;      // bytes of the Pause sequence still to skip (two bits)
const UINT8 kPauseOne = 0x04;
const UINT8 kSuspect = 0x40;  // a byte was lost a moment ago
const UINT8 kCaps = 0x80;

struct Keys {
    UINT8 mods;      // VL_PS2_LSHIFT ...
    UINT8 flags;     // prefixes, Pause skip count, a loss, Caps Lock
    UINT8 lastKey;  // the key pressed last (not a modifier)
};
Keys g;

UINT16 Pair(UINT8 key, UINT8 ch) { return static_cast<UINT16>((static_cast<UINT16>(key) << 8) | ch); }

UINT8 ModifierBit(UINT8 key, bool right) {
    switch (key) {
        case kLeftShift: return VL_PS2_LSHIFT;
        case kRightShift: return VL_PS2_RSHIFT;
        case kCtrl: return right ? VL_PS2_RCTRL : VL_PS2_LCTRL;
        case kAlt: return right ? VL_PS2_RALT : VL_PS2_LALT;
        default: return 0;
    }
}

// The character a key types without modifiers, or 0.
char PlainChar(UINT8 key) {
    if (key == kSpace) return ' ';
    if (key < kFirstCharKey || key > kLastCharKey) return 0;
    return static_cast<char>(VL_ROM_BYTE(&kPlain[key - kFirstCharKey]));
}

// The keystroke of a key pressed (key number, E0 seen) with the modifiers
// now held.
UINT16 Stroke(UINT8 key, bool e0) {
    const bool shift = (g.mods & (VL_PS2_LSHIFT | VL_PS2_RSHIFT)) != 0;
    const bool ctrl = (g.mods & (VL_PS2_LCTRL | VL_PS2_RCTRL)) != 0;
    const bool alt = (g.mods & (VL_PS2_LALT | VL_PS2_RALT)) != 0;
    if (key >= kF1 && key <= kF10) {
        const UINT8 base = alt ? 0x68 : ctrl ? 0x5E : shift ? 0x54 : kF1;
        return Pair(static_cast<UINT8>(base + key - kF1), 0);
    }
    if (key == kF11 || key == kF12) {
        const UINT8 base = alt ? 0x8B : ctrl ? 0x89 : shift ? 0x87 : 0x85;
        return Pair(static_cast<UINT8>(base + (key == kF12 ? 1 : 0)), 0);
    }
    switch (key) {
        case kEsc: return Pair(kEsc, 0x1B);
        case kBackspace: return Pair(kBackspace, 0x08);
        case kEnter: return Pair(kEnter, 0x0D);
        case kTab: return shift ? Pair(kTab, 0) : Pair(kTab, 0x09);
        case kPad5: return 0;
        default: break;
    }
    if (key >= kHome && key <= kDelete && key != kPadMinus && key != kPadPlus) return Pair(key, 0);
    // The keypad's symbols type as the main keys with those symbols do.
    char ch;
    if (key == kPadStar) {
        key = kStarKey;
        ch = '*';
    } else if (key == kPadMinus) {
        key = kMinusKey;
        ch = '-';
    } else if (key == kPadPlus) {
        key = kPlusKey;
        ch = '+';
    } else if (e0) {  // E0 4A, the keypad's slash
        key = kSlashKey;
        ch = '/';
    } else {
        ch = PlainChar(key);
        if (ch == 0) return 0;
        const bool letter = ch >= 'a' && ch <= 'z';
        const bool caps = letter && (g.flags & kCaps) != 0;
        if (shift != caps && key != kSpace) ch = static_cast<char>(VL_ROM_BYTE(&kShifted[key - kFirstCharKey]));
    }
    if (alt) return Pair(key, 0);
    if (ctrl) {
        const char plain = PlainChar(key);
        const bool control = (plain >= 'a' && plain <= 'z') || plain == '[' || plain == '\\' || plain == ']';
        return control ? Pair(key, static_cast<UINT8>(plain & 0x1F)) : 0;
    }
    return Pair(key, static_cast<UINT8>(ch));
}

}  // namespace

extern "C" {

void VL_Ps2KeysReset(void) {
    g.mods = 0;
    g.flags = 0;
    g.lastKey = 0;
}

UINT16 VL_Ps2KeysByte(UINT8 Code) {
    if (Code == 0xE1) {  // Pause: E1 14 77, E1 F0 14 F0 77
        g.flags = static_cast<UINT8>((g.flags & (kCaps | kSuspect)) | 2 * kPauseOne);
        return 0;
    }
    if (Code == 0xE0) {
        g.flags = static_cast<UINT8>(g.flags | kE0);
        return 0;
    }
    if (Code == 0xF0) {
        g.flags = static_cast<UINT8>(g.flags | kBreak);
        return 0;
    }
    const bool e0 = (g.flags & kE0) != 0;
    bool isBreak = (g.flags & kBreak) != 0;
    const bool suspect = (g.flags & kSuspect) != 0;
    const UINT8 pause = static_cast<UINT8>(g.flags & kPause);
    g.flags = static_cast<UINT8>(g.flags & (kCaps | kSuspect));
    if (pause != 0) {
        g.flags = static_cast<UINT8>(g.flags | (pause - kPauseOne));
        return 0;
    }
    if (Code >= sizeof kKeyNumber) return 0;
    if (e0 && (Code == kFakeShift || Code == kFakeRightShift || Code == kPrintScreen)) return 0;
    const UINT8 key = VL_ROM_BYTE(&kKeyNumber[Code]);
    if (key == 0) return 0;
    // After E0 only these are keys: the right Ctrl and Alt, the cursor and
    // paging block, the keypad's Enter and slash (the rest are the Windows
    // keys and the like).
    if (e0 && !(key == kCtrl || key == kAlt || key == kEnter || Code == kPadSlash ||
                (key >= kHome && key <= kDelete && key != kPadMinus && key != kPadPlus && key != kPad5))) {
        return 0;
    }
    const UINT8 mod = ModifierBit(key, e0);
    // Shortly after a loss, a modifier's make or the last key's may be
    // their break with the F0 lost: taken as a make, it would hold the
    // modifier for ever or type the key twice. Dropping a real one then
    // harms only the keystroke the loss already damaged.
    if (suspect && !isBreak && (mod != 0 || key == g.lastKey)) isBreak = true;
    if (mod != 0) {
        g.mods = static_cast<UINT8>(isBreak ? (g.mods & ~mod) : (g.mods | mod));
        return 0;
    }
    if (isBreak) return 0;
    g.lastKey = key;
    if (key == kCapsLock) {
        g.flags = static_cast<UINT8>(g.flags ^ kCaps);
        return 0;
    }
    return Stroke(key, e0);
}

void VL_Ps2KeysLost(void) {
    g.mods = 0;
    g.flags = static_cast<UINT8>((g.flags & kCaps) | kSuspect);
}

void VL_Ps2KeysSettled(void) { g.flags = static_cast<UINT8>(g.flags & ~kSuspect); }

UINT8 VL_Ps2KeysModifiers(void) { return g.mods; }

UINT8 VL_Ps2KeysLeds(void) { return (g.flags & kCaps) != 0 ? VL_PS2_LED_CAPS : 0; }

}  // extern "C"

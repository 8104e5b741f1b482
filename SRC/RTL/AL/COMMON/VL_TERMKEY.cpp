// VL_TERMKEY.cpp - terminal bytes to BIOS-style keystrokes.
#include "VL_TERMKEY.h"

#include "VL_ROM.h"

namespace {

// Where the decoder is; kCr is or-ed in after a CR (the LF of a CRLF is then
// not a second Enter).
enum : UINT8 { kGround, kEsc, kCsi, kCsiMod, kSs3, kLinux, kStateMask = 0x0F, kCr = 0x80 };

// Scan code of each byte 0x00..0x60: the control bytes as the keys that
// send them (Ctrl+letter the letter's, BS Backspace's, CR Enter's; 0 for
// none), the rest on the US layout. The lower-case letters and { | } share
// the scan code of the byte 0x20 below them, and ~ that of `.
const UINT8 kScan[] VL_ROM_ATTR = {
    0x00, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x0E, 0x0F, 0x24, 0x25, 0x26, 0x1C, 0x31, 0x18,
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x01, 0x2B, 0x1B, 0x00, 0x00,
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,
    0x29,
};

// Scan code of the key whose ESC [ or ESC O sequence ends in 'A'..'Z' (0:
// no key): an index costs less code than a search of the eleven finals.
const UINT8 kFinals[] VL_ROM_ATTR = {
    0x48, 0x50, 0x4D, 0x4B, 0,    0x4F, 0,    0x47, 0,    0, 0, 0, 0,    /* A-M */
    0,    0,    0x3B, 0x3C, 0x3D, 0x3E, 0,    0,    0,    0, 0, 0, 0x0F, /* N-Z */
};
static_assert(sizeof kFinals == 'Z' - 'A' + 1, "one scan code per final 'A'..'Z'");

// Scan code of ESC [ n ~ for n = 1..21 (0: no key). 1 and 4 are VT220's
// Find and Select, 7 and 8 rxvt's Home and End.
const UINT8 kTilde[] VL_ROM_ATTR = {
    0x47, 0x52, 0x53, 0x4F, 0x49, 0x51, 0x47, 0x4F, 0, 0,
    0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0,    0x40, 0x41, 0x42, 0x43, 0x44,
};

const UINT8 kF1 = 0x3B;
const UINT8 kF10 = 0x44;

// Bytes up to 0x7E.
UINT8 ScanOf(UINT8 c) {
    if (c == '~') c = '`';
    else if (c > '`') c = static_cast<UINT8>(c - 0x20);
    return VL_ROM_BYTE(&kScan[c]);
}

UINT16 Pair(UINT8 Scan, UINT8 Char) { return static_cast<UINT16>((static_cast<UINT16>(Scan) << 8) | Char); }

// First scan code of F1-F10 by xterm's modifier bits (the modifier number
// less one: Shift 1, Alt 2, Ctrl 4), as the BIOS gives them: Alt wins over
// Ctrl, Ctrl over Shift.
const UINT8 kFBase[] VL_ROM_ATTR = {0x3B, 0x54, 0x68, 0x68, 0x5E, 0x5E, 0x68, 0x68};

UINT8 WithModifiers(UINT8 Scan, UINT8 Mod) {
    if (Scan < kF1 || Scan > kF10 || Mod < 2) return Scan;
    return static_cast<UINT8>(VL_ROM_BYTE(&kFBase[(Mod - 1) & 7]) + (Scan - kF1));
}

// A byte outside any sequence. DEL is Backspace as BS is, LF Enter as CR
// is (but the LF of CR LF nothing), ESC starts a sequence; NUL, 0x1E, 0x1F
// and bytes above 0x7F give nothing.
UINT16 Plain(VL_TERMKEY *pKey, UINT8 Byte) {
    const BOOL afterCr = (pKey->State & kCr) != 0;
    pKey->State = kGround;
    if (Byte == 0x1B) {
        pKey->State = kEsc;
        return VL_TERMKEY_NONE;
    }
    if (Byte == 0x7F) Byte = 0x08;
    if (Byte == 0x0D) pKey->State = kCr;
    if (Byte == 0x0A) {
        if (afterCr) return VL_TERMKEY_NONE;
        Byte = 0x0D;
    }
    if (Byte > 0x7F) return VL_TERMKEY_NONE;
    const UINT8 scan = ScanOf(Byte);
    return scan != 0 ? Pair(scan, Byte) : VL_TERMKEY_NONE;
}

UINT16 Final(VL_TERMKEY *pKey, UINT8 Byte) {
    const UINT8 state = pKey->State;
    const UINT8 param = pKey->Param;
    pKey->State = kGround;
    UINT8 scan = 0;
    if (state == kLinux) {
        if (Byte >= 'A' && Byte <= 'E') scan = static_cast<UINT8>(kF1 + (Byte - 'A'));
    } else if (param != 255) {
        if (Byte == '~') {
            if (param >= 1 && param <= sizeof kTilde) scan = VL_ROM_BYTE(&kTilde[param - 1]);
        } else if (Byte >= 'A' && Byte <= 'Z') {
            scan = VL_ROM_BYTE(&kFinals[Byte - 'A']);
        }
    }
    return scan != 0 ? Pair(WithModifiers(scan, pKey->Mod), 0) : VL_TERMKEY_NONE;
}

}  // namespace

extern "C" {

void VL_TermKeyInit(VL_TERMKEY *pKey) {
    pKey->State = kGround;
    pKey->Param = 0;
    pKey->Mod = 0;
    pKey->Quiet = 0;
}

BOOL VL_TermKeyPending(const VL_TERMKEY *pKey) { return (pKey->State & kStateMask) != kGround; }

UINT16 VL_TermKeyByte(VL_TERMKEY *pKey, UINT8 Byte) {
    const UINT8 state = static_cast<UINT8>(pKey->State & kStateMask);
    pKey->Quiet = 0;
    if (state == kGround) return Plain(pKey, Byte);
    if (Byte < 0x20 || Byte >= 0x7F) {
        // A second ESC is the Esc key, and begins anew; any other control
        // byte cuts the sequence. After ESC alone that is Alt with a key
        // that is not printable: Alt changes nothing.
        if (state == kEsc && Byte == 0x1B) return 0x011B;
        return Plain(pKey, Byte);
    }
    if (state == kEsc) {
        if (Byte == '[' || Byte == 'O') {
            pKey->State = Byte == '[' ? kCsi : kSs3;
            pKey->Param = 0;
            pKey->Mod = 0;
            return VL_TERMKEY_NONE;
        }
        // Alt+key: the BIOS gives Alt with a printable key as its scan code
        // alone.
        pKey->State = kGround;
        return Pair(ScanOf(Byte), 0);
    }
    if (state == kLinux) return Final(pKey, Byte);
    if (Byte >= '0' && Byte <= '9') {
        const UINT8 digit = static_cast<UINT8>(Byte - '0');
        // SS3 takes a digit as its modifier (ESC O 2 P, older xterms).
        UINT8 *n = state == kCsi ? &pKey->Param : &pKey->Mod;
        if (*n != 255) *n = *n <= 24 ? static_cast<UINT8>(*n * 10 + digit) : 255;
        return VL_TERMKEY_NONE;
    }
    if (state == kCsi && Byte == '[' && pKey->Param == 0) {
        pKey->State = kLinux;
        return VL_TERMKEY_NONE;
    }
    if (Byte == ';' && state == kCsi) {
        pKey->State = kCsiMod;
        return VL_TERMKEY_NONE;
    }
    if (Byte < 0x40) {
        // A private marker, a third number or an intermediate byte: a
        // sequence of no key, read to its end.
        pKey->Param = 255;
        return VL_TERMKEY_NONE;
    }
    return Final(pKey, Byte);
}

UINT16 VL_TermKeyQuiet(VL_TERMKEY *pKey, UINT8 Milliseconds) {
    if (!VL_TermKeyPending(pKey)) return VL_TERMKEY_NONE;
    const UINT16 quiet = static_cast<UINT16>(pKey->Quiet + Milliseconds);
    if (quiet < VL_TERMKEY_TIMEOUT_MS) {
        pKey->Quiet = static_cast<UINT8>(quiet);
        return VL_TERMKEY_NONE;
    }
    const BOOL lone = (pKey->State & kStateMask) == kEsc;
    VL_TermKeyInit(pKey);
    return lone ? 0x011B : VL_TERMKEY_NONE;
}

}  // extern "C"

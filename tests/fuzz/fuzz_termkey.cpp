// fuzz_termkey.cpp - the terminal keyboard's decoder on any byte stream,
// with quiet times between bytes where the input asks for them. The
// properties: at most one keystroke per byte or quiet report; every
// keystroke is one a PC keyboard gives (a printable character, a control
// byte with its letter's scan code, a named key, Alt with a printable key,
// a function key with modifiers); the quiet time always ends a sequence;
// and whatever came before, ESC [ A is then the Up key.
#include <cstddef>
#include <cstdint>

#include "VL_TERMKEY.h"
#include "fuzzcheck.h"

namespace {

bool KnownKeystroke(uint16_t k) {
    const uint8_t ch = static_cast<uint8_t>(k & 0xFF), scan = static_cast<uint8_t>(k >> 8);
    if (ch >= 0x20 && ch < 0x7F) return scan != 0;
    if (ch >= 0x01 && ch <= 0x1D) return scan != 0;  // Enter, Tab, Backspace, Esc, Ctrl+letter
    if (ch != 0) return false;
    // Extended keys: Shift+Tab, Alt+printable (02..39), the editing keys,
    // F1-F10 alone and with Shift, Ctrl or Alt.
    return (scan >= 0x02 && scan <= 0x39) || (scan >= 0x3B && scan <= 0x53) || (scan >= 0x54 && scan <= 0x71);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::Input in(data, size);
    VL_TERMKEY d;
    VL_TermKeyInit(&d);
    while (!in.empty()) {
        const uint8_t b = in.u8();
        // 0xFE before a byte: a quiet report of the byte after it (ms).
        const uint16_t k = b == 0xFE ? VL_TermKeyQuiet(&d, in.u8()) : VL_TermKeyByte(&d, b);
        FUZZ_CHECK(k == VL_TERMKEY_NONE || KnownKeystroke(k), "a keystroke no PC keyboard gives: 0x%04X", k);
    }
    VL_TermKeyQuiet(&d, VL_TERMKEY_TIMEOUT_MS);
    FUZZ_CHECK(!VL_TermKeyPending(&d), "the quiet time did not end the sequence%s", "");
    const uint8_t up[] = {0x1B, '[', 'A'};
    uint16_t k = VL_TERMKEY_NONE;
    for (uint8_t b : up) k = VL_TermKeyByte(&d, b);
    FUZZ_CHECK(k == 0x4800, "ESC [ A after the input gave 0x%04X, not Up", k);
    return 0;
}

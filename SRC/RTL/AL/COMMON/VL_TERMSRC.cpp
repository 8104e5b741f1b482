// VL_TERMSRC.cpp - keystrokes from a terminal on the serial line.
#include "VL_TERMSRC.h"

#include "VL_INSRC.h"

VL_TERMSRC_STATE VL_TermSource;

namespace {

const UINT8 kMask = VL_TERMSRC_RING_BYTES - 1;
static_assert((VL_TERMSRC_RING_BYTES & kMask) == 0 && VL_TERMSRC_RING_BYTES <= 128,
              "the ring is a power of two that byte counters can tell full from empty");

BOOL RingEmpty() { return VL_TermSource.Head == VL_TermSource.Tail; }

// Decodes received bytes until one completes a keystroke or none is left.
// The keystroke is kept in a register until the loop ends, and Tail read
// once a byte: both are volatile or global, which the compiler reloads.
void Decode() {
    VL_TERMSRC_STATE &s = VL_TermSource;
    if (s.Held != VL_TERMKEY_NONE) return;
    UINT16 key;
    do {
        const UINT8 tail = s.Tail;
        if (s.Head == tail) return;
        s.Tail = static_cast<UINT8>(tail + 1);
        key = VL_TermKeyByte(&s.Decoder, s.Ring[tail & kMask]);
    } while (key == VL_TERMKEY_NONE);
    s.Held = key;
}

}  // namespace

extern "C" {

void VL_TermInit(void) {
    VL_TERMSRC_STATE &s = VL_TermSource;
    s.Head = 0;
    s.Tail = 0;
    s.Overrun = 0;
    s.Held = VL_TERMKEY_NONE;
    VL_TermKeyInit(&s.Decoder);
}

BOOL VL_TermRoom(void) {
    return static_cast<UINT8>(VL_TermSource.Head - VL_TermSource.Tail) < VL_TERMSRC_RING_BYTES;
}

void VL_TermReceive(UINT8 Byte) {
    VL_TERMSRC_STATE &s = VL_TermSource;
    // Each volatile counter read once: the interrupt's code is the shorter.
    const UINT8 head = s.Head;
    if (static_cast<UINT8>(head - s.Tail) >= VL_TERMSRC_RING_BYTES) {
        const UINT8 overrun = s.Overrun;
        if (overrun != 255) s.Overrun = static_cast<UINT8>(overrun + 1);
        return;
    }
    s.Ring[head & kMask] = Byte;
    s.Head = static_cast<UINT8>(head + 1);
}

BOOL VL_KeySourceWaiting(BOOL DropPointerStates) {
    (void)DropPointerStates;
    VL_TERMSRC_STATE &s = VL_TermSource;
    Decode();
    // The byte that wakes the sleep is most often a key: it is taken in this
    // same poll, so a key typed while the program waits costs the program
    // no pass of its message loop that it would not make with the key
    // already there.
    if (s.Held == VL_TERMKEY_NONE && !VL_TermKeyPending(&s.Decoder)) {
        VL_TermSleep();
        Decode();
    }
    // The rest of a sequence follows its first byte at once; a lone Esc
    // ends after the quiet time. Bounded: a line that never stops sending
    // a sequence cannot hold the program here.
    for (UINT8 ms = 0; s.Held == VL_TERMKEY_NONE && VL_TermKeyPending(&s.Decoder) && ms < VL_TERMKEY_TIMEOUT_MS;
         ++ms) {
        // Bytes that came during the pause are the sequence going on, not
        // quiet time.
        VL_TermPause();
        if (RingEmpty()) s.Held = VL_TermKeyQuiet(&s.Decoder, 1);
        Decode();
    }
    return s.Held != VL_TERMKEY_NONE;
}

UINT16 VL_KeySourceRead(void) {
    const UINT16 key = VL_TermSource.Held;
    VL_TermSource.Held = VL_TERMKEY_NONE;
    return key;
}

}  // extern "C"

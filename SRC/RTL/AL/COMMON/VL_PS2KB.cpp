// VL_PS2KB.cpp - the keyboard on the PS/2 wire: replies, the key ring and
// the host's commands.
#include "VL_PS2KB.h"

#include "VL_PS2.h"
#include "VL_PS2KEYS.h"

extern "C" {
volatile UINT8 VL_Ps2RingIn;
volatile UINT8 VL_Ps2RingOut;
}

namespace {

enum : UINT8 {
    kAck = 0xFA, kResend = 0xFE, kSelfTestPassed = 0xAA, kEcho = 0xEE, kSelfTestFailed1 = 0xFC,
    kSelfTestFailed2 = 0xFD, kOverrun = 0x00, kOverrun2 = 0xFF,
    kReset = 0xFF, kSetLeds = 0xED,
};
const UINT8 kNoReply = 0;
const UINT8 kLedsUnknown = 0xFF;
const UINT8 kTries = 3;           // sends of one byte before the keyboard counts as gone
const UINT8 kReplyMs = 25;        // from the send to its reply
const UINT16 kSelfTestMs = 1000;  // from the reset's ack to the self-test's result

struct Keyboard {
    UINT16 ring[VL_PS2_RING];
    volatile UINT8 reply;  // the last command reply, kNoReply when taken
    UINT8 ledsShown;       // what the keyboard's LEDs show, or kLedsUnknown
    volatile UINT8 present;
    UINT8 sending;         // a command is under way: polls do not start another
    volatile UINT8 awaiting;  // a reply is awaited: a frame lost now may be it
    UINT8 wary;               // ticks left of the wary time after a loss
};
Keyboard g;

void Push(UINT16 key) {
    const UINT8 in = VL_Ps2RingIn;
    const UINT8 next = static_cast<UINT8>((in + 1) % VL_PS2_RING);
    if (next == VL_Ps2RingOut) return;  // full: the newest is dropped
    g.ring[in] = key;
    VL_Ps2RingIn = next;
}

// Waits up to ms milliseconds for a reply; returns it (kNoReply if none).
UINT8 AwaitReply(UINT16 ms) {
    while (g.reply == kNoReply && ms-- > 0) VL_Ps2PortPause();
    return g.reply;
}

// Sends one byte of a command until the keyboard acknowledges it: again
// after a resend request, a byte it did not take, or a frame lost while the
// reply was due; silence means it is gone.
bool Command(UINT8 byte) {
    for (UINT8 t = 0; t < kTries; ++t) {
        g.reply = kNoReply;
        g.awaiting = 1;
        VL_Ps2PortSend(byte);
        const UINT8 r = AwaitReply(kReplyMs);
        g.awaiting = 0;
        if (r == kAck) return true;
        if (r == kNoReply) return false;
    }
    return false;
}

// Both bytes again when either fails: a mask whose ack was lost and that is
// sent once more would be taken for a command.
bool SetLeds(UINT8 leds) {
    g.sending = 1;
    bool ok = false;
    for (UINT8 t = 0; t < kTries && !ok; ++t) ok = Command(kSetLeds) && Command(leds);
    g.sending = 0;
    g.ledsShown = ok ? leds : kLedsUnknown;
    return ok;
}

// What the poll would send: a keyboard there, no command under way, and
// its LEDs not those of the Caps Lock state.
bool LedsBehind() { return g.present != 0 && g.sending == 0 && VL_Ps2KeysLeds() != g.ledsShown; }

}  // namespace

extern "C" {

void VL_Ps2KbLine(INT16 Result) {
    if (Result == VL_PS2_DROPPED) {
        VL_Ps2KeysLost();
        g.wary = VL_PS2_WARY_TICKS;
        if (g.awaiting != 0) g.reply = kResend;
        return;
    }
    if (Result == VL_PS2_UNSENT) {
        g.reply = kResend;  // as if the keyboard had asked for it again
        return;
    }
    if (Result < 0) return;
    const UINT8 byte = static_cast<UINT8>(Result);
    switch (byte) {
        case kSelfTestPassed:
            // Also unasked: a keyboard plugged in (or restarted) has every
            // key up and its LEDs off.
            VL_Ps2KeysLost();
            g.wary = VL_PS2_WARY_TICKS;
            g.present = 1;
            g.ledsShown = kLedsUnknown;
            g.reply = byte;
            break;
        case kAck:
        case kResend:
        case kEcho:
        case kSelfTestFailed1:
        case kSelfTestFailed2: g.reply = byte; break;
        case kOverrun:
        case kOverrun2:
            VL_Ps2KeysLost();
            g.wary = VL_PS2_WARY_TICKS;
            break;
        default: {
            const UINT16 key = VL_Ps2KeysByte(byte);
            if (key != 0) Push(key);
            break;
        }
    }
}

void VL_Ps2KbTick(void) {
    if (g.wary != 0 && --g.wary == 0) VL_Ps2KeysSettled();
}

BOOL VL_Ps2KbTicking(void) { return VL_Ps2LineBusy() || g.wary != 0 ? TRUE : FALSE; }

BOOL VL_Ps2KbStart(void) {
    VL_Ps2LineReset();
    VL_Ps2KeysReset();
    VL_Ps2RingIn = 0;
    VL_Ps2RingOut = 0;
    g.present = 0;
    g.wary = 0;
    g.sending = 1;
    bool ok = false;
    for (UINT8 t = 0; t < kTries && !ok; ++t) {
        if (!Command(kReset)) break;
        if (g.reply == kAck) g.reply = kNoReply;  // the result may be in already
        g.awaiting = 1;  // a lost self-test result has the reset sent again
        const UINT8 r = AwaitReply(kSelfTestMs);
        g.awaiting = 0;
        if (r == kNoReply) break;
        ok = r == kSelfTestPassed;
    }
    g.sending = 0;
    if (ok) ok = SetLeds(0);
    g.present = ok ? 1 : 0;
    return ok ? TRUE : FALSE;
}

void VL_Ps2KbPoll(void) {
    if (!LedsBehind()) return;
    if (!SetLeds(VL_Ps2KeysLeds())) g.present = 0;  // until it announces itself again
}

BOOL VL_Ps2KbWaiting(void) { return VL_Ps2RingIn != VL_Ps2RingOut ? TRUE : FALSE; }

BOOL VL_Ps2KbPending(void) { return VL_Ps2KbWaiting() || LedsBehind() ? TRUE : FALSE; }

UINT16 VL_Ps2KbRead(void) {
    const UINT8 out = VL_Ps2RingOut;
    if (out == VL_Ps2RingIn) return 0;
    const UINT16 key = g.ring[out];
    VL_Ps2RingOut = static_cast<UINT8>((out + 1) % VL_PS2_RING);
    return key;
}

BOOL VL_Ps2KbPresent(void) { return g.present != 0 ? TRUE : FALSE; }

}  // extern "C"

// VL_SERIN.cpp - the board ports' end of the serial event protocol: the
// receive ring, frame acceptance (sequence numbers, drop counts), the one
// event slot and the request/reply logic of the keyboard and pointer.
#include "VL_SERIN.h"

#include "VL_ROM.h"
#include "VL_SERFRAME.h"

namespace {

static_assert((VL_SERIN_RX_BYTES & (VL_SERIN_RX_BYTES - 1)) == 0 && VL_SERIN_RX_BYTES <= 128,
              "VL_SERIN_RX_BYTES must be a power of two up to 128");

// The ring: the receive interrupt writes gRxIn, the main line gRxOut; each
// index has one writer and is one byte, so neither side needs a lock.
volatile UINT8 gRx[VL_SERIN_RX_BYTES];
volatile UINT8 gRxIn;
volatile UINT8 gRxOut;
// The interrupt counts VL_SERIN_DROP_OVERRUN, the main line the others.
volatile UINT16 gDropped[VL_SERIN_DROP_CAUSES];

// Everything below belongs to the main line; one block, so that the start
// state is all zero bytes (and the decoder's reset).
enum : UINT8 { kKindKey = 1, kKindPointer = 2 };
struct State {
    UINT8 held;      // kind of the event held, 0 when none
    UINT8 event[5];  // its payload as received (a keystroke uses 2 bytes), or a 'W' reply's
    UINT8 await;     // the open request's kind ('R' or 'I'), 0 when none is open
    UINT8 seq;       // the open (or last) request's sequence number
    UINT8 reply;     // the type of the open request's reply, 0 until it came
    bool damaged;    // a damaged frame came while the request was open
    UINT8 device;    // the last 'D' payload
    INT16 x;         // the pointer's current state
    INT16 y;
    UINT8 buttons;
    VL_SERFRAME frame;
};
State g;

static_assert(VL_SERFRAME_BADCRC - VL_SERFRAME_MALFORMED == VL_SERIN_DROP_CRC &&
                  VL_SERFRAME_BADTYPE - VL_SERFRAME_MALFORMED == VL_SERIN_DROP_TYPE && VL_SERIN_DROP_MALFORMED == 0,
              "a decoder result less VL_SERFRAME_MALFORMED is its drop cause");

void Drop(UINT8 cause) {
    if (gDropped[cause] != 0xFFFF) gDropped[cause] = static_cast<UINT16>(gDropped[cause] + 1);
}

// An intact frame: taken only as the reply to the open request, so a
// duplicate, late or unrequested frame cannot stand in for the next reply.
void Take() {
    const UINT8 type = g.frame.Kept[0];
    const UINT8 *p = g.frame.Kept + 2;
    const bool device = type == VL_SERIN_DEVICE;
    if (g.await == 0 || g.frame.Kept[1] != g.seq || device != (g.await == VL_SERIN_POINTER_REQUEST)) {
        Drop(VL_SERIN_DROP_STALE);
        return;
    }
    if (device) {
        g.device = p[0];
    } else {
        // Only a poll that holds no event asks 'R', so the slot is free.
        for (UINT8 i = 0; i < 5; ++i) g.event[i] = p[i];
        if (type == VL_SERIN_KEY) g.held = kKindKey;
        if (type == VL_SERIN_POINTER) g.held = kKindPointer;
    }
    g.reply = type;
    g.await = 0;
}

// Decodes what the ring holds (interrupts on meanwhile, when the caller
// allows them: the ring keeps filling).
void Drain() {
    while (gRxOut != gRxIn) {
        const UINT8 byte = gRx[gRxOut & (VL_SERIN_RX_BYTES - 1)];
        gRxOut = static_cast<UINT8>(gRxOut + 1);
        const UINT8 r = VL_SerframeFeed(&g.frame, byte, VL_SerinReplyLength);
        if (r == VL_SERFRAME_NONE) continue;
        if (r == VL_SERFRAME_GOOD) {
            Take();
            continue;
        }
        Drop(static_cast<UINT8>(r - VL_SERFRAME_MALFORMED));
        if (g.await != 0) g.damaged = true;
    }
}

// Sends one frame.
void SendFrame(UINT8 type, const UINT8 *payload, UINT8 length) {
    UINT8 wire[VL_SERFRAME_WIRE];
    const UINT8 n = VL_SerframeEncode(type, g.seq, payload, length, wire);
    for (UINT8 i = 0; i < n; ++i) VL_SerinSend(wire[i]);
}

// The link is lost: say so and stop (inside the critical section).
const char kLostText[] VL_ROM_ATTR = "Fserial link lost\n";  // in program memory: no RAM on the AVR

[[noreturn]] void GiveUp() {
    for (const char *t = kLostText; VL_ROM_BYTE(t) != 0; ++t) VL_SerinSend(VL_ROM_BYTE(t));
    for (;;) VL_SerinSleep();
}

// Sends a request of that kind and sleeps until its reply is in; a damaged
// frame meanwhile has it sent again (VL_SERIN_RETRIES times at most).
// Returns the reply's type. Inside the critical section.
UINT8 Ask(UINT8 kind) {
    // What came since the last reply (a late copy, noise) is judged first,
    // while no request is open: it cannot count as damage to this one.
    g.await = 0;
    VL_SerinAllow(TRUE);
    Drain();
    VL_SerinAllow(FALSE);
    g.seq = static_cast<UINT8>(g.seq + 1);
    g.reply = 0;
    g.await = kind;
    VL_SerinAsking(kind);
    UINT8 retries = 0;
    for (;;) {
        g.damaged = false;
        SendFrame(kind, nullptr, 0);
        for (;;) {
            VL_SerinAllow(TRUE);
            Drain();
            VL_SerinAllow(FALSE);
            if (g.reply != 0 || g.damaged) break;
            // Checked with interrupts masked, then slept atomically: a byte
            // that came after the check wakes the sleep.
            if (gRxOut == gRxIn) VL_SerinSleep();
        }
        if (g.reply != 0) break;
        if (++retries > VL_SERIN_RETRIES) GiveUp();
    }
    VL_SerinAnswered();
    return g.reply;
}

// Asks for input; a 'W' reply is carried out here (outside the critical
// section) and asked again. Enters and leaves inside the critical section.
void Request() {
    while (Ask(VL_SERIN_REQUEST) == VL_SERIN_WAIT) {
        const UINT8 *p = g.event;
        UINT32 ms = static_cast<UINT32>(p[0]) | (static_cast<UINT32>(p[1]) << 8) |
                    (static_cast<UINT32>(p[2]) << 16) | (static_cast<UINT32>(p[3]) << 24);
        VL_SerinLeave();
        while (ms > 0) {
            const UINT16 chunk = ms > 60000UL ? 60000U : static_cast<UINT16>(ms);
            VL_SerinWait(chunk);
            ms -= chunk;
        }
        VL_SerinEnter();
    }
}

// Keyboard poll inside the critical section: the kind of the event held
// after asking for input if none is, a pointer state dropped first when
// DropPointer.
UINT8 PollHead(BOOL DropPointer) {
    for (;;) {
        if (DropPointer && g.held == kKindPointer) g.held = 0;
        if (g.held != 0) return g.held;
        Request();
        if (g.held == 0) return 0;  // 'N': nothing now
    }
}

}  // namespace

extern "C" {

void VL_SerinInit(void) {
    gRxIn = 0;
    gRxOut = 0;
    for (UINT8 i = 0; i < VL_SERIN_DROP_CAUSES; ++i) gDropped[i] = 0;
    UINT8 *b = reinterpret_cast<UINT8 *>(&g);
    for (UINT8 i = 0; i < sizeof g; ++i) b[i] = 0;
    VL_SerframeReset(&g.frame);
}

void VL_SerinReceive(UINT8 Byte) {
    const UINT8 in = gRxIn;
    if (static_cast<UINT8>(in - gRxOut) >= VL_SERIN_RX_BYTES) {
        Drop(VL_SERIN_DROP_OVERRUN);
        return;
    }
    gRx[in & (VL_SERIN_RX_BYTES - 1)] = Byte;
    gRxIn = static_cast<UINT8>(in + 1);
}

BOOL VL_SerinRoom(void) {
    return static_cast<UINT8>(gRxIn - gRxOut) < VL_SERIN_RX_BYTES ? TRUE : FALSE;
}

BOOL VL_SerinKeyWaiting(BOOL DropPointerStates) {
    VL_SerinEnter();
    const bool key = PollHead(DropPointerStates) == kKindKey;
    VL_SerinLeave();
    return key ? TRUE : FALSE;
}

UINT16 VL_SerinKeyRead(void) {
    UINT16 value = 0;
    VL_SerinEnter();
    if (PollHead(FALSE) == kKindKey) {
        value = static_cast<UINT16>((static_cast<UINT16>(g.event[1]) << 8) | g.event[0]);
        g.held = 0;
    }
    VL_SerinLeave();
    return value;
}

BOOL VL_SerinPointerReset(void) {
    VL_SerinEnter();
    Ask(VL_SERIN_POINTER_REQUEST);
    VL_SerinLeave();
    return g.device != 0 ? TRUE : FALSE;
}

void VL_SerinPointerSample(INT16 *x, INT16 *y, UINT8 *Buttons, BOOL Take) {
    if (Take && g.held == kKindPointer) {
        g.x = static_cast<INT16>(static_cast<UINT16>(g.event[0]) | (static_cast<UINT16>(g.event[1]) << 8));
        g.y = static_cast<INT16>(static_cast<UINT16>(g.event[2]) | (static_cast<UINT16>(g.event[3]) << 8));
        g.buttons = g.event[4];
        g.held = 0;
    }
    *x = g.x;
    *y = g.y;
    *Buttons = g.buttons;
}

UINT16 VL_SerinDropped(UINT8 Cause) {
    VL_SerinEnter();
    const UINT16 n = Cause < VL_SERIN_DROP_CAUSES ? gDropped[Cause] : 0;
    VL_SerinLeave();
    return n;
}

void VL_SerinReportEnd(void) {
    UINT8 counts[2 * VL_SERIN_DROP_CAUSES];
    for (UINT8 i = 0; i < VL_SERIN_DROP_CAUSES; ++i) {
        const UINT16 n = VL_SerinDropped(i);
        counts[2 * i] = static_cast<UINT8>(n & 0xFF);
        counts[2 * i + 1] = static_cast<UINT8>(n >> 8);
    }
    g.seq = static_cast<UINT8>(g.seq + 1);
    SendFrame(VL_SERIN_END, counts, sizeof counts);
}

}  // extern "C"

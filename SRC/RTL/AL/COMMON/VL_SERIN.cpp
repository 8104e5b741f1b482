// VL_SERIN.cpp - serial frame decoder, ordered event queue and the
// request/reply logic of the board ports' keyboard and pointer.
#include "VL_SERIN.h"

namespace {

// Queue slot: kind, then the payload as received (a keystroke uses 2
// bytes, a pointer state all 5).
enum : UINT8 { kKindKey = 1, kKindPointer = 2 };
struct Event {
    UINT8 kind;
    UINT8 b[5];
};

// Decoder states.
enum : UINT8 { kSync, kType, kPayload, kCheck };

static_assert((VL_SERIN_QUEUE_SLOTS & (VL_SERIN_QUEUE_SLOTS - 1)) == 0 && VL_SERIN_QUEUE_SLOTS <= 128,
              "VL_SERIN_QUEUE_SLOTS must be a power of two up to 128");

// Everything the receive interrupt touches is volatile: the main line reads
// it in a loop around VL_SerinSleep.
volatile Event gQueue[VL_SERIN_QUEUE_SLOTS];
volatile UINT8 gHead;  // next slot to take; free-running, masked on use
volatile UINT8 gTail;  // next slot to fill
volatile UINT8 gReplies;        // reply frames ('K', 'P', 'N', 'W') since the last request
volatile UINT8 gDeviceReply;    // 0 none, 1 absent, 2 present
volatile UINT32 gWaitMs;        // from the last 'W'
volatile bool gWaitReply;       // the last reply was a 'W' (0 ms included)
volatile UINT16 gDropped;

// Decoder (only the receive interrupt touches it).
UINT8 gState;
UINT8 gType;
UINT8 gWant;
UINT8 gGot;
UINT8 gSum;
UINT8 gPayload[5];
bool gJunk;  // inside a run of bytes that start no frame (counted once)

// Main-line pointer state.
INT16 gX;
INT16 gY;
UINT8 gButtons;

// Payload length of a frame type, or -1 for a type this decoder does not
// know. Compares, not a switch: a switch over these values may become a
// lookup table, which costs RAM on the AVR.
INT8 PayloadLength(UINT8 type) {
    if (type == VL_SERIN_KEY) return 2;
    if (type == VL_SERIN_POINTER) return 5;
    if (type == VL_SERIN_WAIT) return 4;
    if (type == VL_SERIN_DEVICE) return 1;
    if (type == VL_SERIN_NOTHING) return 0;
    return -1;
}

void Drop() {
    if (gDropped != 0xFFFF) gDropped = static_cast<UINT16>(gDropped + 1);
}

void Accept() {
    if (gType == VL_SERIN_KEY || gType == VL_SERIN_POINTER) {
        if (static_cast<UINT8>(gTail - gHead) >= VL_SERIN_QUEUE_SLOTS) {
            Drop();
        } else {
            volatile Event &e = gQueue[gTail & (VL_SERIN_QUEUE_SLOTS - 1)];
            e.kind = gType == VL_SERIN_KEY ? kKindKey : kKindPointer;
            for (UINT8 i = 0; i < 5; ++i) e.b[i] = gPayload[i];
            gTail = static_cast<UINT8>(gTail + 1);
        }
        gReplies = static_cast<UINT8>(gReplies + 1);
    } else if (gType == VL_SERIN_WAIT) {
        gWaitMs = static_cast<UINT32>(gPayload[0]) | (static_cast<UINT32>(gPayload[1]) << 8) |
                  (static_cast<UINT32>(gPayload[2]) << 16) | (static_cast<UINT32>(gPayload[3]) << 24);
        gWaitReply = true;
        gReplies = static_cast<UINT8>(gReplies + 1);
    } else if (gType == VL_SERIN_NOTHING) {
        gReplies = static_cast<UINT8>(gReplies + 1);
    } else {  // VL_SERIN_DEVICE
        gDeviceReply = gPayload[0] != 0 ? 2 : 1;
    }
}

// Both run inside the critical section.
bool Empty() { return gHead == gTail; }
UINT8 HeadKind() { return Empty() ? 0 : gQueue[gHead & (VL_SERIN_QUEUE_SLOTS - 1)].kind; }

// Asks for one reply and sleeps until it came; a 'W' reply is carried out
// here (outside the critical section) and asked again. Enters and leaves
// inside the critical section.
void Request() {
    for (;;) {
        gReplies = 0;
        gWaitReply = false;
        VL_SerinSend(VL_SERIN_REQUEST);
        while (gReplies == 0) VL_SerinSleep();
        VL_SerinAnswered();
        if (!gWaitReply) return;
        UINT32 ms = gWaitMs;
        VL_SerinLeave();
        while (ms > 0) {
            const UINT16 chunk = ms > 60000UL ? 60000U : static_cast<UINT16>(ms);
            VL_SerinWait(chunk);
            ms -= chunk;
        }
        VL_SerinEnter();
        if (!Empty()) return;
    }
}

// Keyboard poll inside the critical section: the head's kind after asking
// for input if the queue is empty, pointer states at the head dropped first
// when DropPointer.
UINT8 PollHead(BOOL DropPointer) {
    for (;;) {
        if (DropPointer) {
            while (HeadKind() == kKindPointer) gHead = static_cast<UINT8>(gHead + 1);
        }
        if (!Empty()) return HeadKind();
        Request();
        if (Empty()) return 0;  // 'N': nothing now
    }
}

}  // namespace

extern "C" {

void VL_SerinInit(void) {
    gHead = 0;
    gTail = 0;
    gReplies = 0;
    gDeviceReply = 0;
    gWaitMs = 0;
    gWaitReply = false;
    gDropped = 0;
    gState = kSync;
    gJunk = false;
    gX = 0;
    gY = 0;
    gButtons = 0;
}

void VL_SerinReceive(UINT8 Byte) {
    switch (gState) {
        case kSync:
            if (Byte == VL_SERIN_SYNC) {
                gState = kType;
                gJunk = false;
            } else if (!gJunk) {
                Drop();
                gJunk = true;
            }
            return;
        case kType: {
            const INT8 n = PayloadLength(Byte);
            if (n < 0) {
                Drop();
                // The byte may itself start the next frame.
                gState = Byte == VL_SERIN_SYNC ? kType : kSync;
                return;
            }
            gType = Byte;
            gWant = static_cast<UINT8>(n);
            gGot = 0;
            gSum = Byte;
            for (UINT8 i = 0; i < 5; ++i) gPayload[i] = 0;
            gState = n == 0 ? kCheck : kPayload;
            return;
        }
        case kPayload:
            gPayload[gGot] = Byte;
            gGot = static_cast<UINT8>(gGot + 1);
            gSum = static_cast<UINT8>(gSum + Byte);
            if (gGot == gWant) gState = kCheck;
            return;
        default:  // kCheck
            gState = kSync;
            if (static_cast<UINT8>(gSum + Byte) == 0) {
                Accept();
            } else {
                Drop();
            }
            return;
    }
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
        volatile Event &e = gQueue[gHead & (VL_SERIN_QUEUE_SLOTS - 1)];
        value = static_cast<UINT16>((static_cast<UINT16>(e.b[1]) << 8) | e.b[0]);
        gHead = static_cast<UINT8>(gHead + 1);
    }
    VL_SerinLeave();
    return value;
}

BOOL VL_SerinPointerReset(void) {
    VL_SerinEnter();
    gDeviceReply = 0;
    VL_SerinSend(VL_SERIN_POINTER_REQUEST);
    while (gDeviceReply == 0) VL_SerinSleep();
    VL_SerinAnswered();
    const bool present = gDeviceReply == 2;
    VL_SerinLeave();
    return present ? TRUE : FALSE;
}

void VL_SerinPointerSample(INT16 *x, INT16 *y, UINT8 *Buttons, BOOL Take) {
    if (Take) {
        VL_SerinEnter();
        if (HeadKind() == kKindPointer) {
            volatile Event &e = gQueue[gHead & (VL_SERIN_QUEUE_SLOTS - 1)];
            gX = static_cast<INT16>(static_cast<UINT16>(e.b[0]) | (static_cast<UINT16>(e.b[1]) << 8));
            gY = static_cast<INT16>(static_cast<UINT16>(e.b[2]) | (static_cast<UINT16>(e.b[3]) << 8));
            gButtons = e.b[4];
            gHead = static_cast<UINT8>(gHead + 1);
        }
        VL_SerinLeave();
    }
    *x = gX;
    *y = gY;
    *Buttons = gButtons;
}

UINT16 VL_SerinDropped(void) {
    VL_SerinEnter();
    const UINT16 n = gDropped;
    VL_SerinLeave();
    return n;
}

void VL_SerinReportEnd(void) {
    const UINT16 n = VL_SerinDropped();
    VL_SerinSend(VL_SERIN_END);
    VL_SerinSend(static_cast<UINT8>(n & 0xFF));
    VL_SerinSend(static_cast<UINT8>(n >> 8));
}

}  // extern "C"

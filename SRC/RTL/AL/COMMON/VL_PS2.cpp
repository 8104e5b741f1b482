// VL_PS2.cpp - the PS/2 wire: the frame receiver and the host's sender.
#include "VL_PS2.h"

namespace {

enum Mode : UINT8 {
    kIdle,     // waiting for a start bit
    kReceive,  // a frame under way
    kSettle,   // a frame failed: edges are ignored until the clock is still
    kSend,     // the device clocks our byte in
};

struct Line {
    UINT16 bits;  // received data (bits 0..7) and parity (bit 8); or the frame to send
    UINT16 last;  // time of the last edge (of the send's start)
    UINT8 mode;
    UINT8 count;  // edges of this frame so far
    UINT8 data;   // level the host drives on data
};
Line g;

UINT8 OddParity(UINT8 byte) {
    UINT8 ones = 0;
    for (UINT8 i = 0; i < 8; ++i) ones = static_cast<UINT8>(ones + ((byte >> i) & 1));
    return static_cast<UINT8>((ones & 1) ^ 1);
}

UINT16 Since(UINT16 now) { return static_cast<UINT16>(now - g.last); }

INT16 SendEdge(UINT8 dataBit) {
    ++g.count;
    if (g.count <= 10) {
        // Data changes while the clock is low; the device reads it on the
        // rising edge. Edges 1..8 data, 9 parity, 10 the stop bit.
        g.data = static_cast<UINT8>((g.bits >> (g.count - 1)) & 1);
        return VL_PS2_NOTHING;
    }
    // Edge 11: the device's ack pulls data low.
    g.mode = kIdle;
    g.data = 1;
    return dataBit == 0 ? VL_PS2_SENT : VL_PS2_UNSENT;
}

INT16 ReceiveEdge(UINT8 dataBit) {
    ++g.count;
    if (g.count <= 10) {  // edges 2..9 data, 10 parity
        g.bits = static_cast<UINT16>(g.bits | (static_cast<UINT16>(dataBit) << (g.count - 2)));
        return VL_PS2_NOTHING;
    }
    // The stop bit. A low one means the frame was not where we thought
    // (an edge too many or too few): wait for the line to go quiet.
    if (dataBit == 0) {
        g.mode = kSettle;
        return VL_PS2_DROPPED;
    }
    g.mode = kIdle;
    const UINT8 byte = static_cast<UINT8>(g.bits & 0xFF);
    if (static_cast<UINT8>((g.bits >> 8) & 1) != OddParity(byte)) return VL_PS2_DROPPED;
    return byte;
}

}  // namespace

extern "C" {

void VL_Ps2LineReset(void) {
    g.mode = kIdle;
    g.count = 0;
    g.bits = 0;
    g.last = 0;
    g.data = 1;
}

INT16 VL_Ps2LineEdge(UINT8 DataBit, UINT16 Now) {
    DataBit = DataBit != 0 ? 1 : 0;
    const UINT16 since = Since(Now);
    g.last = Now;
    if (g.mode == kSend) return SendEdge(DataBit);
    INT16 result = VL_PS2_NOTHING;
    if (g.mode == kSettle) {
        if (since < VL_PS2_GAP_TICKS) return VL_PS2_NOTHING;
        g.mode = kIdle;
    } else if (g.mode == kReceive) {
        if (since < VL_PS2_MIN_EDGE_TICKS) {
            g.mode = kSettle;
            return VL_PS2_DROPPED;
        }
        if (since < VL_PS2_GAP_TICKS) return ReceiveEdge(DataBit);
        // The frame before was cut short; this edge starts the next one.
        g.mode = kIdle;
        result = VL_PS2_DROPPED;
    }
    // Idle: only a low start bit begins a frame (a high one is the stop bit
    // of a frame we lost track of, or noise on an idle line).
    if (DataBit == 0) {
        g.mode = kReceive;
        g.count = 1;
        g.bits = 0;
    }
    return result;
}

INT16 VL_Ps2LineTick(UINT16 Now) {
    const UINT16 since = Since(Now);
    switch (g.mode) {
        case kReceive:
            if (since < VL_PS2_GAP_TICKS) break;
            g.mode = kIdle;
            return VL_PS2_DROPPED;
        case kSettle:
            if (since >= VL_PS2_GAP_TICKS) g.mode = kIdle;
            break;
        case kSend:
            if (since < VL_PS2_SEND_TICKS) break;
            g.mode = kIdle;
            g.data = 1;
            return VL_PS2_UNSENT;
        default: break;
    }
    return VL_PS2_NOTHING;
}

void VL_Ps2LineSend(UINT8 Byte, UINT16 Now) {
    g.bits = static_cast<UINT16>(Byte | (static_cast<UINT16>(OddParity(Byte)) << 8) | 0x200u);
    g.count = 0;
    g.last = Now;
    g.mode = kSend;
    g.data = 0;  // the start bit the request to send put on the line
}

UINT8 VL_Ps2LineData(void) { return g.data; }

BOOL VL_Ps2LineBusy(void) { return g.mode != kIdle ? TRUE : FALSE; }

}  // extern "C"

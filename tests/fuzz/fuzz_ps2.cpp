// fuzz_ps2.cpp - the PS/2 keyboard's decoder (the wire, the replies and
// scan codes, the key ring) under edges the fuzzer shapes: whole frames,
// damaged ones (a bit flipped, cut short, an extra edge), stray edges,
// ticks, sends by the host, and bare scan code bytes. The properties: a
// whole frame after a quiet line is always received as sent; the receiver
// never drives data; every keystroke has a key number and a character that
// a key can give; and once the line is quiet for the wary time, releasing
// every modifier leaves none held.
#include <cstddef>
#include <cstdint>

#include "VL_PS2.h"
#include "VL_PS2KB.h"
#include "VL_PS2KEYS.h"
#include "fuzzcheck.h"

namespace {

UINT16 gNow;
bool gSending;

void Check(INT16 r) {
    FUZZ_CHECK(r >= VL_PS2_UNSENT && r <= 255, "line result %d", r);
    if (r == VL_PS2_SENT || r == VL_PS2_UNSENT) {
        FUZZ_CHECK(gSending, "send result %d with nothing sent", r);
        gSending = false;
    }
    if (!gSending) FUZZ_CHECK(VL_Ps2LineData() == 1, "data driven while receiving");
    VL_Ps2KbLine(r);
}

INT16 Edge(int bit, unsigned dt) {
    gNow = static_cast<UINT16>(gNow + dt);
    const INT16 r = VL_Ps2LineEdge(static_cast<UINT8>(bit), gNow);
    Check(r);
    return r;
}

void Tick(unsigned dt) {
    gNow = static_cast<UINT16>(gNow + dt);
    const INT16 r = VL_Ps2LineTick(gNow);
    VL_Ps2KbTick();
    Check(r);
}

// The line quiet for longer than the gap (the tick runs meanwhile).
void Quiet() {
    for (int i = 0; i < 3; ++i) Tick(VL_PS2_GAP_TICKS);
}

void Frame(uint8_t byte, unsigned dt, bool expectWhole) {
    int bits[11];
    int ones = 0;
    bits[0] = 0;
    for (int i = 0; i < 8; ++i) {
        bits[1 + i] = (byte >> i) & 1;
        ones += bits[1 + i];
    }
    bits[9] = (ones & 1) == 0 ? 1 : 0;
    bits[10] = 1;
    INT16 r = VL_PS2_NOTHING;
    for (int i = 0; i < 11; ++i) r = Edge(bits[i], i == 0 ? VL_PS2_GAP_TICKS : dt);
    if (expectWhole) FUZZ_CHECK(r == byte, "a whole frame of %02X after a quiet line gave %d", byte, r);
}

void DamagedFrame(fuzz::Input &in) {
    const uint8_t byte = in.u8();
    const uint8_t how = in.u8();
    const unsigned at = how % 11;
    const unsigned dt = 15 + in.u8() % 11;
    int ones = 0;
    for (int i = 0; i < 8; ++i) ones += (byte >> i) & 1;
    for (unsigned i = 0; i < 11; ++i) {
        int bit = i == 0 ? 0 : i <= 8 ? (byte >> (i - 1)) & 1 : i == 9 ? ((ones & 1) == 0 ? 1 : 0) : 1;
        if ((how & 0x30) == 0x00 && i == at) bit ^= 1;  // a bit flipped
        if ((how & 0x30) == 0x10 && i == at) return;    // cut short
        if ((how & 0x30) == 0x20 && i == at) {          // an extra edge
            const unsigned split = 1 + in.u8() % (dt - 1);
            Edge(bit, split);
            Edge(bit, dt - split);
            continue;
        }
        Edge(bit, i == 0 ? 3 + in.u8() : dt);
    }
}

}  // namespace

extern "C" void VL_Ps2PortSend(UINT8 Byte) {
    gSending = true;
    VL_Ps2LineSend(Byte, gNow);
}
extern "C" void VL_Ps2PortPause(void) {}
extern "C" void VL_Ps2PortSleep(void) {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::Input in(data, size);
    gNow = in.u16();
    gSending = false;
    VL_Ps2LineReset();
    VL_Ps2KeysReset();
    while (VL_Ps2KbWaiting()) VL_Ps2KbRead();
    for (int step = 0; step < 400 && !in.empty(); ++step) {
        const uint8_t op = in.u8();
        switch (op % 8) {
            case 0: {  // a whole frame after a quiet line
                if (gSending) break;
                Quiet();
                Frame(in.u8(), 15 + in.u8() % 11, true);
                break;
            }
            case 1: DamagedFrame(in); break;
            case 2: Edge(in.u8() & 1, in.u8()); break;
            case 3: Tick(in.u16() % 3000); break;
            case 4:
                if (!gSending) VL_Ps2PortSend(in.u8());
                break;
            case 5: Frame(in.u8(), 15 + in.u8() % 11, false); break;
            case 6: VL_Ps2KbLine(in.u8()); break;  // a byte as if received
            default: {
                const UINT16 k = VL_Ps2KbRead();
                if (k == 0) break;
                const uint8_t scan = static_cast<uint8_t>(k >> 8);
                const uint8_t ch = static_cast<uint8_t>(k & 0xFF);
                FUZZ_CHECK(scan != 0 && scan <= 0x8C, "keystroke %04X has no key", k);
                FUZZ_CHECK(ch <= 0x7E, "keystroke %04X has no ASCII character", k);
                break;
            }
        }
    }
    // Let a send finish (the device may never clock it) and the line rest
    // for the wary time; then codes that end any prefix or Pause skip, and
    // every modifier's break.
    for (int i = 0; i < VL_PS2_WARY_TICKS + 30; ++i) Tick(1024 / VL_PS2_TICK_US);
    FUZZ_CHECK(!gSending, "a send never ended");
    static const uint8_t kRelease[] = {0x29, 0x29, 0x29, 0xF0, 0x29, 0xF0, 0x12, 0xF0, 0x59, 0xF0,
                                       0x14, 0xE0, 0xF0, 0x14, 0xF0, 0x11, 0xE0, 0xF0, 0x11};
    for (uint8_t b : kRelease) Frame(b, 20, true);
    FUZZ_CHECK(VL_Ps2KeysModifiers() == 0, "modifiers %02X held after every break", VL_Ps2KeysModifiers());
    return 0;
}

// VL_AVR8080.cpp - the display controller's bus (VL_DCS.h) on the 8-bit
// 8080 parallel bus of VL_DCS8080.h. Built for VL_DCS_BUS_8080 only.
#if defined(VL_DCS_BUS_8080)
#include <avr/interrupt.h>

#include "VL_DCS.h"
#include "VL_DCSBUS.h"

namespace {

// Port G's value with WR low and with WR high, for a strobe of two OUTs.
struct Strobe {
    UINT8 low, high;
};

inline __attribute__((always_inline)) Strobe StrobeValues(void) {
    const UINT8 g = PORTG;
    return Strobe{static_cast<UINT8>(g & ~_BV(VL_AVR_8080_WR)), static_cast<UINT8>(g | _BV(VL_AVR_8080_WR))};
}

}  // namespace

// A byte: data, WR low, WR high (3 cycles); the same byte again: the strobe
// alone (2 cycles).
#define VL_8080_BYTE(b) \
    PORTA = (b);        \
    PORTG = s.low;      \
    PORTG = s.high
#define VL_8080_AGAIN() \
    PORTG = s.low;      \
    PORTG = s.high

extern "C" {

// The levels first, then the outputs (no glitch on CS or reset), the data
// port an output, then CS low for good.
void VL_DcsBusStart(void) {
    PORTG |= _BV(VL_AVR_8080_WR) | _BV(VL_AVR_8080_CS) | _BV(VL_AVR_8080_RST);
    DDRG |= _BV(VL_AVR_8080_WR) | _BV(VL_AVR_8080_CS) | _BV(VL_AVR_8080_RST);
    PORTD |= _BV(VL_AVR_8080_RS);
    DDRD |= _BV(VL_AVR_8080_RS);
    DDRA = 0xFF;
    PORTG &= static_cast<UINT8>(~_BV(VL_AVR_8080_CS));
}

void VL_DcsBusReset(BOOL Active) {
    if (Active) {
        PORTG &= static_cast<UINT8>(~_BV(VL_AVR_8080_RST));
    } else {
        PORTG |= _BV(VL_AVR_8080_RST);
    }
}

// Sixteen pixels a turn of the loop (its 4 cycles shared by 16 pixels),
// the rest one at a time. Interrupts stay
// on: nothing here depends on timing, and the strobe values hold as long as
// no interrupt handler writes port G.
void VL_DcsBusRun(UINT16 Count, VL_DCSPIXEL Pixel) {
    const Strobe s = StrobeValues();
#if VL_DCS_PIXEL_BYTES == 3
    const UINT8 b0 = static_cast<UINT8>(Pixel >> 16);
    const UINT8 b1 = static_cast<UINT8>(static_cast<UINT16>(Pixel) >> 8);
    const UINT8 b2 = static_cast<UINT8>(Pixel);
    for (; Count > 0; --Count) {
        VL_8080_BYTE(b0);
        VL_8080_BYTE(b1);
        VL_8080_BYTE(b2);
    }
#else
    const UINT8 hi = static_cast<UINT8>(Pixel >> 8);
    const UINT8 lo = static_cast<UINT8>(Pixel);
    if (hi == lo) {
        // The data stays on the port: only the strobe moves.
        PORTA = hi;
        for (UINT8 r = static_cast<UINT8>(Count & 15); r > 0; --r) {
            VL_8080_AGAIN();
            VL_8080_AGAIN();
        }
        for (UINT16 n = Count >> 4; n > 0; --n) {
            VL_8080_AGAIN(); VL_8080_AGAIN(); VL_8080_AGAIN(); VL_8080_AGAIN();
            VL_8080_AGAIN(); VL_8080_AGAIN(); VL_8080_AGAIN(); VL_8080_AGAIN();
            VL_8080_AGAIN(); VL_8080_AGAIN(); VL_8080_AGAIN(); VL_8080_AGAIN();
            VL_8080_AGAIN(); VL_8080_AGAIN(); VL_8080_AGAIN(); VL_8080_AGAIN();
            VL_8080_AGAIN(); VL_8080_AGAIN(); VL_8080_AGAIN(); VL_8080_AGAIN();
            VL_8080_AGAIN(); VL_8080_AGAIN(); VL_8080_AGAIN(); VL_8080_AGAIN();
            VL_8080_AGAIN(); VL_8080_AGAIN(); VL_8080_AGAIN(); VL_8080_AGAIN();
            VL_8080_AGAIN(); VL_8080_AGAIN(); VL_8080_AGAIN(); VL_8080_AGAIN();
        }
        return;
    }
    for (UINT8 r = static_cast<UINT8>(Count & 15); r > 0; --r) {
        VL_8080_BYTE(hi);
        VL_8080_BYTE(lo);
    }
    for (UINT16 n = Count >> 4; n > 0; --n) {
        VL_8080_BYTE(hi); VL_8080_BYTE(lo); VL_8080_BYTE(hi); VL_8080_BYTE(lo);
        VL_8080_BYTE(hi); VL_8080_BYTE(lo); VL_8080_BYTE(hi); VL_8080_BYTE(lo);
        VL_8080_BYTE(hi); VL_8080_BYTE(lo); VL_8080_BYTE(hi); VL_8080_BYTE(lo);
        VL_8080_BYTE(hi); VL_8080_BYTE(lo); VL_8080_BYTE(hi); VL_8080_BYTE(lo);
        VL_8080_BYTE(hi); VL_8080_BYTE(lo); VL_8080_BYTE(hi); VL_8080_BYTE(lo);
        VL_8080_BYTE(hi); VL_8080_BYTE(lo); VL_8080_BYTE(hi); VL_8080_BYTE(lo);
        VL_8080_BYTE(hi); VL_8080_BYTE(lo); VL_8080_BYTE(hi); VL_8080_BYTE(lo);
        VL_8080_BYTE(hi); VL_8080_BYTE(lo); VL_8080_BYTE(hi); VL_8080_BYTE(lo);
    }
#endif
}

// Every write is complete when its OUT has run.
void VL_DcsBusFinish(void) {}

}  // extern "C"

#undef VL_8080_BYTE
#undef VL_8080_AGAIN
#endif  // VL_DCS_BUS_8080

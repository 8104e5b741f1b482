// VL_AVR8080.cpp - the display controller's bus (VL_DCS.h) on the 8-bit
// 8080 parallel bus of VL_DCS8080.h. Built for VL_DCS_BUS_8080 only.
#if defined(VL_DCS_BUS_8080)
#include <avr/interrupt.h>

#include "VL_DCS.h"
#include "VL_DCSBUS.h"

namespace {

// A run goes out in blocks of kBlock pixels, the strobes unrolled: the
// loop's counter and branches (5 cycles) come once a block. The first block
// is the short one: the run enters the unrolled code that many pixels
// before its end, so no second loop takes the rest.
constexpr UINT8 kBlock = 64;

// One pixel whose bytes differ: each byte a data write and a strobe (three
// OUTs, one cycle each); and one whose bytes are equal: the data already on
// the port, the strobes alone (four OUTs).
#define VL_8080_TWO "out %[pa], %[hi]\n\tout %[pg], %[wr]\n\tout %[pg], %[wr]\n\t" \
                    "out %[pa], %[lo]\n\tout %[pg], %[wr]\n\tout %[pg], %[wr]\n\t"
#define VL_8080_SAME "out %[pg], %[wr]\n\tout %[pg], %[wr]\n\tout %[pg], %[wr]\n\tout %[pg], %[wr]\n\t"
#define VL_8080_X4(s) s s s s
#define VL_8080_X64(s) VL_8080_X4(VL_8080_X4(VL_8080_X4(s)))
// Into the first block `back` words before its end, then whole blocks
// until `turns` runs out.
#define VL_8080_BLOCKS(s)                                                                   \
    "ldi r30, pm_lo8(2f)\n\tldi r31, pm_hi8(2f)\n\tsub r30, %A[back]\n\tsbc r31, %B[back]\n\t" \
    "ijmp\n1:\n\t" VL_8080_X64(s) "2:\n\tsbiw %[turns], 1\n\tbreq 3f\n\trjmp 1b\n3:\n\t"
static_assert(kBlock == 64, "the unrolled blocks below hold 64 pixels");

// The words of code one pixel takes in each block.
constexpr UINT8 kTwoWords = 6;
constexpr UINT8 kSameWords = 4;

}  // namespace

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

// A run of Count pixels, Count - 1 split into whole blocks and the first
// block's share. Interrupts stay on: nothing here depends on timing, and
// the strobe toggles only WR. Where the two bytes of the colour are equal
// the data goes on the port once and only the strobe moves. The entry into
// the unrolled code is an IJMP, which reaches the first 128 KiB of flash
// only: in .lowtext the linker places it there, after the program data
// kept in the lowest 64 KiB (lowtext.cmake fails a link that does not).
__attribute__((section(".lowtext"), noinline, noclone)) void VL_DcsBusRun(UINT16 Count, VL_DCSPIXEL Pixel) {
    if (Count == 0) return;
#if VL_DCS_PIXEL_BYTES == 3
    const UINT8 b0 = static_cast<UINT8>(Pixel >> 16);
    const UINT8 b1 = static_cast<UINT8>(static_cast<UINT16>(Pixel) >> 8);
    const UINT8 b2 = static_cast<UINT8>(Pixel);
    for (; Count > 0; --Count) {
        VL_DcsBusData(b0);
        VL_DcsBusData(b1);
        VL_DcsBusData(b2);
    }
#else
    const UINT8 hi = static_cast<UINT8>(Pixel >> 8);
    const UINT8 lo = static_cast<UINT8>(Pixel);
    const UINT16 last = static_cast<UINT16>(Count - 1);
    // The pixels of the first block (1..kBlock) and the turns of the loop.
    const UINT8 first = static_cast<UINT8>((last & (kBlock - 1)) + 1);
    // last / kBlock from its two bytes (no shift loop over a 16-bit value).
    UINT16 turns = static_cast<UINT16>((static_cast<UINT16>(static_cast<UINT8>(last >> 8)) << 2) +
                                       ((__builtin_avr_swap(static_cast<UINT8>(last)) >> 2) & 3) + 1);
    static_assert(kBlock == 64, "turns: the high byte counts four blocks, the low byte's top two bits one each");
    if (hi == lo) {
        PORTA = hi;
        const UINT16 back = static_cast<UINT16>(first * kSameWords);
        asm volatile(
            VL_8080_BLOCKS(VL_8080_SAME)
            : [turns] "+w"(turns)
            : [back] "r"(back), [pg] "I"(_SFR_IO_ADDR(PING)), [wr] "r"(static_cast<UINT8>(_BV(VL_AVR_8080_WR)))
            : "r30", "r31", "memory");
        return;
    }
    const UINT16 back = static_cast<UINT16>(first * kTwoWords);
    asm volatile(
        VL_8080_BLOCKS(VL_8080_TWO)
        : [turns] "+w"(turns)
        : [back] "r"(back), [pa] "I"(_SFR_IO_ADDR(PORTA)), [pg] "I"(_SFR_IO_ADDR(PING)), [hi] "r"(hi),
          [lo] "r"(lo), [wr] "r"(static_cast<UINT8>(_BV(VL_AVR_8080_WR)))
        : "r30", "r31", "memory");
#endif
}

// Every write is complete when its OUT has run.
void VL_DcsBusFinish(void) {}

}  // extern "C"

#undef VL_8080_TWO
#undef VL_8080_SAME
#undef VL_8080_X4
#undef VL_8080_X64
#undef VL_8080_BLOCKS
#endif  // VL_DCS_BUS_8080

// VL_AVRSPI.cpp - the display controller's bus (VL_DCS.h) on the AVR's SPI.
// Built unless the build chose the 8080 bus (VL_AVR8080.cpp).
#if !defined(VL_DCS_BUS_8080)
#include <avr/interrupt.h>

#include "VL_DCS.h"
#include "VL_DCSBUS.h"

extern "C" {

// Pins, SPI master at F_CPU/2 (mode 0, MSB first), the dummy byte with chip
// select high, then chip select low for good. 0 bytes of RAM.
void VL_DcsBusStart(void) {
    // The levels first, then the outputs: the other order would drive chip
    // select and reset low for a moment (reset as a glitch).
    VL_AVR_DISPLAY_PORT |= _BV(VL_AVR_PIN_CS) | _BV(VL_AVR_PIN_DC) | _BV(VL_AVR_PIN_RST);
    VL_AVR_DISPLAY_DDR |= _BV(VL_AVR_PIN_SS) | _BV(VL_AVR_PIN_SCK) | _BV(VL_AVR_PIN_MOSI) |
                          _BV(VL_AVR_PIN_CS) | _BV(VL_AVR_PIN_DC) | _BV(VL_AVR_PIN_RST);
    SPCR = _BV(SPE) | _BV(MSTR);
    SPSR = _BV(SPI2X);
    SPDR = 0;
    VL_AvrSpiDrain();
    VL_AVR_DISPLAY_PORT &= static_cast<UINT8>(~_BV(VL_AVR_PIN_CS));
}

void VL_DcsBusReset(BOOL Active) {
    if (Active) {
        VL_AVR_DISPLAY_PORT &= static_cast<UINT8>(~_BV(VL_AVR_PIN_RST));
    } else {
        VL_AVR_DISPLAY_PORT |= _BV(VL_AVR_PIN_RST);
    }
}

// Twelve cycles of waiting in six two-cycle jumps, a word each.
#define VL_SPI_WAIT12 "rjmp .+0\n\trjmp .+0\n\trjmp .+0\n\trjmp .+0\n\trjmp .+0\n\trjmp .+0\n\t"

// One byte every 17 CPU cycles without polling: the 16 cycles of an
// F_CPU/2 transfer and one for the SPI's clock synchronisation. Interrupts
// may stretch a gap, never shorten one.
#if VL_DCS_PIXEL_BYTES == 3
void VL_DcsBusRun(UINT16 Count, VL_DCSPIXEL Pixel) {
    if (Count == 0) return;
    const UINT8 b0 = static_cast<UINT8>(Pixel >> 16);
    const UINT8 b1 = static_cast<UINT8>(static_cast<UINT16>(Pixel) >> 8);
    const UINT8 b2 = static_cast<UINT8>(Pixel);
    const UINT8 sreg = SREG;
    cli();  // the tail below must run before the last byte completes
    VL_AvrSpiDrain();
    VL_AvrSpiDataMode();
    // Cycle counts as in the two-byte loop below: b0 at 0, b1 at 17, b2 at
    // 34, the next b0 at 51.
    __asm__ __volatile__(
        "1:\n\t"
        "out %[spdr], %[b0]\n\t"   // 0
        VL_SPI_WAIT12              // 1..12
        "sbiw %[n], 1\n\t"         // 13..14
        "rjmp .+0\n\t"             // 15..16
        "out %[spdr], %[b1]\n\t"   // 17
        VL_SPI_WAIT12              // 18..33
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "out %[spdr], %[b2]\n\t"   // 34
        "breq 2f\n\t"              // 35
        VL_SPI_WAIT12              // 36..47
        "nop\n\t"                  // 48
        "rjmp 1b\n\t"              // 49..50
        "2:\n\t"
        // SPIF is set from an earlier byte while the last one is still in
        // flight: clear it now, so the next write waits for the last byte.
        "in __tmp_reg__, %[spsr]\n\t"
        "in __tmp_reg__, %[spdr]\n\t"
        : [n] "+w"(Count)
        : [spdr] "I"(_SFR_IO_ADDR(SPDR)), [spsr] "I"(_SFR_IO_ADDR(SPSR)), [b0] "r"(b0), [b1] "r"(b1),
          [b2] "r"(b2));
    SREG = sreg;
}
#else
void VL_DcsBusRun(UINT16 Count, VL_DCSPIXEL Word) {
    if (Count == 0) return;
    const UINT8 hi = static_cast<UINT8>(Word >> 8);
    const UINT8 lo = static_cast<UINT8>(Word);
    const UINT8 sreg = SREG;
    cli();  // the tail below must run before the last byte completes
    VL_AvrSpiDrain();
    VL_AvrSpiDataMode();
    // Cycle counts: out 1, nop 1, rjmp .+0 2, sbiw 2, breq 1 (2 taken),
    // rjmp 2. hi is written at cycle 0, lo at 17, the next hi at 34. SPIF
    // is cleared only by the first write (SPSR was read just before it).
    __asm__ __volatile__(
        "1:\n\t"
        "out %[spdr], %[hi]\n\t"   // 0
        VL_SPI_WAIT12              // 1..12
        "sbiw %[n], 1\n\t"         // 13..14
        "rjmp .+0\n\t"             // 15..16
        "out %[spdr], %[lo]\n\t"   // 17
        "breq 2f\n\t"              // 18
        VL_SPI_WAIT12              // 19..30
        "nop\n\t"                  // 31
        "rjmp 1b\n\t"              // 32..33
        "2:\n\t"
        // SPIF is set from an earlier byte while the last one is still in
        // flight (3 of its 16 cycles gone): clear it now, so the next
        // write waits for the last byte.
        "in __tmp_reg__, %[spsr]\n\t"
        "in __tmp_reg__, %[spdr]\n\t"
        : [n] "+w"(Count)
        : [spdr] "I"(_SFR_IO_ADDR(SPDR)), [spsr] "I"(_SFR_IO_ADDR(SPSR)), [hi] "r"(hi), [lo] "r"(lo));
    SREG = sreg;
}

#endif

#if VL_DCS_PIXEL_BYTES == 2
// Cycle counts as in the loop above: a pixel's high byte at 0, its low
// byte at 17, the next high byte at 34. Between the first two the row
// count (and at a row's end the next row's load) in 16 cycles either way;
// between the other two the next pixel's colour, the same 3 cycles for
// ink as for paper. Interrupts stay as they were but for the tail.
void VL_DcsBusMask(const UINT16 *Rows, UINT8 RowCount, UINT8 Width, UINT16 Ink, UINT16 Paper) {
    if (RowCount == 0 || Width == 0) return;
    UINT16 total = static_cast<UINT16>(RowCount * Width);
    UINT16 bits = *Rows++;
    UINT8 left = Width;
    UINT8 hi;
    UINT8 lo;
    UINT8 sreg;
    VL_AvrSpiDrain();
    VL_AvrSpiDataMode();
    __asm__ __volatile__(
        "rjmp 3f\n\t"
        "1:\n\t"
        "out %[spdr], %[hi]\n\t"       // 0
        "sbiw %[total], 1\n\t"         // 1..2
        "breq 4f\n\t"                  // 3
        "dec %[left]\n\t"              // 4
        "brne 2f\n\t"                  // 5 (6 taken)
        "mov %[left], %[width]\n\t"    // 6
        "ld %A[bits], Z+\n\t"          // 7..8
        "ld %B[bits], Z+\n\t"          // 9..10
        "rjmp 5f\n\t"                  // 11..12
        "2:\n\t"
        "rjmp .+0\n\t"                 // 7..12
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "5:\n\t"
        "rjmp .+0\n\t"                 // 13..16
        "rjmp .+0\n\t"
        "out %[spdr], %[lo]\n\t"       // 17
        "3:\n\t"
        "mov %[hi], %B[paper]\n\t"     // 18..20
        "sbrc %B[bits], 7\n\t"
        "mov %[hi], %B[ink]\n\t"
        "mov %[lo], %A[paper]\n\t"     // 21..23
        "sbrc %B[bits], 7\n\t"
        "mov %[lo], %A[ink]\n\t"
        "lsl %A[bits]\n\t"             // 24..25
        "rol %B[bits]\n\t"
        "rjmp .+0\n\t"                 // 26..31
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "rjmp 1b\n\t"                  // 32..33
        "4:\n\t"                       // 4 (breq taken: 3..4)
        "in %[sreg], __SREG__\n\t"     // 5
        "cli\n\t"                      // 6
        "rjmp .+0\n\t"                 // 7..16
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "out %[spdr], %[lo]\n\t"       // 17
        // SPIF is set from an earlier byte while the last one is in
        // flight: clear it, so the next write waits for the last byte.
        "in __tmp_reg__, %[spsr]\n\t"
        "in __tmp_reg__, %[spdr]\n\t"
        "out __SREG__, %[sreg]\n\t"
        // Early clobbers: left starts equal to Width and would otherwise
        // share its register.
        : [total] "+&w"(total), [bits] "+&r"(bits), [left] "+&r"(left), [hi] "=&r"(hi), [lo] "=&r"(lo),
          [sreg] "=&r"(sreg), [rows] "+&z"(Rows)
        : [spdr] "I"(_SFR_IO_ADDR(SPDR)), [spsr] "I"(_SFR_IO_ADDR(SPSR)), [width] "r"(Width), [ink] "r"(Ink),
          [paper] "r"(Paper)
        : "memory");
}
#endif

void VL_DcsBusFinish(void) { VL_AvrSpiDrain(); }

}  // extern "C"

#endif  // !VL_DCS_BUS_8080
#undef VL_SPI_WAIT12

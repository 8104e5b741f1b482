// VL_AVRSPI.cpp - SPI output to the display controller.
#include "VL_AVRSPI.h"

#include <avr/interrupt.h>

namespace {

// Last window sent; x1 = -1 means none.
INT16 gX1 = -1;
INT16 gX2;
INT16 gY1 = -1;
INT16 gY2;

void Word(UINT16 w) {
    VL_AvrSpiByte(static_cast<UINT8>(w >> 8));
    VL_AvrSpiByte(static_cast<UINT8>(w));
}

}  // namespace

void VL_AvrSpiInit(void) {
    VL_AVR_DISPLAY_DDR |= _BV(VL_AVR_PIN_SS) | _BV(VL_AVR_PIN_SCK) | _BV(VL_AVR_PIN_MOSI) |
                          _BV(VL_AVR_PIN_CS) | _BV(VL_AVR_PIN_DC) | _BV(VL_AVR_PIN_RST);
    VL_AVR_DISPLAY_PORT |= _BV(VL_AVR_PIN_CS) | _BV(VL_AVR_PIN_DC) | _BV(VL_AVR_PIN_RST);
    SPCR = _BV(SPE) | _BV(MSTR);  // mode 0, MSB first
    SPSR = _BV(SPI2X);            // F_CPU/2
    SPDR = 0;                     // dummy byte, chip select high: sets SPIF
    VL_AvrSpiDrain();
    VL_AVR_DISPLAY_PORT &= static_cast<UINT8>(~_BV(VL_AVR_PIN_CS));
    VL_AvrSpiForgetWindow();
}

void VL_AvrSpiCommand(UINT8 Command) {
    VL_AvrSpiDrain();
    VL_AVR_DISPLAY_PORT &= static_cast<UINT8>(~_BV(VL_AVR_PIN_DC));
    SPDR = Command;
    VL_AvrSpiDrain();
    VL_AVR_DISPLAY_PORT |= _BV(VL_AVR_PIN_DC);
}

void VL_AvrSpiForgetWindow(void) {
    gX1 = -1;
    gY1 = -1;
}

void VL_AvrSpiWindow(INT16 x1, INT16 y1, INT16 x2, INT16 y2) {
    if (x1 != gX1 || x2 != gX2) {
        VL_AvrSpiCommand(0x2A);
        Word(static_cast<UINT16>(x1));
        Word(static_cast<UINT16>(x2));
        gX1 = x1;
        gX2 = x2;
    }
    if (y1 != gY1 || y2 != gY2) {
        VL_AvrSpiCommand(0x2B);
        Word(static_cast<UINT16>(y1));
        Word(static_cast<UINT16>(y2));
        gY1 = y1;
        gY2 = y2;
    }
    VL_AvrSpiCommand(0x2C);
}

void VL_AvrSpiRun(UINT16 Count, UINT16 Colour) {
    if (Count == 0) return;
    const UINT8 hi = static_cast<UINT8>(Colour >> 8);
    const UINT8 lo = static_cast<UINT8>(Colour);
    const UINT8 sreg = SREG;
    cli();  // the tail below must run before the last byte completes
    VL_AvrSpiDrain();
    // Cycle counts: out 1, nop 1, rjmp .+0 2, sbiw 2, breq 1 (2 taken),
    // rjmp 2. hi is written at cycle 0, lo at 17, the next hi at 34. SPIF
    // is cleared only by the first write (SPSR was read just before it).
    __asm__ __volatile__(
        "1:\n\t"
        "out %[spdr], %[hi]\n\t"   // 0
        "rjmp .+0\n\t"             // 1..12
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "sbiw %[n], 1\n\t"         // 13..14
        "rjmp .+0\n\t"             // 15..16
        "out %[spdr], %[lo]\n\t"   // 17
        "breq 2f\n\t"              // 18
        "rjmp .+0\n\t"             // 19..30
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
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

// VL_AVRSPI.cpp - the display controller's bus (VL_DCS.h) on the AVR's SPI.
#include <avr/interrupt.h>

#include "VL_DCS.h"
#include "VL_DCSBUS.h"

extern "C" {

// Pins, SPI master at F_CPU/2 (mode 0, MSB first), the dummy byte with chip
// select high, then chip select low for good. 0 bytes of RAM.
void VL_DcsBusStart(void) {
    VL_AVR_DISPLAY_DDR |= _BV(VL_AVR_PIN_SS) | _BV(VL_AVR_PIN_SCK) | _BV(VL_AVR_PIN_MOSI) |
                          _BV(VL_AVR_PIN_CS) | _BV(VL_AVR_PIN_DC) | _BV(VL_AVR_PIN_RST);
    VL_AVR_DISPLAY_PORT |= _BV(VL_AVR_PIN_CS) | _BV(VL_AVR_PIN_DC) | _BV(VL_AVR_PIN_RST);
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

// One byte every 17 CPU cycles without polling: the 16 cycles of an
// F_CPU/2 transfer and one for the SPI's clock synchronisation. Interrupts
// may stretch a gap, never shorten one.
void VL_DcsBusRun(UINT16 Count, UINT16 Word) {
    if (Count == 0) return;
    const UINT8 hi = static_cast<UINT8>(Word >> 8);
    const UINT8 lo = static_cast<UINT8>(Word);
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

void VL_DcsBusFinish(void) { VL_AvrSpiDrain(); }

}  // extern "C"

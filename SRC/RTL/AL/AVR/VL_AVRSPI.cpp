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
    // Cycle counts as in the two-byte loop below: b0 at 0, b1 at 17, b2 at
    // 34, the next b0 at 51.
    __asm__ __volatile__(
        "1:\n\t"
        "out %[spdr], %[b0]\n\t"   // 0
        "rjmp .+0\n\t"             // 1..12
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "sbiw %[n], 1\n\t"         // 13..14
        "rjmp .+0\n\t"             // 15..16
        "out %[spdr], %[b1]\n\t"   // 17
        "rjmp .+0\n\t"             // 18..33
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "out %[spdr], %[b2]\n\t"   // 34
        "breq 2f\n\t"              // 35
        "rjmp .+0\n\t"             // 36..47
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
        "rjmp .+0\n\t"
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

#endif

void VL_DcsBusFinish(void) { VL_AvrSpiDrain(); }

}  // extern "C"

#endif  // !VL_DCS_BUS_8080

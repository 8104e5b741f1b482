// VL_DCSSPI.h - the display controller's SPI bus in the AVR port: the hardware
// SPI at F_CPU/2 with chip select, data/command and reset lines
// (VL_AVRPINS.h). The command and parameter byte writes are inline here, so
// that the controller's window commands cost what hand-written code would;
// the rest of the bus is in VL_AVRSPI.cpp. Read through VL_DCSBUS.h.
//
// One transfer is always in flight or finished: a dummy byte sent with chip
// select high at the start sets SPIF, so every write just waits for SPIF and
// writes (reading SPSR with SPIF set and then writing SPDR clears it).
#ifndef VL_DCSSPI_H
#define VL_DCSSPI_H

#include <avr/io.h>

#include "VL_AVRPINS.h"
#include "VL_TYPES.h"

// Whole glyph cells (VLKIT_DCS_WHOLE_CELLS: faster wide text, more flash).
#if defined(VL_DCS_WHOLE_CELLS)
VL_BEGIN_DECLS
// Row after row of two-colour pixels, as data, for a display with two
// bytes a pixel: the top Width bits of each of Rows[0 .. RowCount - 1],
// the top bit first, as Ink where a bit is set and Paper elsewhere, high
// bytes first. Nothing for a count of 0.
void VL_DcsBusMask(const UINT16 *Rows, UINT8 RowCount, UINT8 Width, UINT16 Ink, UINT16 Paper);
VL_END_DECLS
// VL_DcsBusMask is there (VL_DCSFAST.cpp draws glyph cells with it).
#define VL_DCS_BUS_HAS_MASK 1
#endif

// Waits until the last byte has left the shift register. Always inline: a
// call and return around the wait would hold each byte longer than the 17
// cycles it needs on the wire.
static inline __attribute__((always_inline)) void VL_AvrSpiDrain(void) {
    while (!(SPSR & _BV(SPIF))) {
    }
}

// Data/command high for data: after a command (VL_DcsBusCommand) the line
// is still low, and it may only rise once the command's byte is out, so
// every data write drains first, then raises it.
static inline __attribute__((always_inline)) void VL_AvrSpiDataMode(void) {
    VL_AVR_DISPLAY_PORT |= _BV(VL_AVR_PIN_DC);
}

// Waits for the byte in flight, then writes this one.
static inline __attribute__((always_inline)) void VL_DcsBusData(UINT8 Data) {
    VL_AvrSpiDrain();
    VL_AvrSpiDataMode();
    SPDR = Data;
}

// Data/command low for exactly this byte. The display samples D/C with the
// byte's last bit, so the level changes only between transfers: the line
// stays low when this returns, and the next data write raises it once the
// byte is out. The caller has the byte's time on the wire for its own work
// (a memory write's pixel count, the call of the run) instead of a wait.
// Inline as well: the window commands then need no register saved around
// a call.
static inline __attribute__((always_inline)) void VL_DcsBusCommand(UINT8 Command) {
    VL_AvrSpiDrain();
    VL_AVR_DISPLAY_PORT &= (UINT8)~_BV(VL_AVR_PIN_DC);
    SPDR = Command;
}

// A command and its two 16-bit parameters (a column or page range), high
// bytes first. The parameters go out on a fixed beat of 17 cycles, one
// byte's 16 on the wire and one for the SPI clock's synchronisation, where
// polling SPIF would notice each byte's end late. Interrupts
// are held off for the few cycles from the last write to the flag's
// clearing, as in VL_DcsBusRun: the last byte must still be in flight then.
static inline __attribute__((always_inline)) void VL_DcsBusRange(UINT8 Command, UINT16 First, UINT16 Last) {
    UINT8 delay;
    __asm__ __volatile__(
        "in __tmp_reg__, %[spsr]\n\t"   // the byte before, then D/C low
        "sbrs __tmp_reg__, %[spif]\n\t"
        "rjmp .-6\n\t"
        "cbi %[port], %[dc]\n\t"
        "out %[spdr], %[cmd]\n\t"
        "in __tmp_reg__, %[spsr]\n\t"   // D/C stays low to the command's last bit
        "sbrs __tmp_reg__, %[spif]\n\t"
        "rjmp .-6\n\t"
        "sbi %[port], %[dc]\n\t"
        "out %[spdr], %B[first]\n\t"    // 0 (clears SPIF: SPSR was read with it set)
        "ldi %[d], 5\n\t"               // 1..16: ldi 1, 5 x (dec 1, brne 2) - 1, nop 1
        "dec %[d]\n\t"
        "brne .-4\n\t"
        "nop\n\t"
        "out %[spdr], %A[first]\n\t"    // 17
        "ldi %[d], 5\n\t"
        "dec %[d]\n\t"
        "brne .-4\n\t"
        "nop\n\t"
        "out %[spdr], %B[last]\n\t"     // 34
        "ldi %[d], 5\n\t"
        "dec %[d]\n\t"
        "brne .-4\n\t"
        "in %[d], __SREG__\n\t"         // 50: interrupts off from here
        "cli\n\t"
        "out %[spdr], %A[last]\n\t"     // 52
        // SPIF is set from an earlier byte while this one is in flight:
        // clear it, so the next write waits for this byte.
        "in __tmp_reg__, %[spsr]\n\t"
        "in __tmp_reg__, %[spdr]\n\t"
        "out __SREG__, %[d]\n\t"
        : [d] "=&d"(delay)
        : [spdr] "I"(_SFR_IO_ADDR(SPDR)), [spsr] "I"(_SFR_IO_ADDR(SPSR)), [spif] "I"(SPIF),
          [port] "I"(_SFR_IO_ADDR(VL_AVR_DISPLAY_PORT)), [dc] "I"(VL_AVR_PIN_DC), [cmd] "r"(Command),
          [first] "r"(First), [last] "r"(Last)
        : "memory");
}

#endif  // VL_DCSSPI_H

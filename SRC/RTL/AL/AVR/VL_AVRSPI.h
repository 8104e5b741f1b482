// VL_AVRSPI.h - the display's SPI bus at F_CPU/2 and the MIPI DCS commands
// the display layer sends. Internal to the AVR port; caller holds VL_Lock
// (or is the port's own init).
//
// One transfer is always in flight or finished: a dummy byte sent with chip
// select high at init sets SPIF, so every write just waits for SPIF and
// writes (reading SPSR with SPIF set and then writing SPDR clears it).
#ifndef VL_AVRSPI_H
#define VL_AVRSPI_H

#include <avr/io.h>

#include "VL_AVRPINS.h"
#include "VL_TYPES.h"

// Pins, SPI master at F_CPU/2, chip select low, the dummy byte. 0 bytes RAM.
void VL_AvrSpiInit(void);

// Waits for the byte in flight, then writes this one (data or parameter).
static inline void VL_AvrSpiByte(UINT8 b) {
    while (!(SPSR & _BV(SPIF))) {
    }
    SPDR = b;
}

// Waits until the last byte has left the shift register.
static inline void VL_AvrSpiDrain(void) {
    while (!(SPSR & _BV(SPIF))) {
    }
}

// A command byte: data/command low for exactly this byte. The display
// samples D/C with the byte's last bit, so the level changes only between
// transfers.
void VL_AvrSpiCommand(UINT8 Command);

// Column (CASET 2Ah) and page (PASET 2Bh) range, then memory write (RAMWR
// 2Ch). A range equal to the one last sent is not sent again (the display
// keeps it): 8 bytes of RAM for the cache.
void VL_AvrSpiWindow(INT16 x1, INT16 y1, INT16 x2, INT16 y2);
// Forgets the cached window (after a reset of the display).
void VL_AvrSpiForgetWindow(void);

// Count pixels (1..65535) of one RGB565 colour, high byte first, one byte
// every 17 CPU cycles without polling: the 16 cycles of an F_CPU/2
// transfer and one for the SPI's clock synchronisation. Interrupts may
// stretch a gap, never shorten one.
void VL_AvrSpiRun(UINT16 Count, UINT16 Colour);

#endif  // VL_AVRSPI_H

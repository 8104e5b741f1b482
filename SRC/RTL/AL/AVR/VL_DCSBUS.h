// VL_DCSBUS.h - the display controller's bus in the AVR port: the hardware
// SPI at F_CPU/2 with chip select, data/command and reset lines
// (VL_AVRPINS.h). The command and parameter byte writes are inline here, so
// that the controller's window commands cost what hand-written code would;
// the rest of the bus is in VL_AVRSPI.cpp. Read by VL_DCS.cpp and VL_AVRSPI.cpp only.
//
// One transfer is always in flight or finished: a dummy byte sent with chip
// select high at the start sets SPIF, so every write just waits for SPIF and
// writes (reading SPSR with SPIF set and then writing SPDR clears it).
#ifndef VL_DCSBUS_H
#define VL_DCSBUS_H

#include <avr/io.h>

#include "VL_AVRPINS.h"
#include "VL_TYPES.h"

// Waits until the last byte has left the shift register. Always inline: a
// call and return around the wait would hold each byte some 8 cycles
// beyond the 17 it needs on the wire.
static inline __attribute__((always_inline)) void VL_AvrSpiDrain(void) {
    while (!(SPSR & _BV(SPIF))) {
    }
}

// Waits for the byte in flight, then writes this one.
static inline __attribute__((always_inline)) void VL_DcsBusData(UINT8 Data) {
    VL_AvrSpiDrain();
    SPDR = Data;
}

// Data/command low for exactly this byte. The display samples D/C with the
// byte's last bit, so the level changes only between transfers. Inline as
// well: the window commands then need no register saved around a call.
static inline __attribute__((always_inline)) void VL_DcsBusCommand(UINT8 Command) {
    VL_AvrSpiDrain();
    VL_AVR_DISPLAY_PORT &= (UINT8)~_BV(VL_AVR_PIN_DC);
    SPDR = Command;
    VL_AvrSpiDrain();
    VL_AVR_DISPLAY_PORT |= _BV(VL_AVR_PIN_DC);
}

#endif  // VL_DCSBUS_H

// VL_AVRSPISHARE.cpp - transactions of another device on the SPI bus
// (VL_AVRSPISHARE.h).
#include "VL_AVRSPISHARE.h"

#include <avr/io.h>

#include "VL_AVRPINS.h"

extern "C" {

void VL_AvrSpiBegin(UINT8 Spcr, UINT8 Spsr, VL_AVRSPISAVED *pSaved) {
#if !defined(VL_DCS_BUS_8080)
    // The display's last byte out first (SPIF is set when it is done).
    while (!(SPSR & _BV(SPIF))) {
    }
    VL_AVR_DISPLAY_PORT |= _BV(VL_AVR_PIN_CS);
#else
    // The SPI pins, the display's bus being elsewhere; SS an output keeps
    // the SPI a master.
    VL_AVR_DISPLAY_DDR |= _BV(VL_AVR_PIN_SS) | _BV(VL_AVR_PIN_SCK) | _BV(VL_AVR_PIN_MOSI);
#endif
    pSaved->Spcr = SPCR;
    pSaved->Spsr = SPSR;
    SPCR = static_cast<UINT8>(Spcr | _BV(SPE) | _BV(MSTR));
    SPSR = static_cast<UINT8>(Spsr & _BV(SPI2X));
}

// Reading SPSR with SPIF set and then SPDR clears SPIF.
UINT8 VL_AvrSpiTransfer(UINT8 Out) {
    SPDR = Out;
    while (!(SPSR & _BV(SPIF))) {
    }
    return SPDR;
}

// The display's clock back, then a dummy byte with its chip select still
// high: it sets SPIF again, which every display write waits for first.
void VL_AvrSpiEnd(const VL_AVRSPISAVED *pSaved) {
    SPCR = pSaved->Spcr;
    SPSR = static_cast<UINT8>(pSaved->Spsr & _BV(SPI2X));
#if !defined(VL_DCS_BUS_8080)
    SPDR = 0;
    while (!(SPSR & _BV(SPIF))) {
    }
    VL_AVR_DISPLAY_PORT &= static_cast<UINT8>(~_BV(VL_AVR_PIN_CS));
#endif
}

}  // extern "C"

// VL_ARDBUS.cpp - the display's pins and its SPI bus in an Arduino sketch:
// SPI master at F_CPU/2 (8 MHz on a 16 MHz board), mode 0, MSB first.

#include <Arduino.h>
#include <SPI.h>

#include "VL_ARDUINO.h"
#include "VL_DCS.h"
#include "VL_DCSBUS.h"

// The part name and clock for simulators, in the ELF's .mmcu section (tag,
// length, value records; not loaded into flash). Here, in a file every
// sketch links: the library is linked as an archive, and a file of its own
// would be left out.
#if defined(__AVR_ATmega2560__)
#define VL_ARD_MCU_NAME "atmega2560"
#elif defined(__AVR_ATmega328P__)
#define VL_ARD_MCU_NAME "atmega328p"
#endif
#if defined(VL_ARD_MCU_NAME) && F_CPU == 16000000UL
__asm__(
    ".pushsection .mmcu,\"\",@progbits\n\t"
    ".byte 1, 2f - 1f\n"
    "1:\t.asciz \"" VL_ARD_MCU_NAME "\"\n"
    "2:\t.byte 2, 4\n\t"
    ".long 16000000\n\t"
    ".byte 0, 0\n\t"
    ".popsection");
#endif

VL_ARDPIN VL_ArdDcPin;
BOOL VL_ArdBusHeld;

namespace {

VL_ARDPIN gCs;
VL_ARDPIN gReset;

// The pin's output register and bit, the pin driven high and then made an
// output (the level first, so that chip select and reset never dip low).
// The core's own tables, read once here: the display's lines change by
// their registers alone from then on. Called under the toolkit's lock, so
// no handler changes the port between the read and the write.
VL_ARDPIN OutputHigh(UINT8 Pin) {
    VL_ARDPIN p;
    const UINT8 port = digitalPinToPort(Pin);
    p.Port = portOutputRegister(port);
    p.Mask = digitalPinToBitMask(Pin);
    *p.Port |= p.Mask;
    *portModeRegister(port) |= p.Mask;
    return p;
}

// Until VL_ArduinoBegin names others: the wiring of docs/port-avr.md.
UINT8 gCsPin = VL_ARDUINO_CS_PIN;
UINT8 gDcPin = VL_ARDUINO_DC_PIN;
UINT8 gResetPin = VL_ARDUINO_RESET_PIN;

}  // namespace

extern "C" {

void VL_ArduinoBegin(UINT8 CsPin, UINT8 DcPin, UINT8 ResetPin) {
    gCsPin = CsPin;
    gDcPin = DcPin;
    gResetPin = ResetPin;
}

void VL_ArdBusTake(void) {
    SPI.beginTransaction(SPISettings(F_CPU / 2, MSBFIRST, SPI_MODE0));
    *gCs.Port &= static_cast<UINT8>(~gCs.Mask);
    VL_ArdBusHeld = TRUE;
}

void VL_ArdBusRelease(void) {
    if (!VL_ArdBusHeld) return;
    *gCs.Port |= gCs.Mask;
    SPI.endTransaction();
    VL_ArdBusHeld = FALSE;
}

// The pins idle high (deselected, data, out of reset); SPI.begin makes SS
// an output, so that the SPI stays master whatever pin chip select is.
void VL_DcsBusStart(void) {
    gCs = OutputHigh(gCsPin);
    VL_ArdDcPin = OutputHigh(gDcPin);
    gReset = OutputHigh(gResetPin);
    SPI.begin();
}

void VL_DcsBusReset(BOOL Active) {
    if (Active) {
        *gReset.Port &= static_cast<UINT8>(~gReset.Mask);
    } else {
        *gReset.Port |= gReset.Mask;
    }
}

void VL_DcsBusRun(UINT16 Count, UINT16 Word) {
    for (; Count > 0; --Count) SPI.transfer16(Word);
}

void VL_DcsBusFinish(void) { VL_ArdBusRelease(); }

}  // extern "C"

// VL_DCSBUS.h - the display controller's bus in an Arduino sketch: the SPI
// library, with chip select, data/command and reset on the pins the sketch
// named (VL_ArduinoBegin). The bus is taken by the first command of a
// drawing and given back when the toolkit leaves its lock (VL_ARDMTAL.cpp),
// so other devices on the bus get it between drawings. Read by VL_DCS.cpp
// and VL_ARDBUS.cpp only.
#ifndef VL_DCSBUS_H
#define VL_DCSBUS_H

#include <SPI.h>

#include "VL_ARDPORT.h"
#include "VL_TYPES.h"

// Data/command low for exactly this byte: SPI.transfer returns after the
// byte's last bit, the one the display samples D/C with.
static inline void VL_DcsBusCommand(UINT8 Command) {
    if (!VL_ArdBusHeld) VL_ArdBusTake();
    *VL_ArdDcPin.Port &= static_cast<UINT8>(~VL_ArdDcPin.Mask);
    SPI.transfer(Command);
    *VL_ArdDcPin.Port |= VL_ArdDcPin.Mask;
}

static inline void VL_DcsBusData(UINT8 Data) { SPI.transfer(Data); }

static inline void VL_DcsBusRange(UINT8 Command, UINT16 First, UINT16 Last) {
    VL_DcsBusCommand(Command);
    SPI.transfer16(First);
    SPI.transfer16(Last);
}

#endif  // VL_DCSBUS_H

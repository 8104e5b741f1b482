// VL_DCSBUS.h - the display bus of the AVR port's display as the
// conformance suite builds it for the PC: plain functions of the fake bus
// in avr_display.cpp, in place of the port's inline SPI writes.
#ifndef VL_DCSBUS_H
#define VL_DCSBUS_H

#include "VL_TYPES.h"

VL_BEGIN_DECLS
void VL_DcsBusCommand(UINT8 Command);
void VL_DcsBusData(UINT8 Data);
// Two-colour rows, as the port's SPI bus has them (VL_DCSSPI.h).
void VL_DcsBusMask(const UINT16 *Rows, UINT8 RowCount, UINT8 Width, UINT16 Ink, UINT16 Paper);
VL_END_DECLS
#define VL_DCS_BUS_HAS_MASK 1

// A command and two 16-bit parameters, high bytes first, as the port's
// timed sequence sends them.
static inline void VL_DcsBusRange(UINT8 Command, UINT16 First, UINT16 Last) {
    VL_DcsBusCommand(Command);
    VL_DcsBusData((UINT8)(First >> 8));
    VL_DcsBusData((UINT8)First);
    VL_DcsBusData((UINT8)(Last >> 8));
    VL_DcsBusData((UINT8)Last);
}

#endif  // VL_DCSBUS_H

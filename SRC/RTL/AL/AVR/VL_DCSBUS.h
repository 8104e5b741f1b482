// VL_DCSBUS.h - the display controller's bus in the AVR port, chosen by the
// build: the hardware SPI (VL_DCSSPI.h, the default) or, with
// VL_DCS_BUS_8080, the 8-bit 8080 parallel bus of the ATmega2560 shields
// (VL_DCS8080.h). Read by VL_DCS.cpp, the DCS fast paths and the bus's own
// source only.
#ifndef VL_DCSBUS_H
#define VL_DCSBUS_H

#if defined(VL_DCS_BUS_8080)
#include "VL_DCS8080.h"
#else
#include "VL_DCSSPI.h"
#endif

#endif  // VL_DCSBUS_H

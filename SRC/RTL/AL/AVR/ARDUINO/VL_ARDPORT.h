// VL_ARDPORT.h - what the Arduino glue files share: the display's pins and
// the SPI bus hold. Internal to the port.
#ifndef VL_ARDPORT_H
#define VL_ARDPORT_H

#include "VL_TYPES.h"

// A pin as its output register and bit: written directly, as the display's
// data/command line changes around every command byte.
struct VL_ARDPIN {
    volatile UINT8 *Port;
    UINT8 Mask;
};

extern VL_ARDPIN VL_ArdDcPin;
// Whether the display holds the SPI bus (a transaction begun, CS low).
extern BOOL VL_ArdBusHeld;

VL_BEGIN_DECLS

// Begins the display's SPI transaction and selects it.
void VL_ArdBusTake(void);
// Deselects the display and ends its transaction, when it holds the bus.
void VL_ArdBusRelease(void);

VL_END_DECLS

#endif  // VL_ARDPORT_H

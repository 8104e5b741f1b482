// VL_AVRPORT.h - the AVR port's start and end, internal to the port.
#ifndef VL_AVRPORT_H
#define VL_AVRPORT_H

#include "VL_TYPES.h"

VL_BEGIN_DECLS

// USART0 and the protocol state; run before main (interrupts are then on).
void VL_AvrSerialInit(void);
// Reports the end ('X' and the dropped-frame count) and waits until the
// last bit left; returns with interrupts off.
void VL_AvrSerialEnd(void);

// RGB565 of a colour index (low 4 bits) in the VGA default palette.
UINT16 VL_AvrRgb565(VL_COLOR Color);

VL_END_DECLS

#endif  // VL_AVRPORT_H

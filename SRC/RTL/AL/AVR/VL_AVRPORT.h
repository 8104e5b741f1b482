// VL_AVRPORT.h - the AVR port's start and end, internal to the port.
#ifndef VL_AVRPORT_H
#define VL_AVRPORT_H

#include "VL_TYPES.h"

VL_BEGIN_DECLS

// USART0 and the protocol state; run before main (interrupts are then on).
void VL_AvrSerialInit(void);
// Reports the end ('X' and the dropped counts) and waits until the last
// bit left; returns with interrupts off. Never inlined: its caller is a
// naked function, which has no frame for the locals of a link-time inline.
void VL_AvrSerialEnd(void) __attribute__((noinline));

// The clipped rectangle x .. x + Width - 1, y .. y + Height - 1 (each
// extent >= 1; parts past 32767 are never drawn) as one window and one run:
// the pixels of one clipped VL_PutPixel each. The horizontal line, the
// vertical line and the filled rectangle all end here.
void VL_AvrFill(VL_XCOORD x, VL_YCOORD y, INT16 Width, INT16 Height, VL_COLOR Color);

VL_END_DECLS

#endif  // VL_AVRPORT_H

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

VL_END_DECLS

#endif  // VL_AVRPORT_H

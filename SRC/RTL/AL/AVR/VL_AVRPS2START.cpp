// VL_AVRPS2START.cpp - the port's start and end for a firmware whose keys
// come from a PS/2 keyboard and that has no serial line (VL_AVRPORT.h names
// them after the line the other sources bring up). The keyboard's reset
// waits for its replies with the interrupts let in, so the start lets them
// in first; a keyboard that never answers only makes the start longer.
#include <avr/interrupt.h>

#include "VL_AVRPORT.h"
#include "VL_AVRPS2.h"

extern "C" {

// Not inlined into the naked start, which has no frame for the locals.
__attribute__((noinline)) void VL_AvrSerialInit(void) {
    sei();
    (void)VL_AvrPs2Init();
}

void VL_AvrSerialEnd(void) { cli(); }

}  // extern "C"

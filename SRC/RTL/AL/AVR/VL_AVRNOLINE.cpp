// VL_AVRNOLINE.cpp - the start-up's line hooks for a firmware whose keys
// come over no serial line (the keypad): nothing to bring up; at the end
// the interrupts go off, so that no tick wakes the halted part.
#include <avr/interrupt.h>

#include "VL_AVRPORT.h"

extern "C" {

void VL_AvrSerialInit(void) {}

void VL_AvrSerialEnd(void) { cli(); }

}  // extern "C"

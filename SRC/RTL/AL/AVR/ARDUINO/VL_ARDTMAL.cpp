// VL_ARDTMAL.cpp - the millisecond wait in an Arduino sketch: the core's
// delay(), which counts timer 0's interrupts. Interrupts are let in for the
// wait even under VL_Lock (the core's handlers touch no toolkit state):
// without them the core's clock would stand still.
#include <Arduino.h>

#include "VL_TMAL.h"

extern "C" void VL_WaitMilliseconds(UINT16 Milliseconds) {
    if (Milliseconds == 0) return;
    const UINT8 sreg = SREG;
    sei();
    delay(Milliseconds);
    SREG = sreg;
}

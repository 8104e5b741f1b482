// VL_ARDTMAL.cpp - the millisecond wait in an Arduino sketch: the core's
// millis() clock (timer 0's interrupt), the CPU idle between its ticks.
// Interrupts are let in for the wait even under VL_Lock (the core's
// handlers touch no toolkit state): without them the clock would stand
// still. millis() rather than delay(): delay() brings micros() along, which
// nothing else in a sketch of this toolkit needs.
#include <Arduino.h>
#include <avr/sleep.h>

#include "VL_TMAL.h"

extern "C" void VL_WaitMilliseconds(UINT16 Milliseconds) {
    if (Milliseconds == 0) return;
    const UINT8 sreg = SREG;
    sei();
    // One tick more than asked: the first may come at once. The ticks are
    // counted from the low byte of millis() (it may step by two), so the
    // count needs no 32-bit arithmetic and no limit on the wait.
    UINT16 left = Milliseconds;
    UINT8 last = static_cast<UINT8>(millis());
    set_sleep_mode(SLEEP_MODE_IDLE);
    for (;;) {
        sleep_mode();
        const UINT8 now = static_cast<UINT8>(millis());
        const UINT8 ticks = static_cast<UINT8>(now - last);
        if (ticks > left) break;
        left = static_cast<UINT16>(left - ticks);
        last = now;
    }
    SREG = sreg;
}

// VL_AVRPORT.h - the AVR port's start and end, internal to the port.
#ifndef VL_AVRPORT_H
#define VL_AVRPORT_H

#include <avr/interrupt.h>
#include <avr/sleep.h>

#include "VL_TYPES.h"

// Called with interrupts off: sleeps (idle mode) until an interrupt has
// run, and returns with interrupts off again. sei takes effect after the
// next instruction, so the sleep has begun before any interrupt can run:
// a wake-up that comes between the caller's last look and the sleep is not
// lost. Interrupts stay let in while the sleep is disabled, so the others
// pending at the wake-up (a PS/2 clock edge beside the tick) run before the
// caller looks again, not only after it.
static inline __attribute__((always_inline)) void VL_AvrSleepOnce(void) {
    set_sleep_mode(SLEEP_MODE_IDLE);
    sleep_enable();
    sei();
    sleep_cpu();
    sleep_disable();
    cli();
}

VL_BEGIN_DECLS

// USART0 and the protocol state; run before main (interrupts are then on).
void VL_AvrSerialInit(void);
// Reports the end ('X' and the dropped counts) and waits until the last
// bit left; returns with interrupts off. Never inlined: its caller is a
// naked function, which has no frame for the locals of a link-time inline.
void VL_AvrSerialEnd(void) __attribute__((noinline));

VL_END_DECLS

#endif  // VL_AVRPORT_H

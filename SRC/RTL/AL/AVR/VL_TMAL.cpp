// VL_TMAL.cpp - the millisecond wait on the AVR: timer 1 in CTC mode at
// F_CPU/64 matches once a millisecond (250 ticks at 16 MHz) while the CPU
// sleeps in idle mode between matches. Other interrupts may wake it early;
// it sleeps on. Timer 1 is off outside waits, so drawing runs undisturbed.
// RAM: 1 byte.
#include "VL_AVRPORT.h"
#include "VL_TMAL.h"

#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>

#if F_CPU != 16000000UL
#error "VL_TMAL.cpp counts 250 timer ticks a millisecond: F_CPU must be 16 MHz"
#endif

namespace {

volatile bool gElapsed;

}  // namespace

ISR(TIMER1_COMPA_vect) { gElapsed = true; }

extern "C" void VL_WaitMilliseconds(UINT16 Milliseconds) {
    if (Milliseconds == 0) return;
    const UINT8 sreg = SREG;
    cli();
    // The clock starts before the compare value is written (simulators
    // take a compare value only from a running timer); at F_CPU/64 the
    // counter has not moved a tick by then. In CTC mode it then matches
    // every 250 ticks, once a millisecond, with no gap between two.
    TCCR1A = 0;
    TCNT1 = 0;
    TCCR1B = _BV(WGM12) | _BV(CS11) | _BV(CS10);
    OCR1A = 249;
    TIFR1 = _BV(OCF1A);
    TIMSK1 = _BV(OCIE1A);
    do {
        gElapsed = false;
        while (!gElapsed) VL_AvrSleepOnce();
    } while (--Milliseconds > 0);
    TCCR1B = 0;
    TIMSK1 = 0;
    SREG = sreg;
}

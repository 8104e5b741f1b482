// VL_AVRKEYPAD.cpp - the keypad input source on the AVR: up to eight push
// buttons and a rotary encoder with a push switch (VL_AVRDEVPINS.h), each
// closing to ground with the internal pull-up on, sampled once a
// millisecond by timer 2 (the port's own wait uses timer 1 only while it
// waits), decoded by VL_KEYPAD. A keyboard source that finds no keystroke
// sleeps until the next interrupt, as a battery device should.
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>

#include "VL_AVRPORT.h"
#include "VL_INSRC.h"
#include "VL_KEYPAD.h"
#include "VL_TOUCH.h"

#if F_CPU != 16000000UL
#error "VL_AVRKEYPAD.cpp counts 125 timer ticks of F_CPU/128 a millisecond: F_CPU must be 16 MHz"
#endif

// The touch source's pen state, present only in a firmware with the touch
// panel (a weak reference: null without it).
extern "C" VL_TOUCHSTATE VL_AvrTouchState __attribute__((weak));
extern "C" BOOL VL_AvrTouchChanged(void) __attribute__((weak));

namespace {

// Bit i set = button i closed.
inline UINT8 Buttons() {
#if defined(__AVR_ATmega2560__) || defined(__AVR_ATmega1280__)
    return static_cast<UINT8>(~PINK);
#else
    const UINT8 d = static_cast<UINT8>(~PIND);
    // With the touch panel PD6 is its T_IRQ, low while the pen is down: no
    // button 7 then.
    const UINT8 seven = &VL_AvrTouchState != nullptr ? 0 : static_cast<UINT8>((d & _BV(PD6)) << 1);
    return static_cast<UINT8>((~PINC & 0x3Fu) | ((d & _BV(PD5)) << 1) | seven);
#endif
}

// Bit 1 contact A, bit 0 contact B, 1 = open; and the push closed.
inline UINT8 Encoder() {
#if defined(__AVR_ATmega2560__) || defined(__AVR_ATmega1280__)
    const UINT8 f = PINF;
    return static_cast<UINT8>(((f & _BV(PF0)) << 1) | ((f & _BV(PF1)) >> 1));
#else
    const UINT8 d = PIND;
    return static_cast<UINT8>(((d & _BV(PD2)) >> 1) | ((d & _BV(PD3)) >> 3));
#endif
}

inline BOOL Push() {
#if defined(__AVR_ATmega2560__) || defined(__AVR_ATmega1280__)
    return (PINF & _BV(PF2)) == 0 ? TRUE : FALSE;
#else
    return (PIND & _BV(PD4)) == 0 ? TRUE : FALSE;
#endif
}

bool gStarted;

}  // namespace

ISR(TIMER2_COMPA_vect) { VL_KeypadTick(Buttons(), Encoder(), Push()); }

extern "C" {

// Pins as inputs with pull-ups, the decoder at rest, timer 2 in CTC mode at
// F_CPU/128 matching every 125 ticks. Called with interrupts off, at start
// (the start hook below) or by the first keyboard poll.
void VL_AvrKeypadInit(void) {
    gStarted = true;
#if defined(__AVR_ATmega2560__) || defined(__AVR_ATmega1280__)
    DDRK = 0;
    PORTK = 0xFF;
    DDRF &= static_cast<UINT8>(~(_BV(PF0) | _BV(PF1) | _BV(PF2)));
    PORTF |= _BV(PF0) | _BV(PF1) | _BV(PF2);
#else
    DDRC &= static_cast<UINT8>(~0x3Fu);
    PORTC |= 0x3F;
    const UINT8 d = _BV(PD2) | _BV(PD3) | _BV(PD4) | _BV(PD5) | _BV(PD6);
    DDRD &= static_cast<UINT8>(~d);
    PORTD |= d;
#endif
    VL_KeypadInit();
    TCCR2A = _BV(WGM21);
    TCCR2B = _BV(CS22) | _BV(CS20);
    OCR2A = 124;
    TCNT2 = 0;
    TIFR2 = _BV(OCF2A);
    TIMSK2 = _BV(OCIE2A);
}

// Before main, with interrupts off: the pins and the tick running.
void VL_AvrKeypadStart(void) __attribute__((naked, used, section(".init7")));
void VL_AvrKeypadStart(void) { VL_AvrKeypadInit(); }

// Sleeps with interrupts let in until a keystroke waits or the touch
// panel, where the firmware has one, has a change to report: a tick that
// brings neither makes no pass of the program's message loop. A function
// of its own: a simulator tells that the firmware waits for a key from
// where it sleeps.
__attribute__((noinline)) void VL_KeypadSleep(void) {
    const UINT8 sreg = SREG;
    cli();
    while (!VL_KeypadWaiting() && !(VL_AvrTouchChanged != nullptr && VL_AvrTouchChanged())) {
        VL_AvrSleepOnce();
    }
    SREG = sreg;
}

// Called with VL_Lock held (interrupts off): when nothing waits, sleeps
// until something does.
BOOL VL_KeySourceWaiting(BOOL DropPointerStates) {
    (void)DropPointerStates;
    if (!gStarted) VL_AvrKeypadInit();
    if (VL_KeypadWaiting()) return TRUE;
    VL_KeypadSleep();
    return VL_KeypadWaiting();
}

UINT16 VL_KeySourceRead(void) { return VL_KeypadRead(); }

}  // extern "C"

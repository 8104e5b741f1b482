// VL_AVRPS2.cpp - the PS/2 keyboard's pin glue: the clock's falling edge
// interrupt samples data and feeds the wire decoder, timer 2 gives the
// timestamps and the tick, and the host's request to send drives the lines
// open drain. RAM: 2 bytes here.
#include "VL_AVRPORT.h"
#include "VL_AVRPS2.h"

#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>
#include <util/delay.h>

#include "VL_PS2.h"
#include "VL_PS2KB.h"
#include "VL_TMAL.h"

#if F_CPU != 16000000UL
#error "VL_AVRPS2.cpp counts 4 us timer ticks (F_CPU/64): F_CPU must be 16 MHz"
#endif

#if defined(__AVR_ATmega2560__) || defined(__AVR_ATmega1280__)
#define VL_PS2_CLOCK_DDR DDRE
#define VL_PS2_CLOCK_PORT PORTE
#define VL_PS2_CLOCK_BIT PE4
#define VL_PS2_DATA_DDR DDRG
#define VL_PS2_DATA_PORT PORTG
#define VL_PS2_DATA_IN PING
#define VL_PS2_DATA_BIT PG5
#define VL_PS2_CLOCK_VECT INT4_vect
#define VL_PS2_INT INT4
#define VL_PS2_INTF INTF4
#define VL_PS2_FALLING() (EICRB = static_cast<UINT8>((EICRB & ~(_BV(ISC41) | _BV(ISC40))) | _BV(ISC41)))
#else
#define VL_PS2_CLOCK_DDR DDRD
#define VL_PS2_CLOCK_PORT PORTD
#define VL_PS2_CLOCK_BIT PD2
#define VL_PS2_DATA_DDR DDRD
#define VL_PS2_DATA_PORT PORTD
#define VL_PS2_DATA_IN PIND
#define VL_PS2_DATA_BIT PD4
#define VL_PS2_CLOCK_VECT INT0_vect
#define VL_PS2_INT INT0
#define VL_PS2_INTF INTF0
#define VL_PS2_FALLING() (EICRA = static_cast<UINT8>((EICRA & ~(_BV(ISC01) | _BV(ISC00))) | _BV(ISC01)))
#endif

extern "C" BOOL VL_AvrTouchChanged(void) __attribute__((weak));

namespace {

volatile UINT8 gHigh;  // timer 2 overflows: the timestamp's high byte
UINT8 gHeld;           // the clock is pulled low to hold the keyboard off

// Interrupts off. An overflow not yet counted shows in its flag.
UINT16 Now() {
    UINT8 high = gHigh;
    const UINT8 low = TCNT2;
    if ((TIFR2 & _BV(TOV2)) && low < 128) ++high;
    return static_cast<UINT16>((static_cast<UINT16>(high) << 8) | low);
}

// The tick runs while the decoder needs it; started afresh, a stale
// overflow flag must not count.
void StartTick() {
    if (TIMSK2 & _BV(TOIE2)) return;
    TIFR2 = _BV(TOV2);
    TIMSK2 = static_cast<UINT8>(TIMSK2 | _BV(TOIE2));
}

// Where the firmware has the touch panel (a weak reference: null without
// it), the key source's sleep also ends for a change of the pen. A read of
// the pen lasts several bits of a frame: the keyboard's edges are let in
// meanwhile (their handler leaves the bus alone).
BOOL PenChanged() {
    if (VL_AvrTouchChanged == nullptr) return FALSE;
    sei();
    const BOOL changed = VL_AvrTouchChanged();
    cli();
    return changed;
}

void Follow(INT16 result) {
    if (VL_Ps2LineData()) {
        VL_PS2_DATA_DDR = static_cast<UINT8>(VL_PS2_DATA_DDR & ~_BV(VL_PS2_DATA_BIT));
    } else {
        VL_PS2_DATA_DDR = static_cast<UINT8>(VL_PS2_DATA_DDR | _BV(VL_PS2_DATA_BIT));
    }
    VL_Ps2KbLine(result);
    if (!VL_Ps2KbTicking()) TIMSK2 = static_cast<UINT8>(TIMSK2 & ~_BV(TOIE2));
}

}  // namespace

ISR(VL_PS2_CLOCK_VECT) {
    const UINT8 bit = (VL_PS2_DATA_IN & _BV(VL_PS2_DATA_BIT)) ? 1 : 0;
    StartTick();
    Follow(VL_Ps2LineEdge(bit, Now()));
}

ISR(TIMER2_OVF_vect) {
    ++gHigh;
    const INT16 result = VL_Ps2LineTick(Now());
    VL_Ps2KbTick();
    Follow(result);
}

extern "C" {

void VL_Ps2PortSend(UINT8 Byte) {
    const UINT8 sreg = SREG;
    cli();
    // Our own falling edge on the clock is not the keyboard's.
    EIMSK = static_cast<UINT8>(EIMSK & ~_BV(VL_PS2_INT));
    VL_PS2_DATA_DDR = static_cast<UINT8>(VL_PS2_DATA_DDR & ~_BV(VL_PS2_DATA_BIT));
    VL_PS2_CLOCK_DDR = static_cast<UINT8>(VL_PS2_CLOCK_DDR | _BV(VL_PS2_CLOCK_BIT));
    // Other interrupts, where the caller lets them in, may come meanwhile:
    // they only make the request longer.
    SREG = sreg;
    _delay_us(120);
    cli();
    VL_PS2_DATA_DDR = static_cast<UINT8>(VL_PS2_DATA_DDR | _BV(VL_PS2_DATA_BIT));  // the start bit
    VL_PS2_CLOCK_DDR = static_cast<UINT8>(VL_PS2_CLOCK_DDR & ~_BV(VL_PS2_CLOCK_BIT));
    EIFR = _BV(VL_PS2_INTF);
    EIMSK = static_cast<UINT8>(EIMSK | _BV(VL_PS2_INT));
    StartTick();
    VL_Ps2LineSend(Byte, Now());
    SREG = sreg;
}

void VL_Ps2PortPause(void) { VL_WaitMilliseconds(1); }

// Not inlined: a simulator tells a program waiting for a key by the CPU
// sleeping here. A wake-up that brings nothing to do (a tick, an edge in
// the middle of a frame) makes no pass of the program's message loop. The
// pen is looked at first, so that what came meanwhile is seen before the
// part sleeps again.
__attribute__((noinline)) void VL_Ps2PortSleep(void) {
    const UINT8 sreg = SREG;
    cli();
    while (!PenChanged() && !VL_Ps2KbPending()) {
        VL_AvrSleepOnce();
    }
    SREG = sreg;
}

void VL_Ps2PortRelease(void) {
    const UINT8 sreg = SREG;
    cli();
    if (gHeld != 0) {
        // Our own falling edge, latched while held, is not the keyboard's.
        EIFR = _BV(VL_PS2_INTF);
        EIMSK = static_cast<UINT8>(EIMSK | _BV(VL_PS2_INT));
        VL_PS2_CLOCK_DDR = static_cast<UINT8>(VL_PS2_CLOCK_DDR & ~_BV(VL_PS2_CLOCK_BIT));
        gHeld = 0;
    }
    SREG = sreg;
}

void VL_Ps2PortHold(void) {
    const UINT8 sreg = SREG;
    cli();
    // Pulled in the middle of a frame, the clock would cut it; a frame the
    // keyboard begins just as it is pulled is given up at its next bit, and
    // its first edge is masked here.
    while (VL_Ps2LineBusy()) {
        VL_AvrSleepOnce();
    }
    EIMSK = static_cast<UINT8>(EIMSK & ~_BV(VL_PS2_INT));
    VL_PS2_CLOCK_DDR = static_cast<UINT8>(VL_PS2_CLOCK_DDR | _BV(VL_PS2_CLOCK_BIT));
    gHeld = 1;
    SREG = sreg;
}

BOOL VL_AvrPs2Init(void) {
    const UINT8 sreg = SREG;
    cli();
    // Both lines released; the latches stay 0 so that an output pulls low.
    VL_PS2_CLOCK_DDR = static_cast<UINT8>(VL_PS2_CLOCK_DDR & ~_BV(VL_PS2_CLOCK_BIT));
    VL_PS2_DATA_DDR = static_cast<UINT8>(VL_PS2_DATA_DDR & ~_BV(VL_PS2_DATA_BIT));
    VL_PS2_CLOCK_PORT = static_cast<UINT8>(VL_PS2_CLOCK_PORT & ~_BV(VL_PS2_CLOCK_BIT));
    VL_PS2_DATA_PORT = static_cast<UINT8>(VL_PS2_DATA_PORT & ~_BV(VL_PS2_DATA_BIT));
    TCCR2A = 0;
    TCCR2B = _BV(CS22);  // F_CPU/64: 4 us a tick
    TIMSK2 = 0;
    VL_PS2_FALLING();
    EIFR = _BV(VL_PS2_INTF);
    EIMSK = static_cast<UINT8>(EIMSK | _BV(VL_PS2_INT));
    gHeld = 0;
    SREG = sreg;
    const BOOL present = VL_Ps2KbStart();
    // Until the program first looks for a key.
    VL_Ps2PortHold();
    return present;
}

}  // extern "C"

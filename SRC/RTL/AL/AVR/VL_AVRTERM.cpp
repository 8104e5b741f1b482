// VL_AVRTERM.cpp - USART0 at 115 200 baud 8N1 (U2X: 2.1 % fast at 16 MHz,
// within what a receiver takes) for a terminal's keys: the receive
// interrupt only puts each byte in the terminal source's ring; the poll
// decodes. Nothing is sent. The port's start and end for this line.
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>

#include "VL_AVRPORT.h"
#include "VL_TERMSRC.h"
#include "VL_TMAL.h"

// The touch panel's poll, where the firmware has the touch source.
extern "C" BOOL VL_AvrTouchChanged(void) __attribute__((weak));

#if defined(USART0_RX_vect)
#define VL_AVR_RX_VECT USART0_RX_vect
#else
#define VL_AVR_RX_VECT USART_RX_vect
#endif

// A byte with a framing error is line noise, not a key.
ISR(VL_AVR_RX_VECT) {
    const UINT8 status = UCSR0A;
    const UINT8 byte = UDR0;
    if (!(status & _BV(FE0))) VL_TermReceive(byte);
}

extern "C" {

void VL_AvrSerialInit(void) {
    VL_TermInit();
    UBRR0 = 16;  // 16 MHz / (8 * 17)
    UCSR0A = _BV(U2X0);
    UCSR0C = _BV(UCSZ01) | _BV(UCSZ00);
    UCSR0B = _BV(RXEN0) | _BV(RXCIE0);
}

void VL_AvrSerialEnd(void) { cli(); }

// Sleeps until a byte comes or the touch panel, where the firmware has
// one, has a change to report.
__attribute__((noinline)) void VL_TermSleep(void) {
    const UINT8 sreg = SREG;
    cli();
    while (VL_TermSource.Head == VL_TermSource.Tail && !(VL_AvrTouchChanged != nullptr && VL_AvrTouchChanged())) {
        VL_AvrSleepOnce();
    }
    SREG = sreg;
}

void VL_TermPause(void) { VL_WaitMilliseconds(1); }

}  // extern "C"

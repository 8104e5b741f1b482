// VL_AVRSERIAL.cpp - USART0 at 1 000 000 baud (U2X, exact at 16 MHz) for the
// serial event protocol: the receive interrupt only puts each byte in the
// shared module's ring (the main line decodes it); the few bytes sent are
// written by polling. Also the protocol module's hooks. RAM: 1 byte here.
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>

#include "VL_AVRPORT.h"
#include "VL_SERIN.h"
#include "VL_TMAL.h"

#if defined(USART0_RX_vect)
#define VL_AVR_RX_VECT USART0_RX_vect
#else
#define VL_AVR_RX_VECT USART_RX_vect
#endif

namespace {

UINT8 gSavedSreg;

}  // namespace

ISR(VL_AVR_RX_VECT) {
    const UINT8 status = UCSR0A;
    const UINT8 byte = UDR0;
    // A byte with a framing or overrun error still goes to the ring: its
    // frame then fails the CRC or its length and is dropped, counted and
    // asked for again.
    (void)status;
    VL_SerinReceive(byte);
}

extern "C" {

void VL_AvrSerialInit(void) {
    VL_SerinInit();
    UBRR0 = 1;
    UCSR0A = _BV(U2X0);
    UCSR0C = _BV(UCSZ01) | _BV(UCSZ00);  // 8N1
    UCSR0B = _BV(RXEN0) | _BV(TXEN0) | _BV(RXCIE0);
}

void VL_SerinSend(UINT8 Byte) {
    while (!(UCSR0A & _BV(UDRE0))) {
    }
    UDR0 = Byte;
}

void VL_SerinSleep(void) {
    VL_AvrSleepOnce();
}

void VL_SerinEnter(void) {
    const UINT8 sreg = SREG;
    cli();
    gSavedSreg = sreg;
}

void VL_SerinLeave(void) { SREG = gSavedSreg; }

void VL_SerinAllow(BOOL On) {
    if (On) {
        sei();
    } else {
        cli();
    }
}

void VL_SerinWait(UINT16 Milliseconds) { VL_WaitMilliseconds(Milliseconds); }

void VL_SerinAsking(UINT8 Kind) { (void)Kind; }

void VL_SerinAnswered(void) {}

void VL_AvrSerialEnd(void) {
    cli();
    UCSR0A = static_cast<UINT8>(UCSR0A | _BV(TXC0));  // clears TXC0, keeps U2X0
    VL_SerinReportEnd();
    while (!(UCSR0A & _BV(TXC0))) {
    }
}

}  // extern "C"

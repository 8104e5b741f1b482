// VL_DCS8080.h - the display controller's 8-bit 8080 parallel bus on the
// ATmega2560, as the Mega TFT shields wire it (Arduino Mega pin numbers):
//   D0..D7  PA0..PA7 (D22..D29), one port, so a byte is one OUT
//   WR      PG2 (D39)   the controller takes the byte on its rising edge
//   CS      PG1 (D40)   low for good after the start
//   RST     PG0 (D41)
//   RS      PD7 (D38)   low for a command byte, high for data (D/C)
//   RD      tied high on the shield (nothing is read)
// Every byte is a data write and a write strobe: no polling, nothing to
// wait for. The strobe is two writes of WR's bit to PING, each toggling WR
// (low, then high) in one cycle and touching no other pin of port G, so an
// interrupt handler may drive the rest of the port meanwhile. The command
// and parameter writes are inline; the runs are in VL_AVR8080.cpp. Read
// through VL_DCSBUS.h.
#ifndef VL_DCS8080_H
#define VL_DCS8080_H

#include <avr/io.h>

#include "VL_TYPES.h"

#if !defined(__AVR_ATmega2560__) && !defined(__AVR_ATmega1280__)
#error "the 8080 display bus is wired for the ATmega2560 (ports A, D and G)"
#endif

#define VL_AVR_8080_WR PG2
#define VL_AVR_8080_CS PG1
#define VL_AVR_8080_RST PG0
#define VL_AVR_8080_RS PD7

// The write strobe: WR low, then high (WR is high between bytes).
static inline __attribute__((always_inline)) void VL_DcsBusStrobe(void) {
    PING = _BV(VL_AVR_8080_WR);
    PING = _BV(VL_AVR_8080_WR);
}

// One data byte: the data, then the strobe.
static inline __attribute__((always_inline)) void VL_DcsBusData(UINT8 Data) {
    PORTA = Data;
    VL_DcsBusStrobe();
}

// RS low for exactly this byte: the controller samples it with WR's edge.
static inline __attribute__((always_inline)) void VL_DcsBusCommand(UINT8 Command) {
    PORTD &= (UINT8)~_BV(VL_AVR_8080_RS);
    VL_DcsBusData(Command);
    PORTD |= _BV(VL_AVR_8080_RS);
}

// A command and its two 16-bit parameters, high bytes first.
static inline __attribute__((always_inline)) void VL_DcsBusRange(UINT8 Command, UINT16 First, UINT16 Last) {
    VL_DcsBusCommand(Command);
    VL_DcsBusData((UINT8)(First >> 8));
    VL_DcsBusData((UINT8)First);
    VL_DcsBusData((UINT8)(Last >> 8));
    VL_DcsBusData((UINT8)Last);
}

#endif  // VL_DCS8080_H

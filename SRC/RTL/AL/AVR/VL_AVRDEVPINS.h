// VL_AVRDEVPINS.h - where the touch controller and the keypad hang on the
// MCU, beside the display's pins (VL_AVRPINS.h): the one place to change
// when wiring differs. Every default keeps clear of the display (CS, DC,
// RST, SPI) and of USART0 (D0, D1), and the touch controller's of the PS/2
// keyboard's clock and data too (VL_AVRPS2.h), so that a firmware may have
// both. Arduino pin numbers in brackets.
//
// Touch controller (its SCK, MOSI and MISO on the display's SPI bus):
//   ATmega328P: T_CS PD7 (D7), T_IRQ PD6 (D6)
//   ATmega2560: T_CS PH4 (D7), T_IRQ PH3 (D6)
// Buttons 0..7 and the encoder (A, B, push), each closing to ground, read
// with the internal pull-ups:
//   ATmega328P: buttons 0..5 PC0..PC5 (A0..A5), 6 PD5 (D5), 7 PD6 (D6, the
//     touch's T_IRQ: a firmware with both has seven buttons);
//     encoder A PD2 (D2), B PD3 (D3), push PD4 (D4)
//   ATmega2560: buttons 0..7 PK0..PK7 (A8..A15); encoder A PF0 (A0),
//     B PF1 (A1), push PF2 (A2)
#ifndef VL_AVRDEVPINS_H
#define VL_AVRDEVPINS_H

#include <avr/io.h>

// Only the touch controller's pins are named here: the keypad's are read
// a port at a time in VL_AVRKEYPAD.cpp.
#if defined(__AVR_ATmega2560__) || defined(__AVR_ATmega1280__)
#define VL_AVR_TOUCH_CS_PORT PORTH
#define VL_AVR_TOUCH_CS_DDR DDRH
#define VL_AVR_TOUCH_CS_BIT PH4
#define VL_AVR_TOUCH_IRQ_PIN PINH
#define VL_AVR_TOUCH_IRQ_PORT PORTH
#define VL_AVR_TOUCH_IRQ_BIT PH3
#else
#define VL_AVR_TOUCH_CS_PORT PORTD
#define VL_AVR_TOUCH_CS_DDR DDRD
#define VL_AVR_TOUCH_CS_BIT PD7
#define VL_AVR_TOUCH_IRQ_PIN PIND
#define VL_AVR_TOUCH_IRQ_PORT PORTD
#define VL_AVR_TOUCH_IRQ_BIT PD6
#endif

#endif  // VL_AVRDEVPINS_H

// VL_AVRPS2.h - the PS/2 keyboard's pins on the AVR, internal to the port.
//
// ATmega328P (Arduino Uno pin numbers): clock PD2 (D2, INT0), data PD4 (D4).
// ATmega2560 (Arduino Mega pin numbers): clock PE4 (D2, INT4), data PG5 (D4).
// Both lines are open drain: the pin's output latch stays 0 and the line is
// pulled low by making the pin an output, released by making it an input;
// the pull-ups to 5 V are outside the part. Timer 2 (F_CPU/64) times the
// edges and, while a frame or a command is under way, its overflow is the
// tick for the timeouts.
#ifndef VL_AVRPS2_H
#define VL_AVRPS2_H

#include "VL_TYPES.h"

VL_BEGIN_DECLS

// Sets up the pins, the clock interrupt and timer 2, then resets the
// keyboard (VL_Ps2KbStart: about a second at most when none answers) and
// holds it off until the key source first looks. TRUE if a keyboard
// answered; without one the program runs with no keys.
BOOL VL_AvrPs2Init(void);

VL_END_DECLS

#endif  // VL_AVRPS2_H

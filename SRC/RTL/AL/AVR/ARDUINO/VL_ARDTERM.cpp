// VL_ARDTERM.cpp - the terminal keyboard over the core's Serial at
// 115 200 baud: what a person types in a terminal program (or the IDE's
// Serial Monitor) on the board's USB serial port. Serial's receive
// interrupt fills its own buffer; the terminal source's sleep and pause
// move those bytes into the source's ring, as many as it has room for, and
// the sleep sleeps only when both are empty, so a byte never waits in
// Serial's buffer while the program waits for a key. There is no pointer.
#include <Arduino.h>
#include <avr/sleep.h>

#include "VL_AVRPORT.h"
#include "VL_ARDINPUT.h"
#include "VL_ARDUINO.h"
#include "VL_TERMSRC.h"
#include "VL_TMAL.h"

VL_ARD_INPUT_SEAM(Terminal)

namespace {

// Serial's reads work with interrupts off: they only take from its buffer.
void Pump() {
    while (VL_TermRoom() && Serial.available() > 0) VL_TermReceive(static_cast<UINT8>(Serial.read()));
}

}  // namespace

extern "C" {

void VL_ArduinoTerminalInput(void) {
    VL_TermInit();
    Serial.begin(VL_ARDUINO_TERMINAL_BAUD);
}

__attribute__((noinline)) void VL_TermSleep(void) {
    const UINT8 sreg = SREG;
    cli();
    for (;;) {
        Pump();
        if (VL_TermSource.Head != VL_TermSource.Tail || Serial.available() > 0) break;
        VL_AvrSleepOnce();
    }
    SREG = sreg;
}

// The bytes of the millisecond count as received in it.
void VL_TermPause(void) {
    VL_WaitMilliseconds(1);
    const UINT8 sreg = SREG;
    cli();
    Pump();
    SREG = sreg;
}

}  // extern "C"

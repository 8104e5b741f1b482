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
#include "VL_INSRC.h"
#include "VL_TERMSRC.h"
#include "VL_TMAL.h"

extern "C" {
BOOL VL_TerminalKeySourceWaiting(BOOL DropPointerStates);
UINT16 VL_TerminalKeySourceRead(void);
BOOL VL_TerminalPointerSourceReset(void);
void VL_TerminalPointerSourceSample(INT16 *px, INT16 *py, UINT8 *pButtons, BOOL Take);
void VL_TerminalPointerSourceCursor(BOOL Show);
}

namespace {

// Serial's reads work with interrupts off: they only take from its buffer.
void Pump() {
    while (VL_TermRoom() && Serial.available() > 0) VL_TermReceive(static_cast<UINT8>(Serial.read()));
}

// Nothing is sent on this line, so nothing waits to leave at the end.
const VL_ARDINPUT kTerminal = {VL_TerminalKeySourceWaiting,    VL_TerminalKeySourceRead,
                               VL_TerminalPointerSourceReset,  VL_TerminalPointerSourceSample,
                               VL_TerminalPointerSourceCursor, nullptr};

}  // namespace

extern "C" {

void VL_ArduinoTerminalInput(void) {
    VL_TermInit();
    Serial.begin(VL_ARDUINO_TERMINAL_BAUD);
    VL_ArduinoUseInput(&kTerminal);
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

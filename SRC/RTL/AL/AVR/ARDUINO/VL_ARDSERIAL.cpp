// VL_ARDSERIAL.cpp - the serial event protocol over the core's Serial
// (HardwareSerial, whose receive interrupt fills its own buffer): the main
// line moves the bytes into the protocol module's ring whenever it lets
// interrupts in or sleeps, as much as the ring has room for; the rest wait
// in Serial's buffer, so nothing is lost. Also the protocol module's hooks.
#include <Arduino.h>
#include <avr/sleep.h>

#include "VL_ARDINPUT.h"
#include "VL_AVRPORT.h"
#include "VL_ARDUINO.h"
#include "VL_SERIN.h"
#include "VL_TMAL.h"

VL_ARD_INPUT_SEAM(Serial)

namespace {

UINT8 gSavedSreg;
// A request is open (from VL_SerinAsking to VL_SerinAnswered).
bool gAsking;

// Whether a byte was moved. While a request is open, one byte a call, as a
// receive interrupt would hand them over: the protocol then judges a
// damaged frame, and sends the request again, before the frame after it is
// in, however far the program has fallen behind the line. Moved in bulk, a
// damaged copy and the good reply after it could come in together, and
// whether the request went out again would depend on the program's pace.
bool Pump() {
    bool moved = false;
    while (VL_SerinRoom() && Serial.available() > 0) {
        VL_SerinReceive(static_cast<UINT8>(Serial.read()));
        moved = true;
        if (gAsking) break;
    }
    return moved;
}

}  // namespace

extern "C" {

void VL_ArduinoSerialInput(void) {
    VL_SerinInit();
    Serial.begin(VL_ARDUINO_SERIAL_BAUD);
}

// Reports the end and waits until the last byte has left.
void VL_ArdInputEnd(void) {
    VL_SerinReportEnd();
    Serial.flush();
}

// Serial.write polls the transmitter itself when interrupts are off and
// its buffer is full.
void VL_SerinSend(UINT8 Byte) { Serial.write(Byte); }

void VL_SerinSleep(void) {
    if (Pump() || Serial.available() > 0) return;
    VL_AvrSleepOnce();
    Pump();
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
        Pump();
    } else {
        cli();
    }
}

void VL_SerinWait(UINT16 Milliseconds) { VL_WaitMilliseconds(Milliseconds); }

void VL_SerinAsking(UINT8 Kind) {
    (void)Kind;
    gAsking = true;
}

void VL_SerinAnswered(void) { gAsking = false; }

}  // extern "C"

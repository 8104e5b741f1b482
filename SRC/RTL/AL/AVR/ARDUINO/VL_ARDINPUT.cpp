// VL_ARDINPUT.cpp - the input seam when the sketch chose no source, and the
// program's end. Weak definitions: the file of the source a sketch chose
// gives the seam its own (VL_ARDINPUT.h).
#include <Arduino.h>
#include <avr/sleep.h>

#include "VL_ARDINPUT.h"
#include "VL_ARDUINO.h"
#include "VL_INSRC.h"

extern "C" {

__attribute__((weak)) BOOL VL_KeySourceWaiting(BOOL DropPointerStates) {
    (void)DropPointerStates;
    return FALSE;
}

__attribute__((weak)) UINT16 VL_KeySourceRead(void) { return 0; }

__attribute__((weak)) BOOL VL_PointerSourceReset(void) { return FALSE; }

__attribute__((weak)) void VL_PointerSourceSample(INT16 *px, INT16 *py, UINT8 *pButtons, BOOL Take) {
    (void)Take;
    *px = 0;
    *py = 0;
    *pButtons = 0;
}

__attribute__((weak)) void VL_PointerSourceCursor(BOOL Show) { (void)Show; }

__attribute__((weak)) void VL_ArdInputEnd(void) {}

void VL_ArduinoEnd(void) {
    cli();
    VL_ArdInputEnd();
    set_sleep_mode(SLEEP_MODE_PWR_DOWN);
    sleep_enable();
    for (;;) sleep_cpu();
}

}  // extern "C"

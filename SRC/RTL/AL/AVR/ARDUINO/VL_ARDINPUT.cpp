// VL_ARDINPUT.cpp - the input seam over the source the sketch chose, and
// the program's end. Without a chosen source no key ever waits and no
// pointer is found.
#include <Arduino.h>
#include <avr/sleep.h>

#include "VL_ARDINPUT.h"
#include "VL_ARDUINO.h"
#include "VL_INSRC.h"

namespace {

const VL_ARDINPUT *gInput;

}  // namespace

extern "C" {

void VL_ArduinoUseInput(const VL_ARDINPUT *pInput) { gInput = pInput; }

BOOL VL_KeySourceWaiting(BOOL DropPointerStates) {
    return gInput != nullptr && gInput->KeyWaiting(DropPointerStates);
}

UINT16 VL_KeySourceRead(void) { return gInput->KeyRead(); }

BOOL VL_PointerSourceReset(void) { return gInput != nullptr && gInput->PointerReset(); }

void VL_PointerSourceSample(INT16 *px, INT16 *py, UINT8 *pButtons, BOOL Take) {
    if (gInput != nullptr) {
        gInput->PointerSample(px, py, pButtons, Take);
    } else {
        *px = 0;
        *py = 0;
        *pButtons = 0;
    }
}

void VL_PointerSourceCursor(BOOL Show) {
    if (gInput != nullptr) gInput->PointerCursor(Show);
}

void VL_ArduinoEnd(void) {
    cli();
    if (gInput != nullptr && gInput->End != nullptr) gInput->End();
    set_sleep_mode(SLEEP_MODE_PWR_DOWN);
    sleep_enable();
    for (;;) sleep_cpu();
}

}  // extern "C"

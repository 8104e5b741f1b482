// VL_MTAL.cpp - the AVR port's lock: there is one thread, so the lock only
// keeps interrupt handlers out. The outermost VL_Lock saves the interrupt
// flag and clears it; the matching VL_Unlock puts the saved flag back. An
// unlock without a lock is ignored. RAM: 2 bytes.
#include "VL_MTAL.h"

#include <avr/interrupt.h>
#include <avr/io.h>

namespace {

UINT8 gDepth;
UINT8 gSavedSreg;

}  // namespace

extern "C" void VL_Lock(void) {
    const UINT8 sreg = SREG;
    cli();
    if (gDepth++ == 0) gSavedSreg = sreg;
    if (gDepth == 0) gDepth = 255;  // 255 nested locks: stays held, never wraps to free
}

extern "C" void VL_Unlock(void) {
    if (gDepth == 0) return;
    if (--gDepth == 0 && (gSavedSreg & _BV(SREG_I))) sei();
}

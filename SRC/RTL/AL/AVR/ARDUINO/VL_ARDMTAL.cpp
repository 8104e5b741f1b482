// VL_ARDMTAL.cpp - the lock in an Arduino sketch: as on the bare AVR, the
// outermost VL_Lock saves the interrupt flag and clears it, the matching
// VL_Unlock puts it back (an unlock without a lock is ignored). Leaving the
// outermost lock also gives the SPI bus back: every drawing happens under
// the lock, so another device on the bus is served between two drawings.
#include <avr/interrupt.h>
#include <avr/io.h>

#include "VL_ARDPORT.h"
#include "VL_MTAL.h"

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
    if (--gDepth != 0) return;
    VL_ArdBusRelease();
    if (gSavedSreg & _BV(SREG_I)) sei();
}

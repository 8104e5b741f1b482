// firmware.cpp - the PS/2 check firmware: starts the keyboard and keeps
// every keystroke the key source gives, for the simulator to read.
#include <avr/interrupt.h>

#include "VL_AVRPS2.h"
#include "VL_INSRC.h"

extern "C" {
volatile UINT8 gStarted;
volatile UINT8 gPresent;
volatile UINT8 gCount;
volatile UINT16 gKeys[256];
}

int main() {
    gPresent = VL_AvrPs2Init();
    gStarted = 1;
    cli();  // the key source runs with interrupts kept out, as under the toolkit's lock
    for (;;) {
        if (VL_KeySourceWaiting(FALSE)) {
            gKeys[gCount] = VL_KeySourceRead();
            gCount = static_cast<UINT8>(gCount + 1);
        }
    }
}

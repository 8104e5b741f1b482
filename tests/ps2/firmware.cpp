// firmware.cpp - the PS/2 check firmware: starts the keyboard and keeps
// every keystroke the key source gives, for the simulator to read. Built
// with VL_PS2_CHECK_BUSY it keeps interrupts out for 3 ms after each poll.
#include <avr/interrupt.h>
#include <util/delay.h>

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
#if defined(VL_PS2_CHECK_BUSY)
        // A program that draws between its polls with interrupts kept out
        // for far longer than a clock bit.
        _delay_ms(3);
#endif
    }
}

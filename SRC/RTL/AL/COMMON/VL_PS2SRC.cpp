// VL_PS2SRC.cpp - the key source of a board with a PS/2 keyboard: the
// keystrokes the clock interrupt put in the ring. With nothing to do it
// sleeps until a keystroke comes, the LEDs need the Caps Lock state or the
// pointer moves (VL_Ps2PortSleep), so an idle program idles the part.
// Between its polls the keyboard is held off. It has no pointer: pair it
// with a pointer source or the "no pointer" one.
#include "VL_INSRC.h"
#include "VL_PS2KB.h"

extern "C" {

// Not inlined: a simulator measures a poll's own cycles between its entry
// and its return.
__attribute__((noinline)) BOOL VL_KeySourceWaiting(BOOL DropPointerStates) {
    (void)DropPointerStates;
    // The keyboard may send only while the source looks: elsewhere the
    // program may keep interrupts out for longer than a clock bit lasts.
    VL_Ps2PortRelease();
    VL_Ps2KbPoll();
    if (!VL_Ps2KbPending()) VL_Ps2PortSleep();
    VL_Ps2PortHold();
    return VL_Ps2KbWaiting();
}

UINT16 VL_KeySourceRead(void) { return VL_Ps2KbRead(); }

}  // extern "C"

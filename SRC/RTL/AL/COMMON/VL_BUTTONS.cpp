// VL_BUTTONS.cpp - button debouncing and auto-repeat.
#include "VL_BUTTONS.h"

void VL_ButtonsInit(VL_BUTTONS *Buttons, UINT8 Repeats) {
    Buttons->Level = 0;
    Buttons->Repeats = Repeats;
    for (UINT8 i = 0; i < 8; ++i) Buttons->Held[i] = 0;
    Buttons->Last = VL_BUTTONS_NONE;
    Buttons->Until = 0;
}

UINT8 VL_ButtonsTick(VL_BUTTONS *Buttons, UINT8 Contacts) {
    UINT8 pressed = VL_BUTTONS_NONE;
    for (UINT8 i = 0; i < 8; ++i) {
        const UINT8 bit = static_cast<UINT8>(1u << i);
        if (((Contacts ^ Buttons->Level) & bit) == 0) {
            Buttons->Held[i] = 0;  // a bounce back to the old level starts the count again
            continue;
        }
        // A press found while another one counts this tick waits, held at
        // the limit, for the next tick.
        if (Buttons->Held[i] < VL_BUTTONS_STABLE) ++Buttons->Held[i];
        if (Buttons->Held[i] < VL_BUTTONS_STABLE) continue;
        if ((Contacts & bit) != 0 && pressed != VL_BUTTONS_NONE) continue;
        Buttons->Held[i] = 0;
        Buttons->Level = static_cast<UINT8>(Buttons->Level ^ bit);
        if ((Contacts & bit) != 0) {
            pressed = i;
            Buttons->Last = (Buttons->Repeats & bit) != 0 ? i : static_cast<UINT8>(VL_BUTTONS_NONE);
            Buttons->Until = VL_BUTTONS_REPEAT_DELAY;
        } else if (Buttons->Last == i) {
            Buttons->Last = VL_BUTTONS_NONE;
        }
    }
    // The repeat waits while its contact reads open: a release stops it at
    // once, before the release has counted.
    if (pressed == VL_BUTTONS_NONE && Buttons->Last != VL_BUTTONS_NONE && (Contacts & (1u << Buttons->Last)) != 0 &&
        --Buttons->Until == 0) {
        pressed = Buttons->Last;
        Buttons->Until = VL_BUTTONS_REPEAT_EVERY;
    }
    return pressed;
}

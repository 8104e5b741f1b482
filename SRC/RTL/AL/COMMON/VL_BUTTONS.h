// VL_BUTTONS.h - up to eight push buttons sampled on a regular tick:
// debounced (a contact must hold a new level for VL_BUTTONS_STABLE ticks
// before the change counts, so a bouncing press or release counts once)
// and repeated while held as a keyboard repeats. Fed by the port's tick;
// no heap; int may be 16 bits. Internal to the porting layer.
#ifndef VL_BUTTONS_H
#define VL_BUTTONS_H

#include "VL_TYPES.h"

// Ticks (of VL_BUTTONS_TICK_MS each) a contact must read the same before
// its change counts: longer than any bounce of a push button.
#ifndef VL_BUTTONS_TICK_MS
#define VL_BUTTONS_TICK_MS 1
#endif
#define VL_BUTTONS_STABLE (10 / VL_BUTTONS_TICK_MS)
// A held button repeats after this delay, then at this interval (ticks).
#define VL_BUTTONS_REPEAT_DELAY (500 / VL_BUTTONS_TICK_MS)
#define VL_BUTTONS_REPEAT_EVERY (100 / VL_BUTTONS_TICK_MS)
// No button: the value VL_ButtonsTick returns when nothing was pressed.
#define VL_BUTTONS_NONE 0xFF

// 13 bytes.
typedef struct {
    UINT8 Level;          // debounced levels, bit i = button i pressed
    UINT8 Repeats;        // buttons that repeat while held
    UINT8 Held[8];        // ticks each contact has read against Level
    UINT8 Last;           // the button repeating, VL_BUTTONS_NONE for none
    UINT16 Until;         // ticks to its next repeat
} VL_BUTTONS;

VL_BEGIN_DECLS

// All released; the buttons in Repeats (bit i = button i) repeat.
void VL_ButtonsInit(VL_BUTTONS *Buttons, UINT8 Repeats);

// One tick with the contacts' levels (bit i set = button i closed). Returns
// the button whose press (or repeat) counts in this tick, VL_BUTTONS_NONE
// if none. Presses in the same tick count lowest first, one per tick (the
// others keep their counts and come in the next ticks). The button pressed
// last repeats while it is held; its contact reading open stops it.
UINT8 VL_ButtonsTick(VL_BUTTONS *Buttons, UINT8 Contacts);

VL_END_DECLS

#endif  // VL_BUTTONS_H

// VL_KEYPAD.h - push buttons and a rotary encoder with a push switch as a
// keyboard: each button press (and repeat), each encoder step and each push
// becomes a keystroke, (ScanCode << 8) | CharCode as the PC port gives it
// for the US layout, looked up in tables in program memory that a program
// may replace. The port calls VL_KeypadTick from its timer interrupt with
// the contacts' levels; the main line takes the keystrokes from a ring the
// tick fills. No heap; int may be 16 bits. Internal to the porting layer.
#ifndef VL_KEYPAD_H
#define VL_KEYPAD_H

#include "VL_TYPES.h"

// Keystrokes the ring holds (a power of two); more are dropped while it is
// full, as a keyboard buffer drops them.
#define VL_KEYPAD_RING 8

// The encoder table's entries.
#define VL_KEYPAD_CLOCKWISE 0
#define VL_KEYPAD_ANTICLOCKWISE 1
#define VL_KEYPAD_PUSH 2

VL_BEGIN_DECLS

// The ring (written by the tick, read by the main line). Its indices count
// keystrokes modulo 256; the ring is empty when they are equal. Exposed so
// that a simulator can tell that the firmware has taken every keystroke.
extern volatile UINT8 VL_KeypadHead;
extern volatile UINT8 VL_KeypadTail;

// Everything released and at rest, the ring empty, the default tables:
// buttons 0..7 are Up, Down, Left, Right, Enter, Esc, Tab, Shift+Tab (the
// arrows repeat); the encoder steps Tab clockwise, Shift+Tab the other way,
// and its push is Enter.
void VL_KeypadInit(void);

// Replaces the button table: Count (at most 8) keystrokes in program memory
// (VL_ROM_ATTR), one per button from button 0, and the buttons that repeat
// (bit i = button i). Buttons from Count up give nothing. The table must
// stay in place while it is used. Call with the tick held off.
void VL_KeypadSetButtons(const UINT16 *Table, UINT8 Count, UINT8 Repeats);

// Replaces the encoder table: three keystrokes in program memory, indexed
// by VL_KEYPAD_CLOCKWISE, VL_KEYPAD_ANTICLOCKWISE and VL_KEYPAD_PUSH. Call
// with the tick held off.
void VL_KeypadSetEncoder(const UINT16 *Table);

// One tick of the port's timer. Buttons: bit i set = button i closed;
// Encoder: bit 1 contact A, bit 0 contact B, 1 = open (as pull-ups read);
// Push: the encoder's switch closed. A keystroke of 0 in a table gives
// nothing.
void VL_KeypadTick(UINT8 Buttons, UINT8 Encoder, BOOL Push);

// Whether a keystroke waits, and taking it (0 when none waits).
BOOL VL_KeypadWaiting(void);
UINT16 VL_KeypadRead(void);

VL_END_DECLS

#endif  // VL_KEYPAD_H

/* VL_PS2KEYS.h - a PS/2 keyboard's scan codes (set 2, with the E0 and F0
 * prefixes) to keystrokes, (ScanCode << 8) | CharCode as the PC's BIOS
 * gives them for the US layout: Shift, Ctrl, Alt (left and right), Caps
 * Lock, the cursor and paging keys and the keypad's (Num Lock off), F1-F12
 * with their Shift/Ctrl/Alt codes, Tab and Shift+Tab, every printable ASCII
 * character. The Pause key's E1 sequence gives nothing. Key repeat repeats
 * the keystroke. RAM: 3 bytes. Internal to the porting layer. */
#ifndef VL_PS2KEYS_H
#define VL_PS2KEYS_H

#include "VL_TYPES.h"

VL_BEGIN_DECLS

/* The modifier bits VL_Ps2KeysModifiers reports. */
#define VL_PS2_LSHIFT 0x01
#define VL_PS2_RSHIFT 0x02
#define VL_PS2_LCTRL 0x04
#define VL_PS2_RCTRL 0x08
#define VL_PS2_LALT 0x10
#define VL_PS2_RALT 0x20
/* The keyboard's LED bits (the Set LEDs command's mask). */
#define VL_PS2_LED_CAPS 0x04

/* No key down, Caps Lock off, no prefix pending. */
void VL_Ps2KeysReset(void);
/* One byte the keyboard sent that is not a command reply: returns the
 * keystroke it completes, or 0 (a prefix, a break, a modifier, a key
 * without a keystroke). */
UINT16 VL_Ps2KeysByte(UINT8 Code);
/* A byte was lost (a failed frame, an overrun): the prefix pending is
 * forgotten and every modifier released, since the lost byte may have been
 * a modifier's break; a modifier still held is then lost until pressed
 * again, the lesser harm. Until VL_Ps2KeysSettled, a modifier's make and
 * the last key's make count as breaks (their F0 may have been the byte
 * lost). Caps Lock stays as it was. */
void VL_Ps2KeysLost(void);
/* The keyboard has been quiet since the loss for longer than the bytes of
 * one key press take: codes count as they come again. */
void VL_Ps2KeysSettled(void);
/* The modifiers held now (VL_PS2_LSHIFT ...). */
UINT8 VL_Ps2KeysModifiers(void);
/* The LEDs the keyboard should show (VL_PS2_LED_CAPS while Caps Lock is on). */
UINT8 VL_Ps2KeysLeds(void);

VL_END_DECLS

#endif /* VL_PS2KEYS_H */

/* VL_TERMKEY.h - keystrokes from the bytes a terminal emulator sends for a
 * person typing (no framing): printable ASCII, the control bytes of Enter,
 * Tab, Backspace, Esc and Ctrl+letter, and the escape sequences of the
 * cursor and editing keys and F1-F10 in the forms xterm, VT220, rxvt and the
 * Linux console send (ESC [ ..., ESC O ..., ESC [ [ A..E). Each keystroke is
 * (ScanCode << 8) | CharCode, the pair the PC port gives for the same key on
 * the US layout. Alt+key comes as ESC before the key's byte. A lone Esc is
 * told from the start of a sequence by quiet time on the line: the caller
 * reports the time that passed with nothing received. A sequence that is
 * unknown or cut by a control byte is dropped whole; the control byte then
 * counts as typed, so the key after a broken sequence is never lost.
 * Internal to the porting layer. */
#ifndef VL_TERMKEY_H
#define VL_TERMKEY_H

#include "VL_TYPES.h"

VL_BEGIN_DECLS

/* Quiet time after an ESC (or an unfinished sequence) that ends it: a lone
 * Esc is then the Esc key, an unfinished sequence is dropped. A terminal
 * sends a sequence in one write, so its bytes never lie this far apart. */
#define VL_TERMKEY_TIMEOUT_MS 50

/* No keystroke: no key of a terminal gives the pair 0. */
#define VL_TERMKEY_NONE 0u

/* The decoder's whole state; all zero is the start state. */
typedef struct VL_TERMKEY {
    UINT8 State; /* where in a sequence, and whether the last byte was CR */
    UINT8 Param; /* the sequence's first number (255: too big, or not a key) */
    UINT8 Mod;   /* its second number (xterm's modifiers: 1 + Shift 1, Alt 2, Ctrl 4) */
    UINT8 Quiet; /* milliseconds of quiet since the last byte, while in a sequence */
} VL_TERMKEY;

/* Back to the start state. */
void VL_TermKeyInit(VL_TERMKEY *pKey);

/* Takes one received byte: the keystroke it completes, or VL_TERMKEY_NONE
 * (the byte starts or continues a sequence, or gives no key). At most one
 * keystroke per byte. */
UINT16 VL_TermKeyByte(VL_TERMKEY *pKey, UINT8 Byte);

/* Milliseconds passed with no byte received. Once VL_TERMKEY_TIMEOUT_MS
 * have passed in a sequence, ends it: the Esc key for a lone ESC,
 * VL_TERMKEY_NONE otherwise. VL_TERMKEY_NONE outside a sequence. */
UINT16 VL_TermKeyQuiet(VL_TERMKEY *pKey, UINT8 Milliseconds);

/* TRUE while a sequence has begun and not ended (the decoder waits for more
 * bytes or for the quiet time). */
BOOL VL_TermKeyPending(const VL_TERMKEY *pKey);

VL_END_DECLS

#endif /* VL_TERMKEY_H */

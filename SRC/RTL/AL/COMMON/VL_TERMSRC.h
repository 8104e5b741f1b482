/* VL_TERMSRC.h - the keyboard source of a board whose keys come from a
 * terminal on a plain serial line (VL_TERMKEY decodes the bytes): the
 * port's receive interrupt puts each byte in a small ring, the keyboard
 * poll decodes on the main line. A poll that finds nothing sleeps until the
 * next interrupt and looks again; in the middle of a sequence it lets
 * milliseconds pass for the rest (at most the quiet time that ends a lone
 * Esc). Internal to the porting layer. */
#ifndef VL_TERMSRC_H
#define VL_TERMSRC_H

#include "VL_TERMKEY.h"
#include "VL_TYPES.h"

/* Bytes the ring holds (a power of two): a burst of this many, pasted
 * while the program draws, loses nothing. */
#ifndef VL_TERMSRC_RING_BYTES
#define VL_TERMSRC_RING_BYTES 32
#endif

VL_BEGIN_DECLS

/* The source's whole state, in one object under one name so that a board
 * simulator can watch it (the ring empty, no sequence begun, no keystroke
 * held: the program has taken all it was given). Head and Tail count bytes
 * put in and taken out (modulo 256). */
typedef struct VL_TERMSRC_STATE {
    UINT16 Held; /* decoded, not yet read; VL_TERMKEY_NONE for none */
    volatile UINT8 Head;
    volatile UINT8 Tail;
    volatile UINT8 Overrun; /* bytes dropped on a full ring (stays at 255) */
    VL_TERMKEY Decoder;
    volatile UINT8 Ring[VL_TERMSRC_RING_BYTES];
} VL_TERMSRC_STATE; /* no padding before Ring where UINT16 is 2-aligned or less */

extern VL_TERMSRC_STATE VL_TermSource;

/* ---- hooks the port defines; called with VL_Lock held ---- */
/* Sleeps until the next interrupt, unless a byte is already in the ring
 * (check and sleep atomically, so no wake-up is lost); interrupts are let
 * in while it sleeps. A port whose firmware has a pointer device on other
 * pins may sleep on until a byte comes or the pointer has a change to
 * report, so that a tick that finds neither makes no pass of the message
 * loop. Not inlined: a simulator tells a program waiting for a key by the
 * CPU sleeping here. */
void VL_TermSleep(void);
/* Lets one millisecond pass with the receive interrupt let in. */
void VL_TermPause(void);

/* ---- for the port ---- */
/* The start state (an empty ring). */
void VL_TermInit(void);
/* From the receive interrupt (or with it masked): one byte in. */
void VL_TermReceive(UINT8 Byte);
/* Whether the ring has room for one more byte. */
BOOL VL_TermRoom(void);

VL_END_DECLS

#endif /* VL_TERMSRC_H */

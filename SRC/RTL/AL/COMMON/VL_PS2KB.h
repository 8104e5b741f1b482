/* VL_PS2KB.h - a PS/2 keyboard on the wire of VL_PS2.h: what it sends is
 * split into command replies and scan codes (VL_PS2KEYS.h), keystrokes go
 * through a ring from the clock interrupt to the main line, and the host's
 * commands (reset, Set LEDs) are sent and their replies awaited with a
 * deadline; a resend request (0xFE) or a byte the keyboard did not take has
 * the byte sent again. A keyboard that never answers is absent: no
 * keystrokes, and the program runs on; one plugged in later announces
 * itself (0xAA) and is used from then on.
 * RAM: 24 bytes (16 of them the ring), besides VL_PS2 and VL_PS2KEYS.
 * Internal to the porting layer. */
#ifndef VL_PS2KB_H
#define VL_PS2KB_H

#include "VL_TYPES.h"

VL_BEGIN_DECLS

/* The ring's size: it holds one keystroke less; one more is dropped (typed
 * ahead too far). */
#define VL_PS2_RING 8
/* Ticks after a lost byte during which the rest of that key press may
 * come: longer than the bytes of one press take (up to six frames with
 * their gaps), shorter than the time between two presses. */
#define VL_PS2_WARY_TICKS 20

/* The ring's indices, for the main line and for a harness that watches
 * whether keystrokes wait (equal: the ring is empty). */
extern volatile UINT8 VL_Ps2RingIn;
extern volatile UINT8 VL_Ps2RingOut;

/* ---- supplied by the port ---- */

/* The request to send (clock held low at least 100 us, data pulled low,
 * clock released), then VL_Ps2LineSend(Byte, now), all with the clock
 * interrupt kept out. */
void VL_Ps2PortSend(UINT8 Byte);
/* Waits about a millisecond with the interrupts let in. */
void VL_Ps2PortPause(void);
/* For the key source, the keyboard let send: sleeps until VL_Ps2KbPending
 * is TRUE or the port's pointer, where the firmware has one, has a change
 * to report (a port that cannot sleep returns at once). */
void VL_Ps2PortSleep(void);
/* For the key source: lets the keyboard send (the clock released, its
 * edges let in), and holds it off again (once a frame under way has ended,
 * waiting for it with the interrupts let in: the clock pulled low, which
 * makes the keyboard keep what it has to send, or give up a frame it had
 * just begun and send it whole later). Held off, the keyboard loses nothing
 * while the program keeps interrupts out for longer than a clock bit. */
void VL_Ps2PortRelease(void);
void VL_Ps2PortHold(void);

/* ---- for the port ---- */

/* From the clock interrupt and the tick: what VL_Ps2LineEdge or
 * VL_Ps2LineTick returned. */
void VL_Ps2KbLine(INT16 Result);
/* The tick, about once a millisecond while VL_Ps2KbTicking is TRUE (after
 * VL_Ps2LineTick): ends the wary time after a lost byte. */
void VL_Ps2KbTick(void);
/* Whether the tick is needed: a frame or a send under way, or a byte lost
 * less than VL_PS2_WARY_TICKS ticks ago. */
BOOL VL_Ps2KbTicking(void);
/* Resets the wire, the key state and the ring, then the keyboard (0xFF:
 * acknowledged, then its self-test passed, 0xAA) and its LEDs (all off).
 * Needs the clock interrupt and the tick running. TRUE if a keyboard
 * answered. */
BOOL VL_Ps2KbStart(void);
/* Main line: brings the keyboard's LEDs up to the Caps Lock state (a short
 * wait for the replies when it changed). */
void VL_Ps2KbPoll(void);
/* Whether a keystroke waits in the ring. */
BOOL VL_Ps2KbWaiting(void);
/* Whether the main line has work: a keystroke waits, or the keyboard's
 * LEDs are behind the Caps Lock state (what VL_Ps2KbPoll brings up; never
 * while no keyboard is present or a command is under way). */
BOOL VL_Ps2KbPending(void);
/* Takes the oldest keystroke, (ScanCode << 8) | CharCode; 0 if none. */
UINT16 VL_Ps2KbRead(void);
/* Whether a keyboard answered (at the start or since). */
BOOL VL_Ps2KbPresent(void);

VL_END_DECLS

#endif /* VL_PS2KB_H */

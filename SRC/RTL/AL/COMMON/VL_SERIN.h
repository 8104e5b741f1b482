// VL_SERIN.h - keyboard and pointer input from a serial line, shared by the
// board ports (AVR USART0, Cortex-M UART0). The wire format is described in
// docs/serial-events.md. Internal to the porting layer.
//
// Input is demand-driven: the keyboard poll asks the host for one reply
// ('R') only when the local event queue is empty, and waits for it, so a
// replayed script produces exactly the message-loop iterations the PC port
// produces. Keystrokes and pointer states share one ordered queue.
//
// RAM: 27 bytes of state plus 6 bytes per queue slot (VL_SERIN_QUEUE_SLOTS,
// a power of two, default 4: 51 bytes in all).
#ifndef VL_SERIN_H
#define VL_SERIN_H

#include "VL_TYPES.h"

#ifndef VL_SERIN_QUEUE_SLOTS
#define VL_SERIN_QUEUE_SLOTS 4
#endif

// Frame bytes (host -> firmware): VL_SERIN_SYNC, type, payload, check, where
// the byte sum of type, payload and check is 0 modulo 256.
#define VL_SERIN_SYNC 0xA5
#define VL_SERIN_KEY 0x4B      // 'K': CharCode, ScanCode
#define VL_SERIN_POINTER 0x50  // 'P': x lo, x hi, y lo, y hi, buttons
#define VL_SERIN_NOTHING 0x4E  // 'N': nothing to give now
#define VL_SERIN_WAIT 0x57     // 'W': ms, 4 bytes little-endian
#define VL_SERIN_DEVICE 0x44   // 'D': pointer present (0 or 1)

// Bytes the firmware sends (firmware -> host).
#define VL_SERIN_REQUEST 0x52         // 'R': give me one reply
#define VL_SERIN_POINTER_REQUEST 0x49 // 'I': is there a pointer? (reply 'D')
#define VL_SERIN_END 0x58             // 'X', dropped-frame count lo, hi
#define VL_SERIN_FAULT 0x46           // 'F', text, '\n'

VL_BEGIN_DECLS

// ---- hooks every port using this module defines ----
// Sends one byte; may block until the transmitter takes it. Called inside
// and outside the critical section.
void VL_SerinSend(UINT8 Byte);
// Called inside the critical section: sleeps until some interrupt has run
// and returns inside the critical section again. Must not lose a wake-up
// (enable interrupts and sleep atomically).
void VL_SerinSleep(void);
// The critical section that keeps the receive interrupt out of the shared
// state. Never nested by this module.
void VL_SerinEnter(void);
void VL_SerinLeave(void);
// Lets Milliseconds pass (at most 60000); called outside the critical section.
void VL_SerinWait(UINT16 Milliseconds);
// Called inside the critical section once the host's reply to a request is
// in: a port that stops a clock while the host answers restarts it here;
// others do nothing.
void VL_SerinAnswered(void);

// ---- the module ----
// Back to the start state: empty queue, decoder looking for a sync byte,
// no pointer reset yet, dropped count 0. Call before interrupts are on.
void VL_SerinInit(void);

// Feeds one received byte to the frame decoder; called from the receive
// interrupt (or with the critical section held). A frame is acted on only
// after its check byte verified; an unknown type or a wrong check drops the
// frame and counts it, and so does each run of bytes outside any frame; the
// decoder then resynchronises on the next sync byte. A verified event that
// finds the queue full is dropped and counted too.
void VL_SerinReceive(UINT8 Byte);

// Whether a keystroke is at the head of the queue. With an empty queue it
// sends 'R' and sleeps until one reply frame arrived ('W': waits that long
// and asks again; 'N': returns FALSE). With DropPointerStates, pointer
// states at the head are discarded first. Call outside the module's critical
// section (VL_Lock may be held).
BOOL VL_SerinKeyWaiting(BOOL DropPointerStates);

// Takes the keystroke at the head as (ScanCode << 8) | CharCode; 0 when the
// head is not a keystroke (after the same wait as VL_SerinKeyWaiting).
UINT16 VL_SerinKeyRead(void);

// Pointer driver reset: sends 'I', sleeps until the 'D' reply. Returns
// presence.
BOOL VL_SerinPointerReset(void);

// With Take, takes the head of the queue if it is a pointer state; then
// reports the current state. Never sends or waits. All three pointers must
// be valid.
void VL_SerinPointerSample(INT16 *x, INT16 *y, UINT8 *Buttons, BOOL Take);

// Frames dropped so far (saturates at 65535).
UINT16 VL_SerinDropped(void);

// Sends 'X' and the dropped count: the program has ended. The port halts
// after the bytes left the transmitter.
void VL_SerinReportEnd(void);

VL_END_DECLS

#endif  // VL_SERIN_H

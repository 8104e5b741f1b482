// VL_SERIN.h - keyboard and pointer input from a serial line, shared by the
// board ports (AVR USART0, Cortex-M UART0). The wire format is described in
// docs/serial-events.md. Internal to the porting layer.
//
// Input is demand-driven: the keyboard poll asks the host for one reply
// ('R') only when it holds no event, and waits for it, so a replayed script
// produces exactly the message-loop iterations the PC port produces. One
// request admits one event (a keystroke or a pointer state), so one slot
// holds it.
//
// The receive interrupt only stores each byte in a 16-byte ring; the frames
// are decoded by the main line while it waits for a reply, with interrupts
// on, so a slow decoder never makes the receiver overrun.
//
// RAM: 62 bytes (the ring 18, the frame decoder 18, the drop counts 10, the
// rest 16).
#ifndef VL_SERIN_H
#define VL_SERIN_H

#include "VL_TYPES.h"

// Bytes the receive ring holds (a power of two): a whole reply frame.
#define VL_SERIN_RX_BYTES 16

// Frame types (docs/serial-events.md). Every frame carries a sequence
// number: a request's, and in a reply the number of the request it answers.
// Host -> firmware:
#define VL_SERIN_KEY 0x4B      // 'K': CharCode, ScanCode
#define VL_SERIN_POINTER 0x50  // 'P': x lo, x hi, y lo, y hi, buttons
#define VL_SERIN_NOTHING 0x4E  // 'N': nothing to give now
#define VL_SERIN_WAIT 0x57     // 'W': ms, 4 bytes little-endian
#define VL_SERIN_DEVICE 0x44   // 'D': pointer present (0 or 1); answers 'I'
// Firmware -> host:
#define VL_SERIN_REQUEST 0x52         // 'R': give me one reply ('K', 'P', 'N' or 'W')
#define VL_SERIN_POINTER_REQUEST 0x49 // 'I': is there a pointer? (reply 'D')
#define VL_SERIN_END 0x58             // 'X': the drop counts, 2 bytes each, little-endian
#define VL_SERIN_FAULT 0x46           // 'F', text, '\n': not a frame (fault handlers send it raw)

// Payload length of a reply type, -1 for a type no reply has: the one table
// the firmware's decoder and the harnesses' reader share. Compares, not a
// switch: a switch over these values may become a lookup table, which costs
// RAM on the AVR.
static inline INT8 VL_SerinReplyLength(UINT8 Type) {
    if (Type == VL_SERIN_KEY) return 2;
    if (Type == VL_SERIN_POINTER) return 5;
    if (Type == VL_SERIN_WAIT) return 4;
    if (Type == VL_SERIN_DEVICE) return 1;
    if (Type == VL_SERIN_NOTHING) return 0;
    return -1;
}

// Times a request is sent again when a damaged frame came instead of its
// reply; after that the firmware reports a fault and stops.
#define VL_SERIN_RETRIES 8

// What was dropped, by cause: the order of the counts in the end report.
#define VL_SERIN_DROP_MALFORMED 0  // frames: bad stuffing, wrong length, bytes outside a frame
#define VL_SERIN_DROP_CRC 1        // frames: CRC failed
#define VL_SERIN_DROP_TYPE 2       // frames: unknown type
#define VL_SERIN_DROP_STALE 3      // frames intact but answering no open request (duplicate or unrequested)
#define VL_SERIN_DROP_OVERRUN 4    // bytes: the receive ring was full
#define VL_SERIN_DROP_CAUSES 5

VL_BEGIN_DECLS

// ---- hooks every port using this module defines ----
// Sends one byte; may block until the transmitter takes it. Called inside
// and outside the critical section.
void VL_SerinSend(UINT8 Byte);
// Called inside the critical section: sleeps until some interrupt has run
// and returns inside the critical section again. Must not lose a wake-up
// (enable interrupts and sleep atomically).
void VL_SerinSleep(void);
// The critical section: interrupts masked. Enter saves the state it finds,
// Leave restores it. Never nested by this module.
void VL_SerinEnter(void);
void VL_SerinLeave(void);
// Inside the critical section, On lets interrupts in (even when the caller
// holds VL_Lock: the port's handlers touch no toolkit state), so that the
// receive interrupt fills the ring while the main line decodes; Off masks
// them again.
void VL_SerinAllow(BOOL On);
// Lets Milliseconds pass (at most 60000); called outside the critical section.
void VL_SerinWait(UINT16 Milliseconds);
// Called inside the critical section just before a request (Kind
// VL_SERIN_REQUEST or VL_SERIN_POINTER_REQUEST) is sent the first time: a
// port that stops a clock while the host answers stops it here.
void VL_SerinAsking(UINT8 Kind);
// Called inside the critical section once the host's reply to a request is
// in: such a port restarts its clock here; others do nothing.
void VL_SerinAnswered(void);

// ---- the module ----
// Back to the start state: no event held, empty ring, decoder waiting for
// a frame, no pointer reset yet, drop counts 0. Call before interrupts are
// on.
void VL_SerinInit(void);

// The receive interrupt's part: stores one received byte in the ring, or
// counts it lost (VL_SERIN_DROP_OVERRUN) when the ring is full. The main
// line decodes the ring while it waits for a reply: a frame is acted on
// only when its CRC verified and it answers the open request (its sequence
// number and kind); anything else is dropped and counted by cause, and a
// damaged frame while a request is open has the request sent again. The
// decoder resynchronises on the next zero byte.
void VL_SerinReceive(UINT8 Byte);

// Whether the ring has room for a byte: a port whose receiver can hold
// bytes back (QEMU's UART holds the rest of a burst) takes none while it
// has not, and nothing is lost.
BOOL VL_SerinRoom(void);

// Whether the event held is a keystroke. Holding none, it sends 'R' and
// sleeps until its reply arrived ('W': waits that long and asks again; 'N':
// returns FALSE). With DropPointerStates, a pointer state held is discarded
// first. Call outside the module's critical section (VL_Lock may be held).
BOOL VL_SerinKeyWaiting(BOOL DropPointerStates);

// Takes the keystroke held as (ScanCode << 8) | CharCode; 0 when the event
// held is not a keystroke (after the same wait as VL_SerinKeyWaiting).
UINT16 VL_SerinKeyRead(void);

// Pointer driver reset: sends 'I', sleeps until its 'D' reply. Returns
// presence.
BOOL VL_SerinPointerReset(void);

// With Take, takes the event held if it is a pointer state; then reports
// the current state. Never sends or waits. All three pointers must
// be valid.
void VL_SerinPointerSample(INT16 *x, INT16 *y, UINT8 *Buttons, BOOL Take);

// Frames (bytes, for VL_SERIN_DROP_OVERRUN) dropped so far for one cause
// (VL_SERIN_DROP_...; saturates at 65535).
UINT16 VL_SerinDropped(UINT8 Cause);

// Sends the 'X' frame with the drop counts: the program has ended. The
// port halts after the bytes left the transmitter.
void VL_SerinReportEnd(void);

VL_END_DECLS

#endif  // VL_SERIN_H

/* VL_PS2.h - the PS/2 wire as the host sees it: frames the device clocks
 * in (start 0, eight data bits LSB first, odd parity, stop 1) and the one
 * byte the host sends after its request to send. Fed one data sample per
 * falling clock edge with a timestamp; owns no pins. Called from the clock
 * interrupt and the timer tick only (or with both kept out).
 * RAM: 7 bytes. Internal to the porting layer. */
#ifndef VL_PS2_H
#define VL_PS2_H

#include "VL_TYPES.h"

VL_BEGIN_DECLS

/* Timestamps count ticks of this many microseconds and wrap at 16 bits. */
#define VL_PS2_TICK_US 4
/* No clock edge for this long ends a frame: the next edge starts a new one. */
#define VL_PS2_GAP_TICKS (2000 / VL_PS2_TICK_US)
/* Two edges closer than this are noise on the clock: a device clocks at
 * 16.7 kHz at most (edges 60 us apart), and what is left of that is room
 * for the clock interrupt's latency (another handler running first). */
#define VL_PS2_MIN_EDGE_TICKS (44 / VL_PS2_TICK_US)
/* A device starts clocking a sent byte within 15 ms of the request. */
#define VL_PS2_SEND_TICKS (20000 / VL_PS2_TICK_US)

/* What VL_Ps2LineEdge and VL_Ps2LineTick report besides a received byte. */
#define VL_PS2_NOTHING (-1)
#define VL_PS2_DROPPED (-2) /* a frame failed (parity, start, stop, noise, cut) */
#define VL_PS2_SENT (-3)    /* the device took the sent byte (ack bit low) */
#define VL_PS2_UNSENT (-4)  /* the device did not take it (no ack, no clock) */

/* Back to idle: receiving, no frame under way, data released. */
void VL_Ps2LineReset(void);
/* One falling clock edge with the data line's level then (0 or 1) at time
 * Now. Returns the byte of a frame just completed (0..255) or one of the
 * codes above. While a frame fails, edges are ignored until the clock has
 * been still for VL_PS2_GAP_TICKS. */
INT16 VL_Ps2LineEdge(UINT8 DataBit, UINT16 Now);
/* The timeouts: a frame cut short is dropped once the clock has been still
 * for the gap, and a send the device never clocks ends unsent. Returns
 * VL_PS2_NOTHING, VL_PS2_DROPPED or VL_PS2_UNSENT. */
INT16 VL_Ps2LineTick(UINT16 Now);
/* Starts sending Byte: call right after the request to send (clock held
 * low at least 100 us, data pulled low, clock released), with the clock
 * interrupt's edges coming to VL_Ps2LineEdge from then on. */
void VL_Ps2LineSend(UINT8 Byte, UINT16 Now);
/* The level the host drives on data now: 0 pulled low, 1 released. Read
 * after each VL_Ps2LineEdge and VL_Ps2LineTick. */
UINT8 VL_Ps2LineData(void);
/* TRUE while a frame or a send is under way (the tick is then needed). */
BOOL VL_Ps2LineBusy(void);

VL_END_DECLS

#endif /* VL_PS2_H */

// VL_TOUCH.h - the resistive touch controller's readings (XPT2046 class:
// 12-bit X, Y, Z1 and Z2 conversions) turned into a pen state and a raw
// position, shared by the board ports. The port reads the controller and
// the pen interrupt line; calibration to pixels is VL_TCAL.h. No heap; the
// same results where int is 16 bits. Internal to the porting layer.
#ifndef VL_TOUCH_H
#define VL_TOUCH_H

#include "VL_TYPES.h"

// Conversions of each channel in one reading: the middle three of the five,
// sorted, are averaged, so one wild sample (either way) moves nothing, and
// two on the same side widen the spread past VL_TOUCH_MAX_SPREAD, which
// drops the reading.
#define VL_TOUCH_SAMPLES 5
// Largest spread of the three middle samples of a position channel for a
// reading to count: a wider one means the pen moved or lifted during the
// conversions.
#define VL_TOUCH_MAX_SPREAD 48
// Default touch resistance threshold, in the units of VL_TouchResistance
// (4096 is the X plate's own resistance): a reading at or above it is not
// a press. A finger or stylus pressing gives well under the plate's
// resistance; plates that do not touch give no current, 0xFFFF.
#define VL_TOUCH_THRESHOLD 4000

// One reading: every channel's conversions, 12 bits each (higher bits are
// ignored), in the order the controller gave them.
typedef struct {
    UINT16 X[VL_TOUCH_SAMPLES];
    UINT16 Y[VL_TOUCH_SAMPLES];
    UINT16 Z1[VL_TOUCH_SAMPLES];
    UINT16 Z2[VL_TOUCH_SAMPLES];
} VL_TOUCHREADING;

// What the port keeps between polls: 7 bytes.
typedef struct {
    UINT16 X, Y;      // filtered raw position of the last good pressed reading
    UINT16 Threshold; // touch resistance below which a reading is a press
    BOOL Down;
} VL_TOUCHSTATE;

// Control bytes of the controller's conversions: start bit, channel
// (A2..A0), 12-bit mode, differential reference, and power-down bits 01
// (converter on, pen interrupt off) except for the last conversion of a
// reading, whose 00 turns the pen interrupt back on.
#define VL_TOUCH_CMD_X 0xD1   // channel 101
#define VL_TOUCH_CMD_Y 0x91   // channel 001
#define VL_TOUCH_CMD_Z1 0xB1  // channel 011
#define VL_TOUCH_CMD_Z2 0xC1  // channel 100
#define VL_TOUCH_CMD_LAST_MASK 0xFC

VL_BEGIN_DECLS

// ---- hook a port using VL_TouchConvert defines ----
// Sends one byte to the controller (its chip select low) and returns the
// byte that came back.
UINT8 VL_TouchSpiExchange(UINT8 Byte);

// One reading: VL_TOUCH_SAMPLES rounds of X, Y, Z1, Z2, one conversion per
// 16 clocks (each control byte goes out with the low byte of the last
// result). The caller selects the controller and slows the bus first.
void VL_TouchConvert(VL_TOUCHREADING *Reading);

// Pen up, position 0, 0, the given threshold (VL_TOUCH_THRESHOLD normally).
void VL_TouchInit(VL_TOUCHSTATE *State, UINT16 Threshold);

// The robust value of one channel: the mean (rounded down) of the middle
// three of its VL_TOUCH_SAMPLES conversions; *pSpread gets their spread
// when pSpread is not null.
UINT16 VL_TouchChannel(const UINT16 *Samples, UINT16 *pSpread);

// The touch resistance from a position conversion and the two pressure
// conversions, X * (Z2 - Z1) / Z1, saturated at 0xFFFF: smaller for a
// firmer press, 0xFFFF when Z1 is 0 or Z2 <= Z1 gives no press at all
// (no current through the plates).
UINT16 VL_TouchResistance(UINT16 X, UINT16 Z1, UINT16 Z2);

// One poll. PenIrq: the pen interrupt line says touched (the port inverts
// the active-low pin). Reading: the conversions made in this poll, or null
// when the port did not read the controller (pen up and no interrupt).
// The pen goes down when the interrupt and a steady reading under the
// threshold agree, and up only when the interrupt and the pressure agree
// on no touch; while they disagree the state stays, so a short spurious
// pulse or a single weak reading changes nothing. While down, a steady
// pressed reading moves the position. The port reads the controller
// whenever the interrupt says touched or the pen is down. Returns
// State->Down.
BOOL VL_TouchPoll(VL_TOUCHSTATE *State, BOOL PenIrq, const VL_TOUCHREADING *Reading);

VL_END_DECLS

#endif  // VL_TOUCH_H

// VL_AVRTOUCH.h - what the AVR port's touch source offers a calibration
// program besides the pointer functions of the input seam: the raw pen,
// and the calibration kept in EEPROM (VL_TCAL.h's record). Internal to the
// porting layer and the calibration program.
#ifndef VL_AVRTOUCH_H
#define VL_AVRTOUCH_H

#include "VL_TCAL.h"
#include "VL_TOUCH.h"
#include "VL_TYPES.h"

// Where the record sits in EEPROM (VL_TCAL_RECORD_BYTES from here).
#ifndef VL_AVR_TOUCH_EEPROM
#define VL_AVR_TOUCH_EEPROM 0
#endif

// How long the pen is held at reset to ask for the calibration, in wake-ups
// of the millisecond tick.
#ifndef VL_AVR_TOUCH_HOLD_TICKS
#define VL_AVR_TOUCH_HOLD_TICKS 50
#endif

VL_BEGIN_DECLS

// The pen as the source last decoded it. Exposed so that a simulator can
// tell that the firmware has seen a change of the pen.
extern VL_TOUCHSTATE VL_AvrTouchState;

// For the key sources' sleep: polls the pen and tells whether it has a
// change to report (pen down or up, or a new pixel while down) since the
// pointer was last sampled. Key sources refer to it weakly: a firmware
// without the touch panel has none.
BOOL VL_AvrTouchChanged(void);

// TRUE when the EEPROM held a good record at the last reset (or one was
// stored since): without one the pointer maps the raw range straight onto
// the screen, which is only roughly right.
BOOL VL_AvrTouchCalibrated(void);

// One poll of the pen without the map: TRUE while it is down, with the
// filtered raw position (12 bits) in *pRawX, *pRawY.
BOOL VL_AvrTouchRaw(UINT16 *pRawX, UINT16 *pRawY);

// Stores three points as the calibration (EEPROM and the map in use).
// FALSE, storing nothing, for points that cannot calibrate.
BOOL VL_AvrTouchStore(const VL_TCALPOINT *Points);

// Whether the calibration program is to run before main: the EEPROM
// holds no good record, or the pen is held down at reset (the pen
// interrupt low at VL_AVR_TOUCH_HOLD_TICKS wake-ups in a row, each the
// millisecond tick or an interrupt before it: longer than any spurious
// pulse). Resets the pointer source first; reads only the pen's pin (the
// display's bus is not up yet).
BOOL VL_AvrTouchWanted(void);

VL_END_DECLS

#endif  // VL_AVRTOUCH_H

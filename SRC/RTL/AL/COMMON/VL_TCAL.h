// VL_TCAL.h - the touch panel's calibration: three raw readings taken at
// three known pixels give an affine map from raw to screen (it covers a
// panel mounted rotated, mirrored, offset or skewed), computed in 32-bit
// integers on the whole 12 bits of the readings, and the record that keeps
// the three pairs in EEPROM with a CRC. The EEPROM access is the port's.
// No heap; the same results where int is 16 bits. Internal to the porting
// layer.
#ifndef VL_TCAL_H
#define VL_TCAL_H

#include "VL_TYPES.h"

// Largest screen coordinate a calibration point may have.
#define VL_TCAL_SCREEN_MAX 511
// Smallest twice-area of the three raw points (in raw units, 12 bits) and
// of the three screen points (in pixels): smaller triangles are refused as
// too close to a line, where the map would magnify noise.
#define VL_TCAL_MIN_RAW_AREA 262144L
#define VL_TCAL_MIN_SCREEN_AREA 4096L
// The map's coefficients are pixels per raw unit in 16.16 fixed point, each
// below 4 (this limit): a reading's product then stays in 32 bits, and the
// rounding of a coefficient moves no reading by more than a sixteenth of a
// pixel. A set that needs more (a panel with under a quarter of a raw unit
// a pixel) is refused.
#define VL_TCAL_COEFF_LIMIT 262144L

// One calibration point: the raw reading (12 bits) and the pixel pressed.
typedef struct {
    UINT16 RawX, RawY;
    INT16 ScreenX, ScreenY;
} VL_TCALPOINT;

// The map: screen = S2 + (M * (raw - R2)) / 65536, per axis, rounded to
// the nearest pixel (halves up). 24 bytes.
typedef struct {
    INT32 Ax, Bx, Ay, By;  // 16.16 fixed point, each within +-VL_TCAL_COEFF_LIMIT
    INT16 Rx2, Ry2;        // the third point's raw reading
    INT16 Sx2, Sy2;        // and its pixel
} VL_TCALMAP;

// The EEPROM record: 'V', 'T', version 1, the three points as four 16-bit
// little-endian values each (raw x, raw y, screen x, screen y), then the
// CRC-16/CCITT of those 27 bytes, high byte first.
#define VL_TCAL_RECORD_BYTES 29

VL_BEGIN_DECLS

// Computes the map from three points. FALSE (Map untouched) for a set that
// cannot calibrate: a raw value above 4095, a pixel outside
// 0..VL_TCAL_SCREEN_MAX, either triangle too close to a line, or a
// coefficient at VL_TCAL_COEFF_LIMIT or beyond.
BOOL VL_TouchCalCompute(const VL_TCALPOINT *Points, VL_TCALMAP *Map);

// The pixel of a raw reading (12 bits; higher bits ignored). Results may
// lie a little off the screen near its edges (the caller clamps if it
// needs); far off, each coordinate stops at -16384 and 16383.
void VL_TouchCalApply(const VL_TCALMAP *Map, UINT16 RawX, UINT16 RawY, INT16 *pX, INT16 *pY);

// Writes the record of three points into Record (VL_TCAL_RECORD_BYTES).
void VL_TouchCalPack(const VL_TCALPOINT *Points, UINT8 *Record);

// Reads a record back: TRUE, with the points and their map, only when the
// mark, version and CRC are right and the points calibrate (an erased or
// damaged EEPROM gives FALSE).
BOOL VL_TouchCalUnpack(const UINT8 *Record, VL_TCALPOINT *Points, VL_TCALMAP *Map);

VL_END_DECLS

#endif  // VL_TCAL_H

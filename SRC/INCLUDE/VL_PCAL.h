/** @file VL_PCAL.h
 * PCAL, Pointer CALibration: what a calibration program needs of the
 * pointing device besides the messages, the reading behind a pointer
 * sample and a way to map (and keep) three measured points. A touch panel's
 * port reads its controller; where the pointer reports pixels itself the
 * pixel is the reading and there is nothing to calibrate (the calibration
 * program brings those definitions, weak, for every port without a touch
 * panel). */
#ifndef VL_PCAL_H
#define VL_PCAL_H

#include "VL_TYPES.h"

/** @defgroup vl_pcal Pointer calibration (PCAL)
 * The port's side of a touch calibration program.
 * @ingroup vl_port
 * @{ */

VL_BEGIN_DECLS

/** The device's reading behind the pointer message at pixel (x, y) just taken: a touch panel's
 * filtered controller reading (12 bits each), or x and y themselves (negative ones as 0) where the
 * pointer is already in pixels. FALSE when no pen is down. */
BOOL VL_GetPointerReading(INT16 x, INT16 y, UINT16 *pReadingX, UINT16 *pReadingY);

/** Maps the pointer from now on by three points, Readings[2 * i], Readings[2 * i + 1] measured at
 * pixel Pixels[2 * i], Pixels[2 * i + 1] (i = 0, 1, 2); with Keep also stores them, to be the map
 * after every reset. FALSE, changing nothing, for points that cannot calibrate (too close to a
 * line). With nothing to calibrate: TRUE, changing nothing. */
BOOL VL_SetPointerCalibration(const UINT16 *Readings, const INT16 *Pixels, BOOL Keep);

/** The calibration program (samples/touchcal): crosshairs at three points, then a check and OK
 * (keeps the calibration) or Again; on a crosshair Backspace goes back a step and Esc leaves,
 * keeping nothing. Opens and ends the graphics itself. A touch panel's port runs it before a
 * program's main when no calibration is kept, or when asked at reset. */
void VL_RunPointerCalibration(void);

/** @} */

VL_END_DECLS

#endif /* VL_PCAL_H */

/* pixel.cpp - the pointer calibration of a port whose pointer already
 * reports pixels (VL_PCAL.h): the pixel is the reading and there is no map
 * to change. Weak, so that a touch panel's port, which defines both, takes
 * their place; every other port runs the program with these. */
#include "VL_PCAL.h"

extern "C" {

__attribute__((weak)) BOOL VL_GetPointerReading(INT16 x, INT16 y, UINT16 *pReadingX, UINT16 *pReadingY) {
    *pReadingX = (UINT16)(x < 0 ? 0 : x);
    *pReadingY = (UINT16)(y < 0 ? 0 : y);
    return TRUE;
}

__attribute__((weak)) BOOL VL_SetPointerCalibration(const UINT16 *Readings, const INT16 *Pixels, BOOL Keep) {
    (void)Readings;
    (void)Pixels;
    (void)Keep;
    return TRUE;
}

}  /* extern "C" */

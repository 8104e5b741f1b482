// VL_PCALPIX.cpp - pointer calibration where the pointer already reports
// pixels: the pixel is the reading and there is no map to change. Weak, so
// that a port's touch panel source defines its own in their place.
#include "VL_PCAL.h"

extern "C" {

__attribute__((weak)) BOOL VL_GetPointerReading(INT16 x, INT16 y, UINT16 *pReadingX, UINT16 *pReadingY) {
    *pReadingX = static_cast<UINT16>(x < 0 ? 0 : x);
    *pReadingY = static_cast<UINT16>(y < 0 ? 0 : y);
    return TRUE;
}

__attribute__((weak)) BOOL VL_SetPointerCalibration(const UINT16 *Readings, const INT16 *Pixels, BOOL Keep) {
    (void)Readings;
    (void)Pixels;
    (void)Keep;
    return TRUE;
}

}  // extern "C"

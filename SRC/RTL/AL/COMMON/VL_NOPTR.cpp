// VL_NOPTR.cpp - the pointer source of a board without a pointing device:
// the driver's reset finds none, so the shared layer reports no pointer and
// takes no sample.
#include "VL_INSRC.h"

extern "C" {

BOOL VL_PointerSourceReset(void) { return FALSE; }

void VL_PointerSourceSample(INT16 *px, INT16 *py, UINT8 *pButtons, BOOL Take) {
    (void)Take;
    *px = 0;
    *py = 0;
    *pButtons = 0;
}

void VL_PointerSourceCursor(BOOL Show) { (void)Show; }

}  // extern "C"

// VL_AVRCALFIRST.cpp - joins every program of a touch panel firmware but
// the calibration program itself: before main, the calibration runs when
// the touch source asks for it (VL_AvrTouchWanted in VL_AVRTOUCH.h: no good
// record in EEPROM, or the pen held at reset).
#include "VL_PCAL.h"

extern "C" {

BOOL VL_AvrTouchWanted(void);

void VL_AvrBeforeMain(void) {
    if (VL_AvrTouchWanted()) VL_RunPointerCalibration();
}

}  // extern "C"

/* touchcal's main: the calibration program alone (touchcal.cpp), as a
 * person asks for it; a touch panel's port also runs it before other
 * programs. */
#include "VL_PCAL.h"

int main(void) {
    VL_RunPointerCalibration();
    return 0;
}

// avr_devices.cpp - a program that uses every entry of the AVR port's
// touch and keypad sources, so that the build check links them whole.
#include "VL_AVRTOUCH.h"
#include "VL_INSRC.h"

extern "C" void VL_AvrKeypadInit(void);

int main(void) {
    VL_AvrKeypadInit();
    INT16 x, y;
    UINT8 b;
    UINT16 rx, ry;
    VL_TCALPOINT p[3] = {{3500, 600, 32, 24}, {2100, 3400, 288, 120}, {700, 2000, 160, 216}};
    for (;;) {
        if (VL_PointerSourceReset()) VL_PointerSourceSample(&x, &y, &b, TRUE);
        if (VL_KeySourceWaiting(FALSE)) x = static_cast<INT16>(VL_KeySourceRead());
        if (!VL_AvrTouchCalibrated() && VL_AvrTouchRaw(&rx, &ry)) VL_AvrTouchStore(p);
    }
}

// devices.cpp - the footprint's device input fixtures: a program calling
// the entries of one AVR input source (VL_FOOTPRINT_TOUCH or
// VL_FOOTPRINT_KEYPAD), or neither (the baseline the others are measured
// against), so the difference is what that source adds to a firmware.
#include "VL_INSRC.h"

extern "C" void VL_AvrKeypadInit(void);

int main(void) {
    volatile INT16 sink;
#if defined(VL_FOOTPRINT_TOUCH)
    INT16 x, y;
    UINT8 b;
    if (VL_PointerSourceReset()) VL_PointerSourceSample(&x, &y, &b, TRUE);
    sink = static_cast<INT16>(x + y + b);
#elif defined(VL_FOOTPRINT_KEYPAD)
    VL_AvrKeypadInit();
    if (VL_KeySourceWaiting(FALSE)) sink = static_cast<INT16>(VL_KeySourceRead());
#else
    sink = 0;
#endif
    (void)sink;
    for (;;) {
    }
}

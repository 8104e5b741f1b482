// devices.cpp - the footprint's device input fixtures: a program calling
// the entries of one AVR input source (VL_FOOTPRINT_TOUCH,
// VL_FOOTPRINT_KEYPAD or VL_FOOTPRINT_PS2), or none (the baseline the others are measured
// against), so the difference is what that source adds to a firmware.
#include "VL_INSRC.h"

extern "C" void VL_AvrKeypadInit(void);
extern "C" BOOL VL_AvrPs2Init(void);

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
#elif defined(VL_FOOTPRINT_PS2)
    (void)VL_AvrPs2Init();
    if (VL_KeySourceWaiting(FALSE)) sink = static_cast<INT16>(VL_KeySourceRead());
#else
    sink = 0;
#endif
    (void)sink;
    for (;;) {
    }
}

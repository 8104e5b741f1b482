// fbtest.cpp - a board test firmware that draws runs of every parity and
// length, single pixels and clipped shapes, then ends: its screen is compared
// with the PC port drawing the same calls.
#include "VL.h"

int main(void) {
    VL_InitGraph(VL_CC_Cyan);
    for (INT16 i = 0; i < 64; ++i) {
        // start and length both walk through odd and even values
        VL_DrawHorizontalLine(static_cast<INT16>(i), static_cast<INT16>(i), static_cast<INT16>(i + 1),
                              static_cast<VL_COLOR>(i));
        VL_DrawHorizontalLine(static_cast<INT16>(300 - i), static_cast<INT16>(100 + i), static_cast<INT16>(2 * i),
                              static_cast<VL_COLOR>(i + 3));
        VL_DrawPixel(static_cast<INT16>(200 + i), static_cast<INT16>(10), static_cast<VL_COLOR>(i));
    }
    VL_DrawHorizontalLine(-5000, 200, 32767, VL_CC_Red);
    VL_RECT clip = {101, 151, 61, 41};
    VL_SelectRegion(&clip, NULL);
    VL_FillRectangle(90, 140, 100, 100, VL_CC_Yellow);
    VL_DrawLine(80, 130, 200, 210, VL_CC_Blue);
    VL_DeleteRegion();
    VL_DrawRectangle(0, 0, 320, 240, VL_CC_White);
    VL_EndGraph();
    return 0;
}

// fbtest.cpp - the boards' shared drawing test: draws runs of every parity and
// length, single pixels, clipped shapes and glyph bitmaps at even, odd,
// clipped and last-bytes positions, then ends: its screen is compared with
// the PC port drawing the same calls.
#include "VL.h"
#include "VL_GIAL.h"
#include "VL_MTAL.h"

namespace {

// A 16x16 and a 6x12 bitmap with ink in every column and row.
const VL_FONTBUFBYTE kWide[32] = {0xFF, 0xFF, 0x80, 0x01, 0xBF, 0xFD, 0xA0, 0x05, 0xAF, 0xF5, 0xA8, 0x15,
                                  0xAB, 0xD5, 0xAA, 0x55, 0xAA, 0x55, 0xAB, 0xD5, 0xA8, 0x15, 0xAF, 0xF5,
                                  0xA0, 0x05, 0xBF, 0xFD, 0x80, 0x01, 0xFF, 0xFF};
const VL_FONTBUFBYTE kNarrow[12] = {0x78, 0x84, 0xB4, 0xAC, 0x84, 0xFC, 0x48, 0x30, 0xCC, 0x84, 0xFC, 0x00};

void Glyphs(void) {
    static const INT16 kAt[][2] = {{10, 120}, {27, 120}, {-7, 140}, {313, 140}, {304, 224}, {305, 224},
                                   {314, 228}, {150, -5}, {151, 235}};
    VL_Lock();
    for (const auto &at : kAt) {
        VL_PutGlyph(at[0], at[1], kWide, sizeof kWide, 16, 16, VL_CC_Magenta);
        VL_PutGlyph(static_cast<INT16>(at[0] + 3), static_cast<INT16>(at[1] + 2), kNarrow, sizeof kNarrow, 6, 12,
                    VL_CC_Black);
    }
    VL_Unlock();
}

}  // namespace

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
    Glyphs();
    VL_SelectRegion(&clip, NULL);
    static const INT16 kClipped[][2] = {{95, 160}, {155, 149}, {120, 185}, {130, 170}};
    VL_Lock();
    for (const auto &at : kClipped) VL_PutGlyph(at[0], at[1], kWide, sizeof kWide, 16, 16, VL_CC_Green);
    VL_Unlock();
    VL_DeleteRegion();
    VL_EndGraph();
    return 0;
}

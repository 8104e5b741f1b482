// VL_GIALFAST.cpp - the AVR port's own fast paths of the display layer: a
// vertical line, a filled rectangle and each run of set bits in a glyph row
// become one window and one run on the SPI bus, instead of a 1x1 window per
// pixel. Same pixels as the plain operations: the clip rectangle (inclusive)
// and the screen bounds are applied the same way.
#include "VL_GIAL.h"

#include "VL_AVRPORT.h"
#include "VL_AVRSPI.h"
#include "VL_CLIPRUN.h"

namespace {

constexpr INT16 kWidth = 320;
constexpr INT16 kHeight = 240;

UINT16 Colour(VL_COLOR c) { return VL_AvrRgb565(c); }

}  // namespace

extern "C" {

void VL_PutVerticalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color) {
    INT16 first;
    INT16 last;
    if (!VL_ClipColumn(x, y, Len, kWidth, kHeight, &first, &last)) return;
    VL_AvrSpiWindow(x, first, x, last);
    VL_AvrSpiRun(static_cast<UINT16>(last - first + 1), Colour(Color));
}

void VL_PutFilledRectangle(VL_XCOORD x, VL_YCOORD y, INT16 Width, INT16 Height, VL_COLOR Color) {
    if (Width <= 0 || Height <= 0) return;
    INT32 top = y;
    INT32 bottom = static_cast<INT32>(y) + Height - 1;
    if (bottom > 32767) bottom = 32767;
    if (!VL_ClipSpan(&top, &bottom, VL_ClipRegionY1, VL_ClipRegionY2, kHeight - 1)) return;
    INT32 left = x;
    INT32 right = static_cast<INT32>(x) + Width - 1;
    if (!VL_ClipSpan(&left, &right, VL_ClipRegionX1, VL_ClipRegionX2, kWidth - 1)) return;
    VL_AvrSpiWindow(static_cast<INT16>(left), static_cast<INT16>(top), static_cast<INT16>(right),
                    static_cast<INT16>(bottom));
    UINT32 n = static_cast<UINT32>(right - left + 1) * static_cast<UINT32>(bottom - top + 1);
    const UINT16 c = Colour(Color);
    while (n > 0) {
        const UINT16 part = n > 0xFFFFUL ? 0xFFFFU : static_cast<UINT16>(n);
        VL_AvrSpiRun(part, c);
        n -= part;
    }
}

// Each run of set bits in a row is one clipped horizontal line. A glyph
// whose cell wraps past 32767 goes to the per-pixel definition, which wraps
// coordinate by coordinate.
void VL_PutGlyph(VL_XCOORD x, VL_YCOORD y, const VL_FONTBUFBYTE *Bits, VL_FONTBUFSIZE Size, INT16 Width,
                 INT16 Height, VL_COLOR Color) {
    if (Width <= 0 || Height <= 0) return;
    if (static_cast<INT32>(x) + Width - 1 > 32767 || static_cast<INT32>(y) + Height - 1 > 32767) {
        VL_PutGlyphByPixels(x, y, Bits, Size, Width, Height, Color);
        return;
    }
    UINT8 b = 0;
    for (INT16 r = 0; r < Height; ++r) {
        if (b >= Size) return;
        const VL_YCOORD yr = static_cast<VL_YCOORD>(y + r);
        const bool rowVisible = yr >= VL_ClipRegionY1 && yr <= VL_ClipRegionY2 && yr >= 0 && yr < kHeight;
        UINT8 mask = 0x80;
        INT16 runStart = -1;
        for (INT16 c = 0; c < Width; ++c) {
            if (mask == 0) {
                mask = 0x80;
                ++b;
                if (b >= Size) {
                    // The bytes ran out inside the row: what was set so far
                    // is drawn, as pixel by pixel would have done.
                    if (runStart >= 0 && rowVisible) {
                        VL_PutHorizontalLine(static_cast<VL_XCOORD>(x + runStart), yr,
                                             static_cast<INT16>(c - runStart), Color);
                    }
                    return;
                }
            }
            const bool set = (Bits[b] & mask) != 0;
            if (set && runStart < 0) runStart = c;
            if (!set && runStart >= 0) {
                if (rowVisible) {
                    VL_PutHorizontalLine(static_cast<VL_XCOORD>(x + runStart), yr,
                                         static_cast<INT16>(c - runStart), Color);
                }
                runStart = -1;
            }
            mask = static_cast<UINT8>(mask >> 1);
        }
        if (runStart >= 0 && rowVisible) {
            VL_PutHorizontalLine(static_cast<VL_XCOORD>(x + runStart), yr, static_cast<INT16>(Width - runStart),
                                 Color);
        }
        ++b;
    }
}

}  // extern "C"

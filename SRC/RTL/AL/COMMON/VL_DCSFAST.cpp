// VL_DCSFAST.cpp - the fast paths of the display layer over a DCS
// controller (VL_DCSGIAL.h): a vertical line, a filled rectangle and each
// rectangle of a glyph's ink become one window and one run on the display's
// bus, instead of a 1x1 window per pixel. Same pixels as the plain
// operations: the clip rectangle (inclusive) and the screen bounds are
// applied the same way.
#include "VL_DCSGIAL.h"

#include "VL_CLIPSCREEN.h"
#include "VL_DCS.h"
#include "VL_GLYPHRUN.h"

namespace {

constexpr INT16 kWidth = VL_DCS_SCREEN_WIDTH;
constexpr INT16 kHeight = VL_DCS_SCREEN_HEIGHT;
// The largest glyph cell the fast path takes: a 16-bit mask per row.
constexpr INT16 kGlyphMax = 16;

}  // namespace

extern "C" {

void VL_PutVerticalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color) {
    if (Len > 0) VL_DcsClippedFill(x, y, 1, Len, Color);
}

void VL_PutFilledRectangle(VL_XCOORD x, VL_YCOORD y, INT16 Width, INT16 Height, VL_COLOR Color) {
    if (Width > 0 && Height > 0) VL_DcsClippedFill(x, y, Width, Height, Color);
}

// A glyph of up to 16 x 16 pixels is clipped once, as a mask of columns and
// a range of rows; its ink then goes out as rectangles (VL_GLYPHRUN.h), each
// one window and one run, and the controller's window cache leaves out the
// page or column range whenever it is the one last sent. Larger glyphs and
// cells that wrap past 32767 go to the per-pixel definition, which wraps
// coordinate by coordinate.
void VL_PutGlyph(VL_XCOORD x, VL_YCOORD y, const VL_FONTBUFBYTE *Bits, VL_FONTBUFSIZE Size, INT16 Width,
                 INT16 Height, VL_COLOR Color) {
    if (Width <= 0 || Height <= 0) return;
    if (Width > kGlyphMax || Height > kGlyphMax || x > static_cast<INT16>(32767 - (Width - 1)) ||
        y > static_cast<INT16>(32767 - (Height - 1))) {
        VL_PutGlyphByPixels(x, y, Bits, Size, Width, Height, Color);
        return;
    }
    const INT16 left = VL_ClipLow(VL_ClipRegionX1);
    const INT16 right = VL_ClipHigh(VL_ClipRegionX2, static_cast<INT16>(kWidth - 1));
    const INT16 top = VL_ClipLow(VL_ClipRegionY1);
    const INT16 bottom = VL_ClipHigh(VL_ClipRegionY2, static_cast<INT16>(kHeight - 1));
    const INT16 xEnd = static_cast<INT16>(x + Width - 1);
    const INT16 yEnd = static_cast<INT16>(y + Height - 1);
    if (x > right || xEnd < left || y > bottom || yEnd < top) return;
    // The columns that may be drawn, column 0 in the top bit (a shift by
    // 16 is no shift in 16-bit arithmetic, hence the full width's case).
    UINT16 columns = Width == kGlyphMax ? 0xFFFFu : static_cast<UINT16>(~(0xFFFFu >> Width));
    if (x < left) columns &= static_cast<UINT16>(0xFFFFu >> (left - x));
    if (xEnd > right) columns &= static_cast<UINT16>(~(0xFFFFu >> (right - x + 1)));
    const UINT8 first = static_cast<UINT8>(y < top ? top - y : 0);
    const UINT8 last = static_cast<UINT8>(yEnd > bottom ? bottom - y : Height - 1);
    // Rows of one or two bytes; drawing stops where the bytes run out, and
    // a row whose second byte is missing keeps its first eight pixels.
    const UINT8 perRow = Width > 8 ? 2 : 1;
    UINT16 rows[kGlyphMax];
    UINT16 *row = rows + first;
    for (UINT8 b = static_cast<UINT8>(first * perRow), r = first; r <= last && b < Size; ++r) {
        UINT16 v = static_cast<UINT16>(Bits[b++] << 8);
        if (perRow == 2) {
            if (b < Size) v |= Bits[b];
            ++b;
        }
        *row++ = static_cast<UINT16>(v & columns);
    }
    const UINT8 count = static_cast<UINT8>(row - rows);
    const VL_DCSPIXEL colour = VL_DcsColour(Color);
    // Each window's page range reaches the glyph's last row, not the
    // rectangle's: the rectangle's pixels alone are sent, so the window is
    // the same on the screen, and the next rectangles that start on the
    // same row find the page range already set (VL_DcsWindow's cache).
    struct Window {
        INT16 x, y, yLast;
        VL_DCSPIXEL colour;
        void operator()(UINT8 c1, UINT8 c2, UINT8 r1, UINT8 r2) const {
            VL_DcsWindow(static_cast<INT16>(x + c1), static_cast<INT16>(y + r1), static_cast<INT16>(x + c2), yLast);
            VL_DcsBusRun(static_cast<UINT16>(static_cast<UINT8>(c2 - c1 + 1) * static_cast<UINT8>(r2 - r1 + 1)),
                         colour);
        }
    } emit = {x, y, static_cast<INT16>(y + count - 1), colour};
    VL_GlyphRects(rows, first, count, emit);
}

}  // extern "C"

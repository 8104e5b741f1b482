// VL_DCSFAST.cpp - the fast paths of the display layer over a DCS
// controller (VL_DCSGIAL.h): a vertical line, a filled rectangle and each
// rectangle of a glyph's ink become one window and one run on the display's
// bus, instead of a 1x1 window per pixel. Same pixels as the plain
// operations: the clip rectangle (inclusive) and the screen bounds are
// applied the same way.
#include "VL_DCSGIAL.h"

#include "VL_CLIPSCREEN.h"
#include "VL_DCS.h"
#include "VL_DCSBUS.h"
#include "VL_GLYPHRUN.h"

namespace {

constexpr INT16 kWidth = VL_DCS_SCREEN_WIDTH;
constexpr INT16 kHeight = VL_DCS_SCREEN_HEIGHT;
// The largest glyph cell the fast path takes: a 16-bit mask per row.
constexpr INT16 kGlyphMax = 16;

// A glyph cell that lies on a plain rectangle (VL_DcsPlain) may go out as
// one window with every pixel, ink or the plain colour: the screen is the
// same, and a wide cell's ink (a Hanzi's) is so many rectangles that their
// windows cost more than the background's bytes. A narrow cell's strokes
// stay fewer bytes as rectangles. Only on a bus with a two-colour loop.
#if defined(VL_DCS_BUS_HAS_MASK) && VL_DCS_PIXEL_BYTES == 2
inline void CellPixels(UINT16 *Rows, UINT8 RowCount, UINT8 Width, VL_DCSPIXEL Ink, VL_DCSPIXEL Paper) {
    VL_DcsBusMask(Rows, RowCount, Width, Ink, Paper);
}

// Draws the rows First..Count-1 of a glyph cell at x, y as one window of
// the columns set in Columns (the clip's, one run), with Ink where a bit
// of Rows is set and the plain colour elsewhere, if they lie on
// VL_DcsPlain; returns FALSE, having drawn nothing, if not. The rows are
// shifted in place to start at the top bit (only a cell cut by the clip's
// left edge needs it). Out of line, and from values the caller holds
// anyway: the rectangles' path keeps its registers.
__attribute__((noinline)) BOOL PlainCell(INT16 x, INT16 y, UINT16 Columns, UINT8 First, UINT8 Count, UINT16 *Rows,
                                         VL_DCSPIXEL Ink) {
    VL_DCSPLAIN &plain = VL_DcsPlain;
    const UINT8 column = VL_GlyphFirstColumn(Columns);
    const INT16 x1 = static_cast<INT16>(x + column);
    const INT16 x2 = static_cast<INT16>(x + VL_GlyphFirstColumn(static_cast<UINT16>(Columns & (0u - Columns))));
    const INT16 y1 = static_cast<INT16>(y + First);
    const INT16 y2 = static_cast<INT16>(y + Count - 1);
    if (Count <= First || x1 < plain.x1 || x2 > plain.x2 || y1 < plain.y1 || y2 > plain.y2) return FALSE;
    const UINT8 rows = static_cast<UINT8>(Count - First);
    UINT16 *row = Rows + First;
    if (column != 0) {
        for (UINT8 r = 0; r < rows; ++r) row[r] = static_cast<UINT16>(row[r] << column);
    }
    VL_DcsWindow(x1, y1, x2, y2);
    CellPixels(row, rows, static_cast<UINT8>(x2 - x1 + 1), Ink, VL_DcsColour(plain.Color));
    // What is right of the cell is still plain; text goes on that way.
    if (x2 < plain.x2) {
        plain.x1 = static_cast<INT16>(x2 + 1);
    } else {
        VL_DcsPlainForget();
    }
    return TRUE;
}
#else
inline BOOL PlainCell(INT16, INT16, UINT16, UINT8, UINT8, UINT16 *, VL_DCSPIXEL) { return FALSE; }
#endif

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
    // 16 is no shift in 16-bit arithmetic, hence the full width's case; a
    // shift by a variable count is a loop on an 8-bit CPU, hence the
    // common half width's).
    UINT16 columns = Width == kGlyphMax ? 0xFFFFu
                     : Width == 8       ? 0xFF00u
                                        : static_cast<UINT16>(~(0xFFFFu >> Width));
    if (x < left) columns &= static_cast<UINT16>(0xFFFFu >> (left - x));
    if (xEnd > right) columns &= static_cast<UINT16>(~(0xFFFFu >> (right - x + 1)));
    UINT8 first = static_cast<UINT8>(y < top ? top - y : 0);
    const UINT8 last = static_cast<UINT8>(yEnd > bottom ? bottom - y : Height - 1);
    // Rows of one or two bytes; drawing stops where the bytes run out, and
    // a row whose second byte is missing keeps its first eight pixels. The
    // row count is settled first, so the loops test nothing but it.
    UINT8 end = static_cast<UINT8>(last + 1);
    UINT16 rows[kGlyphMax];
    UINT16 *row = rows + first;
    const UINT8 inkHigh = static_cast<UINT8>(columns >> 8);
    if (Width <= 8) {
        if (end > Size) end = Size;
        const VL_FONTBUFBYTE *src = Bits + first;
        // Blank rows at the top (a narrow cell has several) are passed
        // over here, never stored or looked at again.
        while (first < end && static_cast<UINT8>(*src & inkHigh) == 0) {
            ++first;
            ++src;
        }
        row = rows + first;
        for (UINT8 r = first; r < end; ++r) *row++ = static_cast<UINT16>(static_cast<UINT8>(*src++ & inkHigh) << 8);
    } else {
        const UINT8 inkLow = static_cast<UINT8>(columns);
        UINT8 whole = static_cast<UINT8>(Size >> 1);
        if (whole > end) whole = end;
        const VL_FONTBUFBYTE *src = Bits + 2 * first;
        for (UINT8 r = first; r < whole; ++r) {
            const UINT8 high = static_cast<UINT8>(*src++ & inkHigh);
            *row++ = static_cast<UINT16>((high << 8) | static_cast<UINT8>(*src++ & inkLow));
        }
        // The last row's second byte is missing: its first eight pixels.
        if (whole < end && (Size & 1) != 0 && whole >= first) {
            *row++ = static_cast<UINT16>(static_cast<UINT8>(*src & inkHigh) << 8);
        }
    }
    // Blank rows at the bottom likewise: nothing of them is drawn, and a
    // whole cell on a plain rectangle may leave them as they are.
    while (row > rows + first && row[-1] == 0) --row;
    const UINT8 count = static_cast<UINT8>(row - rows);
    const VL_DCSPIXEL colour = VL_DcsColour(Color);
    if (Width > 8 && PlainCell(x, y, columns, first, count, rows, colour)) return;
    VL_DcsPlainForget();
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

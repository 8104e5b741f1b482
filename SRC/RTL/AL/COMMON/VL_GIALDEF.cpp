/* VL_GIALDEF.cpp - portable definitions of the display layer's optional fast
 * paths, built from VL_PutPixel and VL_PutHorizontalLine alone, under their
 * ...ByPixels names: ports with fast paths of their own hand odd cases over
 * and tests compare against them. A port's build defines VL_PLAIN_<NAME> for
 * each fast path the port leaves out, and this file then gives the
 * definition its public name as well (an alias where the compiler has them,
 * so it costs no code). All arithmetic is 16-bit so an 8-bit target needs no
 * 32-bit helpers. */
#include "VL_GIAL.h"

#include "VL_LINESTEP.h"
#include "VL_WRAP16.h"

extern "C" {

void VL_PutVerticalLineByPixels(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color) {
    VL_YCOORD yi = y;
    for (INT16 n = Len; n > 0; --n) {
        VL_PutPixel(x, yi, Color);
        /* Past 32767 the rows would wrap to negative ones, which no clip
         * rectangle holds: stop instead of overflowing. */
        if (yi == 32767) break;
        ++yi;
    }
}

void VL_PutFilledRectangleByRows(VL_XCOORD x, VL_YCOORD y, INT16 Width, INT16 Height, VL_COLOR Color) {
    if (Width <= 0) return;
    VL_YCOORD yi = y;
    for (INT16 n = Height; n > 0; --n) {
        VL_PutHorizontalLine(x, yi, Width, Color);
        if (yi == 32767) break; /* as above: wrapped rows are never drawn */
        ++yi;
    }
}

void VL_PutLineByPixels(VL_XCOORD x1, VL_YCOORD y1, VL_XCOORD x2, VL_YCOORD y2, VL_COLOR Color) {
    /* Extents up to 65535 are exact in unsigned 16-bit arithmetic. */
    const UINT16 dx = x2 > x1 ? (UINT16)((UINT16)x2 - (UINT16)x1) : (UINT16)((UINT16)x1 - (UINT16)x2);
    const UINT16 dy = y2 > y1 ? (UINT16)((UINT16)y2 - (UINT16)y1) : (UINT16)((UINT16)y1 - (UINT16)y2);
    const INT16 dm = x1 < x2 ? 1 : -1;
    const INT16 dn = y1 < y2 ? 1 : -1;
    const UINT16 i = dx > dy ? dx : dy;
    UINT16 u = 0;
    UINT16 v = 0;
    VL_XCOORD x = x1;
    VL_YCOORD y = y1;
    VL_PutPixel(x, y, Color);
    for (UINT16 Draw1 = 0; Draw1 < i; ++Draw1) {
        if (VL_LineStep(&u, dx, i)) x = VL_Add16(x, dm);
        if (VL_LineStep(&v, dy, i)) y = VL_Add16(y, dn);
        VL_PutPixel(x, y, Color);
    }
}

void VL_PutGlyphByPixels(VL_XCOORD x, VL_YCOORD y, const VL_FONTBUFBYTE *Bits, VL_FONTBUFSIZE Size, INT16 Width,
                         INT16 Height, VL_COLOR Color) {
    UINT8 b = 0;
    VL_YCOORD yr = y;
    for (INT16 r = 0; r < Height; ++r) {
        if (b >= Size) return;
        UINT8 Mask = 0x80;
        VL_XCOORD xc = x;
        for (INT16 c = 0; c < Width; ++c) {
            if (Mask == 0) {
                Mask = 0x80;
                ++b;
                if (b >= Size) return;
            }
            if (Bits[b] & Mask) VL_PutPixel(xc, yr, Color);
            Mask = (UINT8)(Mask >> 1);
            xc = VL_Add16(xc, 1);
        }
        ++b;
        yr = VL_Add16(yr, 1);
    }
}

#if defined(__GNUC__) && defined(__ELF__)
#define VL_PLAIN(decl, target, args) decl __attribute__((alias(#target)));
#else
#define VL_PLAIN(decl, target, args) \
    decl { target args; }
#endif

#if defined(VL_PLAIN_VERTICALLINE)
VL_PLAIN(void VL_PutVerticalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color), VL_PutVerticalLineByPixels,
         (x, y, Len, Color))
#endif
#if defined(VL_PLAIN_FILLEDRECTANGLE)
VL_PLAIN(void VL_PutFilledRectangle(VL_XCOORD x, VL_YCOORD y, INT16 Width, INT16 Height, VL_COLOR Color),
         VL_PutFilledRectangleByRows, (x, y, Width, Height, Color))
#endif
#if defined(VL_PLAIN_LINE)
VL_PLAIN(void VL_PutLine(VL_XCOORD x1, VL_YCOORD y1, VL_XCOORD x2, VL_YCOORD y2, VL_COLOR Color), VL_PutLineByPixels,
         (x1, y1, x2, y2, Color))
#endif
#if defined(VL_PLAIN_GLYPH)
VL_PLAIN(void VL_PutGlyph(VL_XCOORD x, VL_YCOORD y, const VL_FONTBUFBYTE *Bits, VL_FONTBUFSIZE Size, INT16 Width,
                          INT16 Height, VL_COLOR Color),
         VL_PutGlyphByPixels, (x, y, Bits, Size, Width, Height, Color))
#endif

}  /* extern "C" */

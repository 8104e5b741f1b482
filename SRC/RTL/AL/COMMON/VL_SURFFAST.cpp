// VL_SURFFAST.cpp - the fast paths over the shared in-memory surface
// (VL_SURFACE.h): each clips its shape once against the writable window and
// then writes the surface directly; shapes that do not fit whole are
// clipped per pixel or handed to the portable code, so the pixels are
// always those of the plain operations.
#include <stdint.h>
#include <string.h>

#include "VL_CLIPRUN.h"
#include "VL_CLIPSCREEN.h"
#include "VL_GIAL.h"
#include "VL_SURFACE.h"

namespace {

// The part of the surface a pixel may be written to: the clip rectangle
// within the surface (the clip test and the surface bounds in one).
struct Window {
    long x1, y1, x2, y2;
};

Window Writable() {
    VL_CLIPWINDOW c;
    (void)VL_ClipWindow(VL_SURFACE_WIDTH, VL_SURFACE_HEIGHT, &c);
    return Window{c.x1, c.y1, c.x2, c.y2};
}

bool Holds(const Window &w, long x1, long y1, long x2, long y2) {
    return x1 >= w.x1 && x2 <= w.x2 && y1 >= w.y1 && y2 <= w.y2;
}

// Byte j of entry b is FFh where bit (80h >> j) of b is set: one glyph
// byte as a mask over eight pixels (little-endian: the leftmost pixel is
// the lowest byte). 2 KB.
struct GlyphMasks {
    uint64_t m[256];
    constexpr GlyphMasks() : m() {
        for (int b = 0; b < 256; ++b) {
            uint64_t v = 0;
            for (int j = 0; j < 8; ++j) {
                if (b & (0x80 >> j)) v |= uint64_t{0xFF} << (8 * j);
            }
            m[b] = v;
        }
    }
};
constexpr GlyphMasks kGlyphMasks;

}  // namespace

extern "C" {

void VL_PutVerticalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color) {
    INT16 first;
    INT16 last;
    if (!VL_ClipColumn(x, y, Len, VL_SURFACE_WIDTH, VL_SURFACE_HEIGHT, &first, &last)) return;
    const uint8_t c = static_cast<uint8_t>(Color & 0x0F);
    uint8_t *p = &VL_Surface[first][x];
    long n = last - first + 1;
    // Four rows a turn: the loop's own count and branch would otherwise
    // cost as much as the stores.
    constexpr long W = VL_SURFACE_WIDTH;
    for (; n >= 4; n -= 4, p += 4 * W) {
        p[0] = c;
        p[W] = c;
        p[2 * W] = c;
        p[3 * W] = c;
    }
    for (; n > 0; --n, p += W) *p = c;
    VL_SurfaceDirty = 1;
}

void VL_PutFilledRectangle(VL_XCOORD x, VL_YCOORD y, INT16 Width, INT16 Height, VL_COLOR Color) {
    if (Width <= 0 || Height <= 0) return;
    const Window w = Writable();
    long x1 = x, y1 = y;
    long x2 = static_cast<long>(x) + Width - 1, y2 = static_cast<long>(y) + Height - 1;
    if (x1 < w.x1) x1 = w.x1;
    if (y1 < w.y1) y1 = w.y1;
    if (x2 > w.x2) x2 = w.x2;
    if (y2 > w.y2) y2 = w.y2;
    if (x1 > x2 || y1 > y2) return;
    const int c = Color & 0x0F;
    const size_t cols = static_cast<size_t>(x2 - x1 + 1);
    if (cols == static_cast<size_t>(VL_SURFACE_WIDTH)) {
        // Whole rows are contiguous: one fill for all of them.
        memset(&VL_Surface[y1][0], c, static_cast<size_t>(y2 - y1 + 1) * cols);
    } else {
        // The fill function read once, the row address stepped: the loop
        // is then the call and little else.
        void *(*const fill)(void *, int, size_t) = VL_SurfaceRowFill;
        uint8_t *p = &VL_Surface[y1][x1];
        for (long n = y2 - y1 + 1; n > 0; --n, p += VL_SURFACE_WIDTH) fill(p, c, cols);
    }
    VL_SurfaceDirty = 1;
}

namespace {

// The stepper's loop over a line that lies wholly in the writable window,
// on its own: inside VL_PutLine the compiler kept the colour and a step in
// memory, a load more per pixel. The accumulator is held less i, so the
// test "reached i" is the sign of the sum itself (no compare).
__attribute__((noinline)) void StepLine(uint8_t *p, long longStep, long shortStep, long i, long d, uint8_t c) {
    *p = c;
    long e = -i;
    for (long n = i; n > 0; --n) {
        p += longStep;
        e += d;
        if (e >= 0) {
            e -= i;
            p += shortStep;
        }
        *p = c;
    }
}

}  // namespace

// The stepper of VL_PutLineByPixels. The long axis moves every step (its
// accumulator gains i and loses i again), so only the short axis needs an
// accumulator; the pixels stay inside the end points' bounding box.
void VL_PutLine(VL_XCOORD x1, VL_YCOORD y1, VL_XCOORD x2, VL_YCOORD y2, VL_COLOR Color) {
    const long dx = x2 > x1 ? static_cast<long>(x2) - x1 : static_cast<long>(x1) - x2;
    const long dy = y2 > y1 ? static_cast<long>(y2) - y1 : static_cast<long>(y1) - y2;
    const long dm = x1 < x2 ? 1 : -1;
    const long dn = y1 < y2 ? 1 : -1;
    const Window w = Writable();
    const uint8_t c = static_cast<uint8_t>(Color & 0x0F);
    const bool xMajor = dx >= dy;
    const unsigned long i = static_cast<unsigned long>(xMajor ? dx : dy);
    const unsigned long d = static_cast<unsigned long>(xMajor ? dy : dx);
    if (Holds(w, x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, x1 < x2 ? x2 : x1, y1 < y2 ? y2 : y1)) {
        const long longStep = xMajor ? dm : dn * VL_SURFACE_WIDTH;
        const long shortStep = xMajor ? dn * VL_SURFACE_WIDTH : dm;
        StepLine(&VL_Surface[y1][x1], longStep, shortStep, static_cast<long>(i), static_cast<long>(d), c);
    } else {
        long x = x1, y = y1;
        const long longX = xMajor ? dm : 0, longY = xMajor ? 0 : dn;
        const long shortX = xMajor ? 0 : dm, shortY = xMajor ? dn : 0;
        if (Holds(w, x, y, x, y)) VL_Surface[y][x] = c;
        unsigned long e = 0;
        for (unsigned long n = i; n > 0; --n) {
            x += longX;
            y += longY;
            e += d;
            if (e >= i) {
                e -= i;
                x += shortX;
                y += shortY;
            }
            if (Holds(w, x, y, x, y)) VL_Surface[y][x] = c;
        }
    }
    VL_SurfaceDirty = 1;
}

// Eight pixels per glyph byte: the byte's mask from the table selects which
// of eight surface bytes take the colour (bytes outside the cell are written
// back unchanged). Cells that do not lie wholly in the writable window, or
// whose last 8-pixel group would reach past the surface's right edge, go
// the portable way, pixel by pixel.
namespace {

inline void PutEight(uint8_t *q, uint8_t bits, uint64_t colour) {
    if (bits == 0) return;
    uint64_t v;
    memcpy(&v, q, 8);
    const uint64_t m = kGlyphMasks.m[bits];
    v = (v & ~m) | (colour & m);
    memcpy(q, &v, 8);
}

}  // namespace

void VL_PutGlyph(VL_XCOORD x, VL_YCOORD y, const VL_FONTBUFBYTE *Bits, VL_FONTBUFSIZE Size, INT16 Width,
                 INT16 Height, VL_COLOR Color) {
    if (Width <= 0 || Height <= 0 || Size == 0) return;
    const Window w = Writable();
    const int perRow = (Width + 7) / 8;
    if (!Holds(w, x, y, static_cast<long>(x) + Width - 1, static_cast<long>(y) + Height - 1) ||
        x + 8 * perRow > VL_SURFACE_WIDTH) {
        VL_PutGlyphByPixels(x, y, Bits, Size, Width, Height, Color);
        return;
    }
    const uint64_t colour = (Color & 0x0F) * UINT64_C(0x0101010101010101);
    const int tail = Width % 8;  // pixels in a row's last byte, 0 for all 8
    const uint8_t last = tail ? static_cast<uint8_t>(0xFF00 >> tail) : 0xFF;
    // Whole rows the bytes cover, then what a last partial row has.
    int rows = Size / perRow;
    int extra = Size % perRow;
    if (rows >= Height) rows = Height, extra = 0;
    uint8_t *row = &VL_Surface[y][x];
    const uint8_t *b = Bits;
    if (perRow == 1) {
        // Two rows a turn: an ASCII glyph is sixteen one-byte rows.
        constexpr int W = VL_SURFACE_WIDTH;
        int r = 0;
        for (; r + 2 <= rows; r += 2, row += 2 * W, b += 2) {
            PutEight(row, b[0] & last, colour);
            PutEight(row + W, b[1] & last, colour);
        }
        if (r < rows) PutEight(row, *b++ & last, colour), row += W;
    } else if (perRow == 2) {
        for (int r = 0; r < rows; ++r, row += VL_SURFACE_WIDTH, b += 2) {
            PutEight(row, b[0], colour);
            PutEight(row + 8, b[1] & last, colour);
        }
    } else {
        for (int r = 0; r < rows; ++r, row += VL_SURFACE_WIDTH) {
            for (int j = 0; j < perRow - 1; ++j) PutEight(row + 8 * j, *b++, colour);
            PutEight(row + 8 * (perRow - 1), *b++ & last, colour);
        }
    }
    // A partial row never reaches the row's last byte (extra < perRow).
    for (int j = 0; j < extra; ++j) PutEight(row + 8 * j, *b++, colour);
    VL_SurfaceDirty = 1;
}

}  // extern "C"

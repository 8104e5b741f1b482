// VL_CLIPSCREEN.h - the clip rectangle against the screen, as every display
// port applies it: the clip globals may be set by hand beyond the screen, so
// each write is bounded by both. Internal to the porting layer; 16-bit
// arithmetic only, so an 8-bit target gets no 32-bit helpers.
#ifndef VL_CLIPSCREEN_H
#define VL_CLIPSCREEN_H

#include "VL_GIAL.h"

// The part of the screen a pixel may be written to, inclusive on all four
// edges; empty when x1 > x2 or y1 > y2.
typedef struct {
    INT16 x1, y1, x2, y2;
} VL_CLIPWINDOW;

// The lower edge of a clip range on a screen that starts at 0.
static inline INT16 VL_ClipLow(INT16 Lo) { return Lo > 0 ? Lo : (INT16)0; }

// The upper edge of a clip range on a screen whose last pixel is Max.
static inline INT16 VL_ClipHigh(INT16 Hi, INT16 Max) { return Hi < Max ? Hi : Max; }

// The clip rectangle within a screen of Width x Height pixels in *pWindow;
// FALSE when no pixel of the screen is left.
static inline BOOL VL_ClipWindow(INT16 Width, INT16 Height, VL_CLIPWINDOW *pWindow) {
    pWindow->x1 = VL_ClipLow(VL_ClipRegionX1);
    pWindow->x2 = VL_ClipHigh(VL_ClipRegionX2, (INT16)(Width - 1));
    pWindow->y1 = VL_ClipLow(VL_ClipRegionY1);
    pWindow->y2 = VL_ClipHigh(VL_ClipRegionY2, (INT16)(Height - 1));
    return pWindow->x1 <= pWindow->x2 && pWindow->y1 <= pWindow->y2 ? TRUE : FALSE;
}

// Whether VL_PutPixel writes (x, y): the clip test first, in the order
// x < X1, x > X2, y < Y1, y > Y2, then the screen of Width x Height. A
// macro, not a function: as an inline function the AVR's inliner weighs
// VL_PutPixel's callers differently and the firmware grows. Arguments are
// evaluated more than once.
#define VL_PIXEL_VISIBLE(x, y, Width, Height)                                              \
    (!((x) < VL_ClipRegionX1 || (x) > VL_ClipRegionX2 || (y) < VL_ClipRegionY1 ||         \
       (y) > VL_ClipRegionY2 || (x) < 0 || (y) < 0 || (x) >= (Width) || (y) >= (Height)))

// How many rows (or columns) of a screen of Size the background fill
// covers: min(Max + 1, Size), where a count <= 0 (Max < 0) means nothing at
// all: the caller tests it before drawing. Max >= Size is tested before
// Max + 1 is formed, so 32767 does not wrap. A macro for the same reason as
// VL_PIXEL_VISIBLE.
#define VL_FILL_COUNT(Max, Size) ((Max) >= (Size) ? (INT16)(Size) : (INT16)((Max) + 1))

#endif  // VL_CLIPSCREEN_H

// VL_DCSGIAL.cpp - the display layer over a DCS controller (VL_DCS.h) on
// the port's bus (its VL_DCSBUS.h): the 320x240 screen on the controller's
// glass. The controller holds the pixels; the MCU keeps no frame buffer.
// RAM: the controller's window cache (8 bytes) and, with whole glyph
// cells, the plain rectangle (VL_DcsPlain, 9 bytes).
#include "VL_DCSGIAL.h"

#include "VL_CLIPRUN.h"
#include "VL_CLIPSCREEN.h"
#include "VL_DCS.h"
#include "VL_GIALCOM.h"
#include "VL_MTAL.h"

namespace {

constexpr INT16 kWidth = VL_DCS_SCREEN_WIDTH;
constexpr INT16 kHeight = VL_DCS_SCREEN_HEIGHT;

// A fill whose rectangle then holds its colour alone. A line (a box's
// border, a separator) leaves the plain rectangle before it in place where
// it does not change it: text is drawn inside the border, not on it.
void PlainFill(INT16 x1, INT16 y1, INT16 x2, INT16 y2, VL_COLOR Color) {
    VL_DcsFill(x1, y1, x2, y2, Color);
#if defined(VL_DCS_BUS_HAS_MASK)
    VL_DCSPLAIN &p = VL_DcsPlain;
    if ((x1 == x2 || y1 == y2) && p.x1 <= p.x2 &&
        (Color == p.Color || x2 < p.x1 || x1 > p.x2 || y2 < p.y1 || y1 > p.y2)) {
        return;
    }
    VL_DcsPlainSet(x1, y1, x2, y2, Color);
#endif
}

}  // namespace

extern "C" {

#if defined(VL_DCS_BUS_HAS_MASK)
VL_DCSPLAIN VL_DcsPlain = {0, 0, -1, -1, 0};
#endif

// Resets the controller by its reset pin, sends the start-up sequence and
// clears the screen to colour 0, as a PC display shows black when its mode
// is set; when VL_InitGraph's background follows, only the border of a
// larger glass. Always succeeds: an SPI display cannot be asked whether it
// is there.
BOOL VL_InitGraphEnv(void) {
    VL_Lock();
    const BOOL background = VL_XCoordMax < 0 ? TRUE : FALSE;
    VL_DcsStart();
    VL_GialScreenReady(kWidth, kHeight);
    VL_DcsPlainForget();
    if (background) {
        VL_DcsClearBorder();
    } else {
        VL_DcsClearPanel();
        VL_DcsPlainSet(0, 0, static_cast<INT16>(kWidth - 1), static_cast<INT16>(kHeight - 1), 0);
    }
    VL_Unlock();
    return TRUE;
}

// Waits for the last byte to leave; the controller keeps showing the screen.
void VL_EndGraphEnv(void) {
    VL_Lock();
    VL_DcsFinish();
    VL_Unlock();
}

// The clip test is inclusive on all four edges and signed; the screen
// bounds are checked as well, so globals set by hand never reach outside.
void VL_PutPixel(VL_XCOORD x, VL_YCOORD y, VL_COLOR Color) {
    if (!VL_PIXEL_VISIBLE(x, y, kWidth, kHeight)) return;
    VL_DcsPlainForget();
    VL_DcsPixel(x, y, Color);
}

void VL_DcsClippedFill(VL_XCOORD x, VL_YCOORD y, INT16 Width, INT16 Height, VL_COLOR Color) {
    INT16 top;
    INT16 bottom;
    INT16 left;
    INT16 right;
    if (!VL_ClipSpan(y, Height, VL_ClipRegionY1, VL_ClipRegionY2, kHeight - 1, &top, &bottom)) return;
    if (!VL_ClipSpan(x, Width, VL_ClipRegionX1, VL_ClipRegionX2, kWidth - 1, &left, &right)) return;
    PlainFill(left, top, right, bottom, Color);
}

// Same effect as one clipped VL_PutPixel per pixel from x to x + Len - 1:
// clipped once, one window, one run.
void VL_PutHorizontalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color) {
    if (Len > 0) VL_DcsClippedFill(x, y, Len, 1, Color);
}

// Fills exactly 0..VL_XCoordMax x 0..VL_YCoordMax without any clip test.
void VL_FillBackground(VL_COLOR Color) {
    const INT16 cols = VL_FILL_COUNT(VL_XCoordMax, kWidth);
    const INT16 rows = VL_FILL_COUNT(VL_YCoordMax, kHeight);
    if (cols <= 0 || rows <= 0) return;
    PlainFill(0, 0, static_cast<INT16>(cols - 1), static_cast<INT16>(rows - 1), Color);
}

}  // extern "C"

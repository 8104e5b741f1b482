/* VL_GI.cpp - drawing primitives and the clip region.
 *
 * All drawing ends in the display layer's pixel operations, which test every
 * pixel against the clip rectangle; there is no geometric clipping here. */
#include "VL_GI.h"

#include "VL_CRAL.h"
#include "VL_MTAL.h"

static VL_COLOR VL_BackgroundColor = 0;

extern "C" {

BOOL VL_InitGraph(VL_COLOR BkgColor) {
    if (VL_InitGraphEnv() == TRUE) {
        VL_Lock();
        VL_FillBackground(BkgColor);
        VL_BackgroundColor = BkgColor;
        VL_Unlock();
        return TRUE;
    }
    VL_BackgroundColor = VL_CC_Black;
    return FALSE;
}

void VL_EndGraph(void) { VL_EndGraphEnv(); }

void VL_ClearGraph(VL_COLOR BkgColor) {
    VL_Lock();
    VL_FillBackground(BkgColor);
    VL_BackgroundColor = BkgColor;
    VL_Unlock();
}

VL_COLOR VL_GetBackgroundColor(void) { return VL_BackgroundColor; }

void VL_SelectRegion(VL_RECT *pRect, VL_RECT *pOldRect) {
    VL_Lock();
    if (pOldRect != NULL) {
        pOldRect->x = VL_ClipRegionX1;
        pOldRect->y = VL_ClipRegionY1;
        pOldRect->Width = (INT16)(VL_ClipRegionX2 - VL_ClipRegionX1 + 1);
        pOldRect->Height = (INT16)(VL_ClipRegionY2 - VL_ClipRegionY1 + 1);
    }
    if (pRect != NULL) {
        /* The four tests in 16-bit arithmetic, in this order; a rectangle
         * that sticks out of the screen is refused whole, not clamped. */
        const INT16 x = pRect->x;
        const INT16 y = pRect->y;
        const INT16 x2 = (INT16)(x + pRect->Width - 1);
        const INT16 y2 = (INT16)(y + pRect->Height - 1);
        if (x >= 0 && y >= 0 && x2 <= VL_XCoordMax && y2 <= VL_YCoordMax) {
            VL_ClipRegionX1 = x;
            VL_ClipRegionY1 = y;
            VL_ClipRegionX2 = x2;
            VL_ClipRegionY2 = y2;
        }
    }
    VL_Unlock();
}

void VL_DeleteRegion(void) {
    VL_Lock();
    VL_ClipRegionX1 = 0;
    VL_ClipRegionY1 = 0;
    VL_ClipRegionX2 = VL_XCoordMax;
    VL_ClipRegionY2 = VL_YCoordMax;
    VL_Unlock();
}

void VL_DrawPixel(VL_XCOORD x, VL_YCOORD y, VL_COLOR Color) {
    VL_Lock();
    VL_PutPixel(x, y, Color);
    VL_Unlock();
}

void VL_DrawHorizontalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color) {
    VL_Lock();
    VL_PutHorizontalLine(x, y, Len, Color);
    VL_Unlock();
}

void VL_DrawVerticalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color) {
    VL_Lock();
    const INT32 end = (INT32)y + Len;
    for (INT32 yi = y; yi < end; ++yi) {
        VL_PutPixel(x, (VL_YCOORD)yi, Color);
    }
    VL_Unlock();
}

/* A stepping line with two error accumulators and no rounding offset: the
 * long axis steps every time, the short axis only when its error reaches the
 * step count, so a line's pixels depend on its direction. */
void VL_DrawLine(VL_XCOORD x1, VL_YCOORD y1, VL_XCOORD x2, VL_YCOORD y2, VL_COLOR Color) {
    if (y1 == y2) {
        const INT32 dx = (INT32)x2 - x1;
        const INT32 len = (dx < 0 ? -dx : dx) + 1;
        /* Up to 65536 pixels: longer than one run can say, so successive
         * runs of at most 32767 pixels cover the same pixels. */
        INT32 xs = x1 < x2 ? x1 : x2;
        INT32 left = len;
        while (left > 0) {
            const INT32 part = left > 32767 ? 32767 : left;
            VL_DrawHorizontalLine((VL_XCOORD)xs, y1, (INT16)part, Color);
            xs += part;
            left -= part;
        }
        return;
    }
    if (x1 == x2) {
        const INT32 dy = (INT32)y2 - y1;
        const INT32 len = (dy < 0 ? -dy : dy) + 1;
        INT32 ys = y1 < y2 ? y1 : y2;
        INT32 left = len;
        while (left > 0) {
            const INT32 part = left > 32767 ? 32767 : left;
            VL_DrawVerticalLine(x1, (VL_YCOORD)ys, (INT16)part, Color);
            ys += part;
            left -= part;
        }
        return;
    }
    VL_Lock();
    const UINT16 dx = (UINT16)(x2 > x1 ? (INT32)x2 - x1 : (INT32)x1 - x2);
    const UINT16 dy = (UINT16)(y2 > y1 ? (INT32)y2 - y1 : (INT32)y1 - y2);
    const INT16 dm = x1 < x2 ? 1 : -1;
    const INT16 dn = y1 < y2 ? 1 : -1;
    const UINT16 i = dx > dy ? dx : dy;
    /* The accumulators stay below i, so their sums fit in 32 bits for any
     * 16-bit end points. */
    UINT32 u = 0;
    UINT32 v = 0;
    VL_XCOORD x = x1;
    VL_YCOORD y = y1;
    VL_PutPixel(x, y, Color);
    for (UINT16 Draw1 = 0; Draw1 < i; ++Draw1) {
        u += dx;
        if (u >= i) {
            u -= i;
            x = (VL_XCOORD)(x + dm);
        }
        v += dy;
        if (v >= i) {
            v -= i;
            y = (VL_YCOORD)(y + dn);
        }
        VL_PutPixel(x, y, Color);
    }
    VL_Unlock();
}

void VL_DrawRectangle(VL_XCOORD x, VL_YCOORD y, INT16 Width, INT16 Height, VL_COLOR Color) {
    VL_DrawHorizontalLine(x, y, Width, Color);
    VL_DrawHorizontalLine(x, (VL_YCOORD)(y + Height - 1), Width, Color);
    VL_DrawVerticalLine(x, y, Height, Color);
    VL_DrawVerticalLine((VL_XCOORD)(x + Width - 1), y, Height, Color);
}

void VL_FillRectangle(VL_XCOORD x, VL_YCOORD y, INT16 Width, INT16 Height, VL_COLOR Color) {
    VL_Lock();
    const INT32 end = (INT32)y + Height;
    for (INT32 yi = y; yi < end; ++yi) {
        VL_PutHorizontalLine(x, (VL_YCOORD)yi, Width, Color);
    }
    VL_Unlock();
}

}  /* extern "C" */

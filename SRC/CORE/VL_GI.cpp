/* VL_GI.cpp - drawing primitives and the clip region.
 *
 * All drawing ends in the display layer's pixel operations, which test every
 * pixel against the clip rectangle; there is no geometric clipping here. */
#include "VL_GI.h"

#include "VL_CRAL.h"
#include "VL_MTAL.h"
#include "VL_WRAP16.h"

static VL_COLOR VL_BackgroundColor = 0;

extern "C" {

BOOL VL_InitGraph(VL_COLOR BkgColor) {
    VL_XCoordMax = -1;  // the background follows (VL_InitGraphEnv)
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
        pOldRect->Width = VL_Add16(VL_Sub16(VL_ClipRegionX2, VL_ClipRegionX1), 1);
        pOldRect->Height = VL_Add16(VL_Sub16(VL_ClipRegionY2, VL_ClipRegionY1), 1);
    }
    if (pRect != NULL) {
        /* The four tests in 16-bit arithmetic, in this order; a rectangle
         * that sticks out of the screen is refused whole, not clamped. */
        const INT16 x = pRect->x;
        const INT16 y = pRect->y;
        const INT16 x2 = VL_Last16(x, pRect->Width);
        const INT16 y2 = VL_Last16(y, pRect->Height);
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
    VL_PutVerticalLine(x, y, Len, Color);
    VL_Unlock();
}

/* Lengths up to 65536 pixels: longer than one run can say, so axis-parallel
 * lines go out as successive runs of at most 32767 pixels. Returns the first
 * coordinate and the pixel count of the span from a to b. */
static UINT16 SpanOf(INT16 a, INT16 b, INT16 *pFirst) {
    *pFirst = a < b ? a : b;
    return a < b ? (UINT16)((UINT16)b - (UINT16)a) : (UINT16)((UINT16)a - (UINT16)b);
}

void VL_DrawLine(VL_XCOORD x1, VL_YCOORD y1, VL_XCOORD x2, VL_YCOORD y2, VL_COLOR Color) {
    if (y1 == y2 || x1 == x2) {
        const BOOL Horizontal = y1 == y2 ? TRUE : FALSE;
        INT16 First;
        /* The pixel count less one: up to 65535, exact in 16 bits. */
        UINT16 Rest = Horizontal ? SpanOf(x1, x2, &First) : SpanOf(y1, y2, &First);
        for (;;) {
            const INT16 Part = Rest >= 32767u ? (INT16)32767 : (INT16)(Rest + 1u);
            if (Horizontal) {
                VL_DrawHorizontalLine(First, y1, Part, Color);
            } else {
                VL_DrawVerticalLine(x1, First, Part, Color);
            }
            if (Rest < 32767u) break;
            Rest = (UINT16)(Rest - 32767u);
            First = VL_Add16(First, 32767);
        }
        return;
    }
    /* The stepper lives in the display layer's line operation (portable
     * version in VL_GIALDEF.cpp) so a port can run it at memory speed. */
    VL_Lock();
    VL_PutLine(x1, y1, x2, y2, Color);
    VL_Unlock();
}

void VL_DrawRectangle(VL_XCOORD x, VL_YCOORD y, INT16 Width, INT16 Height, VL_COLOR Color) {
    VL_DrawHorizontalLine(x, y, Width, Color);
    VL_DrawHorizontalLine(x, VL_Last16(y, Height), Width, Color);
    VL_DrawVerticalLine(x, y, Height, Color);
    VL_DrawVerticalLine(VL_Last16(x, Width), y, Height, Color);
}

void VL_FillRectangle(VL_XCOORD x, VL_YCOORD y, INT16 Width, INT16 Height, VL_COLOR Color) {
    VL_Lock();
    VL_PutFilledRectangle(x, y, Width, Height, Color);
    VL_Unlock();
}

}  /* extern "C" */

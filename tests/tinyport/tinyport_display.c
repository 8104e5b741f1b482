/* tinyport_display.c - the display half of a tiny port written in C
 * against vlkit::core alone: a 64x32 one-bit display held in RAM (256
 * bytes), with colour constants that map the toolkit's colours to ink (1)
 * or paper (0). It shows what a port provides: the logical screen and clip
 * globals, start and end, the three pixel operations, the colours. */
#include <string.h>

#include <VL.h>

#include "tinyport.h"

INT16 VL_XCoordMax = 0;
INT16 VL_YCoordMax = 0;
INT16 VL_ClipRegionX1 = 0;
INT16 VL_ClipRegionY1 = 0;
INT16 VL_ClipRegionX2 = 0;
INT16 VL_ClipRegionY2 = 0;

static UINT8 Pixels[TINY_HEIGHT][TINY_WIDTH / 8];

/* Dark colours are ink on this display, light ones paper. */
const VL_COLORCONSTANT VL_CC_Red = 1, VL_CC_Green = 1, VL_CC_Blue = 1, VL_CC_Cyan = 0, VL_CC_Magenta = 1,
                 VL_CC_Yellow = 0, VL_CC_Black = 1, VL_CC_DarkGray = 1, VL_CC_LightGray = 0, VL_CC_White = 0,
                 VL_CC_ControlTextColor = 1, VL_CC_3DLightEdgeColor = 0, VL_CC_3DDarkEdgeColor = 1,
                 VL_CC_ButtonColor = 0, VL_CC_ButtonActivatedTextColor = 0, VL_CC_ButtonActivatedBackColor = 1,
                 VL_CC_MenuColor = 0, VL_CC_MenuBorderColor = 1, VL_CC_MenuSelectedTextColor = 0,
                 VL_CC_MenuSelectedBackColor = 1, VL_CC_MenuActivatedSelectedTextC = 0,
                 VL_CC_MenuActivatedSelectedBackC = 1, VL_CC_TextBoxColor = 0, VL_CC_TextBoxBorderColor = 1,
                 VL_CC_WindowColor = 0, VL_CC_WindowTitleTextColor = 0, VL_CC_WindowTitleBackColor = 1;

BOOL VL_InitGraphEnv(void) {
    VL_Lock();
    VL_XCoordMax = TINY_WIDTH - 1;
    VL_YCoordMax = TINY_HEIGHT - 1;
    VL_ClipRegionX1 = 0;
    VL_ClipRegionY1 = 0;
    VL_ClipRegionX2 = VL_XCoordMax;
    VL_ClipRegionY2 = VL_YCoordMax;
    memset(Pixels, 0, sizeof Pixels);
    VL_Unlock();
    return TRUE;
}

void VL_EndGraphEnv(void) {}

void VL_PutPixel(VL_XCOORD x, VL_YCOORD y, VL_COLOR Color) {
    if (x < VL_ClipRegionX1 || x > VL_ClipRegionX2 || y < VL_ClipRegionY1 || y > VL_ClipRegionY2) return;
    if (Color & 1) {
        Pixels[y][x >> 3] |= (UINT8)(0x80 >> (x & 7));
    } else {
        Pixels[y][x >> 3] &= (UINT8)~(0x80 >> (x & 7));
    }
}

void VL_PutHorizontalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color) {
    INT16 i;
    for (i = 0; i < Len; ++i) VL_PutPixel((VL_XCOORD)(x + i), y, Color);
}

void VL_FillBackground(VL_COLOR Color) { memset(Pixels, (Color & 1) ? 0xFF : 0, sizeof Pixels); }

int TinyPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= TINY_WIDTH || y >= TINY_HEIGHT) return -1;
    return (Pixels[y][x >> 3] >> (7 - (x & 7))) & 1;
}

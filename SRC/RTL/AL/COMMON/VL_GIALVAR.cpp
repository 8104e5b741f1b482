/* VL_GIALVAR.cpp - the logical screen and the clip rectangle, defined once
 * for every port. All six start at 0, so before VL_InitGraphEnv the clip
 * rectangle is the single pixel (0, 0). 12 bytes of RAM. */
#include "VL_GIALCOM.h"

extern "C" {

INT16 VL_XCoordMax = 0;
INT16 VL_YCoordMax = 0;
INT16 VL_ClipRegionX1 = 0;
INT16 VL_ClipRegionY1 = 0;
INT16 VL_ClipRegionX2 = 0;
INT16 VL_ClipRegionY2 = 0;

void VL_GialScreenReady(INT16 Width, INT16 Height) {
    VL_ClipRegionX1 = 0;
    VL_ClipRegionY1 = 0;
    VL_XCoordMax = (INT16)(Width - 1);
    VL_YCoordMax = (INT16)(Height - 1);
    VL_ClipRegionX2 = VL_XCoordMax;
    VL_ClipRegionY2 = VL_YCoordMax;
}

void VL_GialScreenFailed(void) {
    VL_ClipRegionX1 = 0;
    VL_ClipRegionY1 = 0;
    VL_XCoordMax = 0;
    VL_YCoordMax = 0;
    VL_ClipRegionX2 = 0;
    VL_ClipRegionY2 = 0;
}

}  /* extern "C" */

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

}  /* extern "C" */

// VL_CLIPRUN.h - the clip of a horizontal run, shared by the ports'
// VL_PutHorizontalLine: the same pixels as one clipped VL_PutPixel per x,
// clipped once. Internal to the porting layer.
#ifndef VL_CLIPRUN_H
#define VL_CLIPRUN_H

#include "VL_GIAL.h"

// Clips the run x .. x + Len - 1 on row y to the clip rectangle and to a
// screen of Width x Height pixels. FALSE when no pixel is left (Len <= 0
// included); else TRUE with the run's inclusive ends in *pFirst and *pLast.
// The end is computed in 32 bits, so a run reaching past 32767 cannot wrap.
static inline BOOL VL_ClipRun(VL_XCOORD x, VL_YCOORD y, INT16 Len, INT16 Width, INT16 Height, INT16 *pFirst,
                              INT16 *pLast) {
    if (Len <= 0) return FALSE;
    if (y < VL_ClipRegionY1 || y > VL_ClipRegionY2 || y < 0 || y >= Height) return FALSE;
    INT32 First = x;
    INT32 Last = (INT32)x + Len - 1;
    if (First < VL_ClipRegionX1) First = VL_ClipRegionX1;
    if (Last > VL_ClipRegionX2) Last = VL_ClipRegionX2;
    if (First < 0) First = 0;
    if (Last > Width - 1) Last = Width - 1;
    if (First > Last) return FALSE;
    *pFirst = (INT16)First;
    *pLast = (INT16)Last;
    return TRUE;
}

#endif  // VL_CLIPRUN_H

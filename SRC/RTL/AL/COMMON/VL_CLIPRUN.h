// VL_CLIPRUN.h - the clip of a run of pixels, shared by the ports' line
// operations: the same pixels as one clipped VL_PutPixel each, clipped once.
// Internal to the porting layer.
#ifndef VL_CLIPRUN_H
#define VL_CLIPRUN_H

#include "VL_GIAL.h"

// Clips the span [*pFirst, *pLast] to the clip range [Lo, Hi] and to the
// screen's [0, Max]; FALSE when nothing is left.
static inline BOOL VL_ClipSpan(INT32 *pFirst, INT32 *pLast, INT16 Lo, INT16 Hi, INT16 Max) {
    if (*pFirst < Lo) *pFirst = Lo;
    if (*pLast > Hi) *pLast = Hi;
    if (*pFirst < 0) *pFirst = 0;
    if (*pLast > Max) *pLast = Max;
    return *pFirst <= *pLast ? TRUE : FALSE;
}

// Clips the run of Len pixels from Start on the line Across (a row for a
// horizontal run, a column for a vertical one) to the clip rectangle and a
// screen of Width x Height. FALSE when no pixel is left (Len <= 0 included);
// else TRUE with the run's inclusive ends in *pFirst and *pLast. The end is
// computed in 32 bits, so a run reaching past 32767 cannot wrap.
static inline BOOL VL_ClipLine(BOOL Vertical, INT16 Start, INT16 Across, INT16 Len, INT16 Width, INT16 Height,
                               INT16 *pFirst, INT16 *pLast) {
    if (Len <= 0) return FALSE;
    const INT16 AcrossLo = Vertical ? VL_ClipRegionX1 : VL_ClipRegionY1;
    const INT16 AcrossHi = Vertical ? VL_ClipRegionX2 : VL_ClipRegionY2;
    const INT16 AcrossEnd = Vertical ? Width : Height;
    if (Across < AcrossLo || Across > AcrossHi || Across < 0 || Across >= AcrossEnd) return FALSE;
    INT32 First = Start;
    INT32 Last = (INT32)Start + Len - 1;
    if (!(Vertical ? VL_ClipSpan(&First, &Last, VL_ClipRegionY1, VL_ClipRegionY2, (INT16)(Height - 1))
                   : VL_ClipSpan(&First, &Last, VL_ClipRegionX1, VL_ClipRegionX2, (INT16)(Width - 1)))) {
        return FALSE;
    }
    *pFirst = (INT16)First;
    *pLast = (INT16)Last;
    return TRUE;
}

// A horizontal run x .. x + Len - 1 on row y.
static inline BOOL VL_ClipRun(VL_XCOORD x, VL_YCOORD y, INT16 Len, INT16 Width, INT16 Height, INT16 *pFirst,
                              INT16 *pLast) {
    return VL_ClipLine(FALSE, x, y, Len, Width, Height, pFirst, pLast);
}

// A vertical run y .. y + Len - 1 in column x.
static inline BOOL VL_ClipColumn(VL_XCOORD x, VL_YCOORD y, INT16 Len, INT16 Width, INT16 Height, INT16 *pFirst,
                                 INT16 *pLast) {
    return VL_ClipLine(TRUE, y, x, Len, Width, Height, pFirst, pLast);
}

#endif  // VL_CLIPRUN_H

// VL_CLIPRUN.h - the clip of a run of pixels, shared by the ports' line
// operations: the same pixels as one clipped VL_PutPixel each, clipped once.
// Internal to the porting layer.
#ifndef VL_CLIPRUN_H
#define VL_CLIPRUN_H

#include "VL_CLIPSCREEN.h"
#include "VL_GIAL.h"

// Clips the Len pixels from Start (Len >= 1; the run may reach past
// 32767, where no clip range goes) to the clip range [Lo, Hi] and to the
// screen's [0, Max]; FALSE when nothing is left, else TRUE with the ends
// in *pFirst and *pLast. In 16-bit arithmetic (distances as unsigned, where
// they are exact), so an 8-bit target needs no 32-bit helpers.
static inline BOOL VL_ClipSpan(INT16 Start, INT16 Len, INT16 Lo, INT16 Hi, INT16 Max, INT16 *pFirst,
                               INT16 *pLast) {
    const INT16 Low = VL_ClipLow(Lo);
    const INT16 High = VL_ClipHigh(Hi, Max);
    if (Start > High) return FALSE;
    // The run's last pixel, or High where the run goes on past it.
    const UINT16 Room = (UINT16)((UINT16)High - (UINT16)Start);
    const UINT16 Rest = (UINT16)(Len - 1);
    const INT16 Last = (INT16)((UINT16)Start + (Rest < Room ? Rest : Room));
    const INT16 First = Start < Low ? Low : Start;
    if (First > Last) return FALSE;
    *pFirst = First;
    *pLast = Last;
    return TRUE;
}

// Clips the run of Len pixels from Start on the line Across (a row for a
// horizontal run, a column for a vertical one) to the clip rectangle and a
// screen of Width x Height. FALSE when no pixel is left (Len <= 0 included);
// else TRUE with the run's inclusive ends in *pFirst and *pLast.
static inline BOOL VL_ClipLine(BOOL Vertical, INT16 Start, INT16 Across, INT16 Len, INT16 Width, INT16 Height,
                               INT16 *pFirst, INT16 *pLast) {
    if (Len <= 0) return FALSE;
    const INT16 AcrossLo = Vertical ? VL_ClipRegionX1 : VL_ClipRegionY1;
    const INT16 AcrossHi = Vertical ? VL_ClipRegionX2 : VL_ClipRegionY2;
    const INT16 AcrossEnd = Vertical ? Width : Height;
    if (Across < AcrossLo || Across > AcrossHi || Across < 0 || Across >= AcrossEnd) return FALSE;
    return Vertical ? VL_ClipSpan(Start, Len, VL_ClipRegionY1, VL_ClipRegionY2, (INT16)(Height - 1), pFirst, pLast)
                    : VL_ClipSpan(Start, Len, VL_ClipRegionX1, VL_ClipRegionX2, (INT16)(Width - 1), pFirst, pLast);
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

/* VL_GIAL.h - display device layer: the logical screen, the clip
 * rectangle and the three pixel operations every drawing ends in. */
#ifndef VL_GIAL_H
#define VL_GIAL_H

#include "VL_TYPES.h"

VL_BEGIN_DECLS

/* Largest valid coordinates of the logical screen (0 before a successful
 * VL_InitGraphEnv and after a failed one). */
extern INT16 VL_XCoordMax;
extern INT16 VL_YCoordMax;

/* The clip rectangle, inclusive on all four edges. */
extern INT16 VL_ClipRegionX1;
extern INT16 VL_ClipRegionY1;
extern INT16 VL_ClipRegionX2;
extern INT16 VL_ClipRegionY2;

/* Prepares the display; 1 on success, 0 on failure. Locks itself. */
BOOL VL_InitGraphEnv(void);
/* Gives the display back to the platform. Locks itself. */
void VL_EndGraphEnv(void);

/* The three pixel operations: the caller holds VL_Lock. */
void VL_PutPixel(VL_XCOORD x, VL_YCOORD y, VL_COLOR Color);
void VL_PutHorizontalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color);
void VL_FillBackground(VL_COLOR Color);

VL_END_DECLS

#endif /* VL_GIAL_H */

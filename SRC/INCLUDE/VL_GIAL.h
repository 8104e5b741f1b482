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

/* Prepares the display. 1 on success: screen size set, clip rectangle the whole screen. 0 on
 * failure: VL_XCoordMax, VL_YCoordMax and the clip edges X2 and Y2 set to 0, so only pixel (0, 0)
 * passes the clip test. X1 and Y1 become 0 either way. Locks itself. */
BOOL VL_InitGraphEnv(void);
/* Gives the display back to the platform; the globals stay as they are. Locks itself. */
void VL_EndGraphEnv(void);

/* The three pixel operations never lock: the caller holds VL_Lock. VL_PutPixel sets pixel (x, y)
 * when it passes the signed clip test (X1 <= x <= X2, Y1 <= y <= Y2); no other pixel changes.
 * Only the colour's low 4 bits count. */
void VL_PutPixel(VL_XCOORD x, VL_YCOORD y, VL_COLOR Color);
/* VL_PutPixel for x, x + 1, ..., x + Len - 1, each with its own clip test; Len <= 0 sets nothing. */
void VL_PutHorizontalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color);
/* Sets every pixel of the screen, ignoring the clip rectangle. */
void VL_FillBackground(VL_COLOR Color);

VL_END_DECLS

#endif /* VL_GIAL_H */

/** @file VL_GI.h
 * GI, the Graphics Interface: drawing primitives and the clip region. Every
 * pixel passes the clip test of the display layer; nothing is normalised, a
 * zero or negative size draws nothing. */
#ifndef VL_GI_H
#define VL_GI_H

#include "VL_TYPES.h"
#include "VL_GIAL.h"

/** @defgroup vl_drawing Drawing (GI, Graphics Interface)
 * Start and end the display, clear it, select the clip region, draw pixels,
 * lines and rectangles.
 * @{ */

VL_BEGIN_DECLS

/** Starts the display (VL_InitGraphEnv). 1 on success, with the whole screen cleared to BkgColor
 * and BkgColor recorded as the background colour; 0 on failure, with black recorded and nothing
 * drawn. Call once, before any drawing. */
BOOL VL_InitGraph(VL_COLOR BkgColor);
/** Gives the display back (VL_EndGraphEnv); the globals stay as they are. */
void VL_EndGraph(void);
/** Fills the whole screen with BkgColor, ignoring the clip region (which stays), and records
 * BkgColor. Takes the lock. */
void VL_ClearGraph(VL_COLOR BkgColor);
/** The recorded background colour. Takes no lock. */
VL_COLOR VL_GetBackgroundColor(void);

/** Under one lock: stores the current clip region in *pOldRect (if not NULL), then makes *pRect
 * (if not NULL) the clip region when x >= 0, y >= 0 and its right and bottom edges lie on the
 * screen (16-bit arithmetic). A rectangle that sticks out is refused whole, not clamped, and the
 * old region stays; an accepted one replaces the region, it is not intersected with it. A Width
 * or Height of 0 or less is accepted and gives an empty region, in which nothing draws. Passing
 * back a rectangle saved through pOldRect restores that region exactly. */
void VL_SelectRegion(VL_RECT *pRect, VL_RECT *pOldRect);
/** Makes the whole screen the clip region. Takes the lock. */
void VL_DeleteRegion(void);

/** @name Drawing primitives
 * Each takes the lock for the call (VL_DrawRectangle once per edge), draws only pixels inside the
 * clip region, and draws nothing for a Len, Width or Height of 0 or less.
 * @{ */
/** One pixel. */
void VL_DrawPixel(VL_XCOORD x, VL_YCOORD y, VL_COLOR Color);
/** Pixels (x, y) to (x + Len - 1, y). */
void VL_DrawHorizontalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color);
/** Pixels (x, y) to (x, y + Len - 1). */
void VL_DrawVerticalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color);
/** A line with both ends included, max(|x2 - x1|, |y2 - y1|) + 1 pixels; the short-axis steps come
 * late, so the pixels depend on the direction. */
void VL_DrawLine(VL_XCOORD x1, VL_YCOORD y1, VL_XCOORD x2, VL_YCOORD y2, VL_COLOR Color);
/** The one-pixel outline, as four lines: top, bottom, left, right (corners drawn twice). Width and
 * Height are not checked: a Height of 1 puts top and bottom on one row. */
void VL_DrawRectangle(VL_XCOORD x, VL_YCOORD y, INT16 Width, INT16 Height, VL_COLOR Color);
/** Every pixel of the rectangle, row by row. */
void VL_FillRectangle(VL_XCOORD x, VL_YCOORD y, INT16 Width, INT16 Height, VL_COLOR Color);
/** @} */

/** @} */

VL_END_DECLS

#endif /* VL_GI_H */

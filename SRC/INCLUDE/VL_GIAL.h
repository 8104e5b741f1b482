/** @file VL_GIAL.h
 * GIAL, the Graphics Interface Abstraction Layer: the display device layer
 * with the logical screen, the clip rectangle and the three pixel
 * operations every drawing ends in. */
#ifndef VL_GIAL_H
#define VL_GIAL_H

#include "VL_TYPES.h"

VL_BEGIN_DECLS

/** @defgroup vl_display Display (GIAL, Graphics Interface Abstraction Layer)
 * The logical screen, the clip rectangle and the pixel operations a port
 * provides; every pixel the toolkit draws passes the clip test here.
 * @{ */

/** @name The logical screen
 * Largest valid coordinates (0 before a successful VL_InitGraphEnv and after
 * a failed one).
 * @{ */
extern INT16 VL_XCoordMax;  /**< Largest valid x. */
extern INT16 VL_YCoordMax;  /**< Largest valid y. */
/** @} */

/** @name The clip rectangle, inclusive on all four edges
 * Changed only through VL_InitGraphEnv, VL_SelectRegion and VL_DeleteRegion.
 * @{ */
extern INT16 VL_ClipRegionX1;  /**< Left edge. */
extern INT16 VL_ClipRegionY1;  /**< Top edge. */
extern INT16 VL_ClipRegionX2;  /**< Right edge. */
extern INT16 VL_ClipRegionY2;  /**< Bottom edge. */
/** @} */

/** Prepares the display. 1 on success: screen size set, clip rectangle the whole screen. 0 on
 * failure: VL_XCoordMax, VL_YCoordMax and the clip edges X2 and Y2 set to 0, so only pixel (0, 0)
 * passes the clip test. X1 and Y1 become 0 either way. Locks itself. VL_XCoordMax is -1 on entry
 * when called by VL_InitGraph, which follows a success at once with the whole screen's background:
 * a port that clears the screen at its start may then leave that clear out (none of it could be
 * seen). */
BOOL VL_InitGraphEnv(void);
/** Gives the display back to the platform; the globals stay as they are. Locks itself. */
void VL_EndGraphEnv(void);

/** Sets pixel (x, y) when it passes the signed clip test (X1 <= x <= X2, Y1 <= y <= Y2); no
 * other pixel changes. Only the colour's low 4 bits count. The three pixel operations never
 * lock: the caller holds VL_Lock. */
void VL_PutPixel(VL_XCOORD x, VL_YCOORD y, VL_COLOR Color);
/** VL_PutPixel for x, x + 1, ..., x + Len - 1, each with its own clip test; Len <= 0 sets nothing. */
void VL_PutHorizontalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color);
/** Sets every pixel of the screen, ignoring the clip rectangle; the caller holds VL_Lock. */
void VL_FillBackground(VL_COLOR Color);

/** @name Optional fast paths
 * Each has the effect of the plain pixel operations named in its comment,
 * pixel for pixel and clip test for clip test; the caller holds VL_Lock. A
 * port may define any of them with its own faster code; for those it leaves
 * out it gets the portable definitions, which do exactly what the comment
 * says through VL_PutPixel and VL_PutHorizontalLine: in this tree's builds
 * as aliases of the ...ByPixels names (SRC/RTL/AL/COMMON/VL_GIALDEF.cpp, in
 * every port, callable under those names so a port can hand over odd cases
 * and tests can compare), for a port built against the installed library
 * from vlkit::portkit (SRC/RTL/AL/COMMON/VL_PLAIN*.cpp).
 * @{ */

/** VL_PutPixel(x, yi, Color) for yi = y, y + 1, ..., y + Len - 1 (rows past
 * 32767 are never on screen). Len <= 0 sets nothing. */
void VL_PutVerticalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color);
/** The portable VL_PutVerticalLine, pixel by pixel. */
void VL_PutVerticalLineByPixels(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color);

/** VL_PutHorizontalLine(x, yi, Width, Color) for yi = y, ..., y + Height - 1.
 * Width <= 0 or Height <= 0 sets nothing. */
void VL_PutFilledRectangle(VL_XCOORD x, VL_YCOORD y, INT16 Width, INT16 Height, VL_COLOR Color);
/** The portable VL_PutFilledRectangle, row by row. */
void VL_PutFilledRectangleByRows(VL_XCOORD x, VL_YCOORD y, INT16 Width, INT16 Height, VL_COLOR Color);

/** The stepping line of VL_DrawLine's general case from (x1, y1) to (x2, y2),
 * both ends included, one VL_PutPixel per step: i = max(|dx|, |dy|) steps,
 * the long axis moves every step, the short one when its error accumulator
 * (unsigned, no rounding offset) reaches i. Any end points are allowed; with
 * x1 = x2 and y1 = y2 it sets the one pixel. */
void VL_PutLine(VL_XCOORD x1, VL_YCOORD y1, VL_XCOORD x2, VL_YCOORD y2, VL_COLOR Color);
/** The portable VL_PutLine, pixel by pixel. */
void VL_PutLineByPixels(VL_XCOORD x1, VL_YCOORD y1, VL_XCOORD x2, VL_YCOORD y2, VL_COLOR Color);

/** A glyph bitmap with its top-left corner at (x, y): rows from the top,
 * each row starting on a new byte, bit 7 the leftmost pixel; a set bit is
 * VL_PutPixel(x + c, y + r, Color) (coordinates wrap at 16 bits), a clear
 * bit leaves the screen alone. Drawing stops at the first byte at or past
 * Size. Width or Height <= 0 draws nothing. */
void VL_PutGlyph(VL_XCOORD x, VL_YCOORD y, const VL_FONTBUFBYTE *Bits, VL_FONTBUFSIZE Size, INT16 Width,
                 INT16 Height, VL_COLOR Color);
/** The portable VL_PutGlyph, pixel by pixel. */
void VL_PutGlyphByPixels(VL_XCOORD x, VL_YCOORD y, const VL_FONTBUFBYTE *Bits, VL_FONTBUFSIZE Size, INT16 Width,
                         INT16 Height, VL_COLOR Color);
/** @} */

/** @} */

VL_END_DECLS

#endif /* VL_GIAL_H */

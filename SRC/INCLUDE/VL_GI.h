/* VL_GI.h - drawing primitives and the clip region. Every pixel passes the
 * clip test of the display layer; nothing is normalised, a zero or negative
 * size draws nothing. */
#ifndef VL_GI_H
#define VL_GI_H

#include "VL_TYPES.h"
#include "VL_GIAL.h"

VL_BEGIN_DECLS

BOOL VL_InitGraph(VL_COLOR BkgColor);
void VL_EndGraph(void);
void VL_ClearGraph(VL_COLOR BkgColor);
VL_COLOR VL_GetBackgroundColor(void);

void VL_SelectRegion(VL_RECT *pRect, VL_RECT *pOldRect);
void VL_DeleteRegion(void);

void VL_DrawPixel(VL_XCOORD x, VL_YCOORD y, VL_COLOR Color);
void VL_DrawHorizontalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color);
void VL_DrawVerticalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color);
void VL_DrawLine(VL_XCOORD x1, VL_YCOORD y1, VL_XCOORD x2, VL_YCOORD y2, VL_COLOR Color);
void VL_DrawRectangle(VL_XCOORD x, VL_YCOORD y, INT16 Width, INT16 Height, VL_COLOR Color);
void VL_FillRectangle(VL_XCOORD x, VL_YCOORD y, INT16 Width, INT16 Height, VL_COLOR Color);

VL_END_DECLS

#endif /* VL_GI_H */

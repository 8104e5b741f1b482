/* VL_TEXT.h - measuring and drawing zero-terminated strings that mix
 * single-byte characters with GB2312 double-byte characters (a byte of 80h
 * or above followed by a non-zero byte). Text is transparent. */
#ifndef VL_TEXT_H
#define VL_TEXT_H

#include "VL_TYPES.h"
#include "VL_FNTAL.h"

VL_BEGIN_DECLS

INT16 VL_GetTextWidth(PTEXTSTR TextStr, VL_FONTNAME FontName, VL_FONTSIZE FontSize);
INT16 VL_GetTextHeight(PTEXTSTR TextStr, VL_FONTNAME FontName, VL_FONTSIZE FontSize);
void VL_TextOut(VL_XCOORD x, VL_YCOORD y, VL_COLOR Color, PTEXTSTR TextStr,
                VL_FONTNAME FontName, VL_FONTSIZE FontSize);
void VL_TextOutEx(VL_XCOORD x, VL_YCOORD y, INT16 MaxWidth, INT16 MaxHeight, VL_COLOR Color,
                  PTEXTSTR TextStr, VL_FONTNAME FontName, VL_FONTSIZE FontSize);

VL_END_DECLS

#endif /* VL_TEXT_H */

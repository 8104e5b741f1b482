/* VL_FNTAL.h - font layer over the four glyph files FNT/ASC12, FNT/ASC16,
 * FNT/HZK12 and FNT/HZK16 (relative to the working directory).
 *
 * Glyph layout: rows from the top, (width + 7) / 8 bytes a row, bit 7 of a
 * row's first byte is the leftmost pixel, a set bit is foreground. */
#ifndef VL_FNTAL_H
#define VL_FNTAL_H

#include "VL_TYPES.h"

#define VL_FONTNAME_DEFAULT 1
#define VL_FONTSIZE_12 12
#define VL_FONTSIZE_16 16

VL_BEGIN_DECLS

INT16 VL_GetCharWidth(UINT8 CharCode, VL_FONTNAME FontName, VL_FONTSIZE FontSize);
INT16 VL_GetCharHeight(UINT8 CharCode, VL_FONTNAME FontName, VL_FONTSIZE FontSize);
VL_FONTBUFSIZE VL_ReadCharFont(UINT8 CharCode, VL_FONTNAME FontName, VL_FONTSIZE FontSize,
                               VL_FONTBUFBYTE *FontBuf, VL_FONTBUFSIZE FontBufSize);

INT16 VL_GetFECharWidth(UINT8 Byte1, UINT8 Byte2, VL_FONTNAME FontName, VL_FONTSIZE FontSize);
INT16 VL_GetFECharHeight(UINT8 Byte1, UINT8 Byte2, VL_FONTNAME FontName, VL_FONTSIZE FontSize);
VL_FONTBUFSIZE VL_ReadFECharFont(UINT8 Byte1, UINT8 Byte2, VL_FONTNAME FontName, VL_FONTSIZE FontSize,
                                 VL_FONTBUFBYTE *FontBuf, VL_FONTBUFSIZE FontBufSize);

VL_END_DECLS

#endif /* VL_FNTAL_H */

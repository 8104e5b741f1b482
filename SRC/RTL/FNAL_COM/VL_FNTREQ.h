/* VL_FNTREQ.h - which glyph a read asks for, decided the same way by both
 * font layers (internal to the font layers). */
#ifndef VL_FNTREQ_H
#define VL_FNTREQ_H

#include "VL_TYPES.h"

/* The glyph size in bytes (12 or 16) that VL_ReadCharFont delivers for this
 * request, or 0 when it reads nothing: a font name other than the default,
 * a size other than 12 or 16, a buffer smaller than the glyph, or a code
 * outside 20h..7Eh in the 12-pixel font. */
VL_FONTBUFSIZE VL_CharGlyphSize(UINT8 CharCode, VL_FONTNAME FontName, VL_FONTSIZE FontSize,
                                VL_FONTBUFSIZE FontBufSize);

/* The same for VL_ReadFECharFont (24 or 32, or 0), with *pIndex set to the
 * character's dense GB2312 index (Byte1 - A1h) * 94 + (Byte2 - A1h) when the
 * result is not 0. Byte1 must be A1h..F7h and Byte2 A1h..FEh. */
VL_FONTBUFSIZE VL_FECharGlyphSize(UINT8 Byte1, UINT8 Byte2, VL_FONTNAME FontName, VL_FONTSIZE FontSize,
                                  VL_FONTBUFSIZE FontBufSize, UINT16 *pIndex);

#endif /* VL_FNTREQ_H */

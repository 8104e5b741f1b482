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

/* None of these takes the lock; text output calls the reads with the lock held. Metrics follow
 * from the font size alone, for any size and name: a single-byte character is (FontSize + 1) / 2
 * wide, a double-byte one FontSize wide, both FontSize high. */
INT16 VL_GetCharWidth(UINT8 CharCode, VL_FONTNAME FontName, VL_FONTSIZE FontSize);
INT16 VL_GetCharHeight(UINT8 CharCode, VL_FONTNAME FontName, VL_FONTSIZE FontSize);
/* Clears all FontBufSize bytes, then reads one glyph: 12 bytes (size 12, codes 20h..7Eh) or 16
 * (size 16, any code). 0, with the buffer zero, for another font name or size, a smaller buffer,
 * a code without a glyph, or a font file that cannot be opened or is not a regular file. A file
 * too short for the glyph still gives the glyph size, the missing bytes zero. */
VL_FONTBUFSIZE VL_ReadCharFont(UINT8 CharCode, VL_FONTNAME FontName, VL_FONTSIZE FontSize,
                               VL_FONTBUFBYTE *FontBuf, VL_FONTBUFSIZE FontBufSize);

INT16 VL_GetFECharWidth(UINT8 Byte1, UINT8 Byte2, VL_FONTNAME FontName, VL_FONTSIZE FontSize);
INT16 VL_GetFECharHeight(UINT8 Byte1, UINT8 Byte2, VL_FONTNAME FontName, VL_FONTSIZE FontSize);
/* As VL_ReadCharFont, for a GB2312 character with Byte1 A1h..F7h and Byte2 A1h..FEh: 24 bytes
 * (size 12) or 32 (size 16), otherwise 0. */
VL_FONTBUFSIZE VL_ReadFECharFont(UINT8 Byte1, UINT8 Byte2, VL_FONTNAME FontName, VL_FONTSIZE FontSize,
                                 VL_FONTBUFBYTE *FontBuf, VL_FONTBUFSIZE FontBufSize);

VL_END_DECLS

#endif /* VL_FNTAL_H */

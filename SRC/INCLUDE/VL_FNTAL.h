/** @file VL_FNTAL.h
 * FNTAL, the Font Abstraction Layer: glyph metrics and glyph reading for the
 * 6x12 and 8x16 single-byte fonts and the 12x12 and 16x16 GB2312 fonts. The
 * file layer reads the four glyph files FNT/ASC12, FNT/ASC16, FNT/HZK12 and
 * FNT/HZK16 (relative to the working directory).
 *
 * Glyph layout: rows from the top, (width + 7) / 8 bytes a row, bit 7 of a
 * row's first byte is the leftmost pixel, a set bit is foreground. */
#ifndef VL_FNTAL_H
#define VL_FNTAL_H

#include "VL_TYPES.h"

/** @defgroup vl_fonts Fonts (FNTAL, Font Abstraction Layer)
 * Glyph metrics and bitmaps. Two layers implement it: one reads the glyph
 * files FNT/ASC12, FNT/ASC16, FNT/HZK12 and FNT/HZK16, the other reads
 * tables compiled into the program.
 * @{ */

#define VL_FONTNAME_DEFAULT 1  /**< The one font name: the four glyph files together. */
#define VL_FONTSIZE_12 12  /**< 6x12 single-byte and 12x12 double-byte glyphs. */
#define VL_FONTSIZE_16 16  /**< 8x16 single-byte and 16x16 double-byte glyphs. */

VL_BEGIN_DECLS

/* None of these takes the lock; text output calls the reads with the lock held. Metrics follow
 * from the font size alone, for any size and name. */

/** Width of a single-byte character: (FontSize + 1) / 2. Takes no lock. */
INT16 VL_GetCharWidth(UINT8 CharCode, VL_FONTNAME FontName, VL_FONTSIZE FontSize);
/** Height of a single-byte character: FontSize. Takes no lock. */
INT16 VL_GetCharHeight(UINT8 CharCode, VL_FONTNAME FontName, VL_FONTSIZE FontSize);
/** Clears all FontBufSize bytes, then reads one glyph. Takes no lock.
 * @return 12 (size 12, codes 20h..7Eh) or 16 (size 16, any code), the glyph's bytes; 0, with the
 * buffer zero, for another font name or size, a smaller buffer, a code without a glyph, or a font
 * file that cannot be opened or is not a regular file. A file too short for the glyph still gives
 * the glyph size, the missing bytes zero. */
VL_FONTBUFSIZE VL_ReadCharFont(UINT8 CharCode, VL_FONTNAME FontName, VL_FONTSIZE FontSize,
                               VL_FONTBUFBYTE *FontBuf, VL_FONTBUFSIZE FontBufSize);

/** Width of a double-byte (GB2312) character: FontSize. Takes no lock. */
INT16 VL_GetFECharWidth(UINT8 Byte1, UINT8 Byte2, VL_FONTNAME FontName, VL_FONTSIZE FontSize);
/** Height of a double-byte (GB2312) character: FontSize. Takes no lock. */
INT16 VL_GetFECharHeight(UINT8 Byte1, UINT8 Byte2, VL_FONTNAME FontName, VL_FONTSIZE FontSize);
/** As VL_ReadCharFont, for a GB2312 character with Byte1 A1h..F7h and Byte2 A1h..FEh.
 * @return 24 (size 12) or 32 (size 16), otherwise 0. */
VL_FONTBUFSIZE VL_ReadFECharFont(UINT8 Byte1, UINT8 Byte2, VL_FONTNAME FontName, VL_FONTSIZE FontSize,
                                 VL_FONTBUFBYTE *FontBuf, VL_FONTBUFSIZE FontBufSize);

/** @} */

VL_END_DECLS

#endif /* VL_FNTAL_H */

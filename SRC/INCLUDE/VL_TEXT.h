/** @file VL_TEXT.h
 * TEXT: measuring and drawing zero-terminated strings that mix single-byte
 * characters with GB2312 double-byte characters (a byte of 80h or above
 * followed by a non-zero byte). Text is transparent. */
#ifndef VL_TEXT_H
#define VL_TEXT_H

#include "VL_TYPES.h"
#include "VL_FNTAL.h"

/** @defgroup vl_text Text
 * Width, height and output of zero-terminated strings that mix ASCII with
 * GB2312 double-byte characters.
 * @{ */

VL_BEGIN_DECLS

/** Sum of the character widths; 0 for an empty string. Takes no lock and reads no font file. */
INT16 VL_GetTextWidth(PTEXTSTR TextStr, VL_FONTNAME FontName, VL_FONTSIZE FontSize);
/** Largest character height; for an empty string the height of a single-byte character in that
 * font. Takes no lock. */
INT16 VL_GetTextHeight(PTEXTSTR TextStr, VL_FONTNAME FontName, VL_FONTSIZE FontSize);
/** Draws the foreground pixels of each glyph, cells placed left to right from (x, y), the top-left
 * corner of the first; clipped to the clip region. A glyph that cannot be read leaves its cell
 * blank and still advances. Takes and releases the lock once per character, not per string. */
void VL_TextOut(VL_XCOORD x, VL_YCOORD y, VL_COLOR Color, PTEXTSTR TextStr,
                VL_FONTNAME FontName, VL_FONTSIZE FontSize);
/** VL_TextOut confined to MaxWidth x MaxHeight at (x, y), without wrapping: draws nothing when the
 * text is taller than MaxHeight (tested once, on the whole string); otherwise draws whole
 * characters while their total width stays within MaxWidth and stops before the first glyph past
 * it. Locks once per character. */
void VL_TextOutEx(VL_XCOORD x, VL_YCOORD y, INT16 MaxWidth, INT16 MaxHeight, VL_COLOR Color,
                  PTEXTSTR TextStr, VL_FONTNAME FontName, VL_FONTSIZE FontSize);

/** @} */

VL_END_DECLS

#endif /* VL_TEXT_H */

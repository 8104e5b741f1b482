/* VL_FNTROM.h - the constant glyph tables behind the ROM font layer, as
 * `vlkit-fontgen subset` writes them.
 *
 * Each of the four fonts is three arrays in program memory:
 *   VL_Rom<FONT>Count   the number of glyphs held, 2 bytes little-endian;
 *   VL_Rom<FONT>Codes   their codes in ascending order: one byte each for
 *                       ASC12/ASC16, two (Byte1, Byte2) for HZK12/HZK16;
 *   VL_Rom<FONT>Glyphs  the glyphs in the same order, 12, 16, 24 or 32
 *                       bytes each, in the font files' layout.
 * A font with no glyph has a count of 0 and one unused byte in each array.
 *
 * Every byte is read through VL_ROM_BYTE, and the arrays are placed with
 * VL_ROM_ATTR (VL_ROM.h): on AVR the tables stay in flash and cost no RAM. */
#ifndef VL_FNTROM_H
#define VL_FNTROM_H

#include "VL_ROM.h"
#include "VL_TYPES.h"

VL_BEGIN_DECLS

#define VL_ROM_FONT_DECLS(Font)              \
    extern const UINT8 VL_Rom##Font##Count[2]; \
    extern const UINT8 VL_Rom##Font##Codes[];  \
    extern const VL_FONTBUFBYTE VL_Rom##Font##Glyphs[];

VL_ROM_FONT_DECLS(ASC12)
VL_ROM_FONT_DECLS(ASC16)
VL_ROM_FONT_DECLS(HZK12)
VL_ROM_FONT_DECLS(HZK16)

VL_END_DECLS

#endif /* VL_FNTROM_H */

/* VL_FNTROM.h - the constant glyph tables behind the ROM font layer, as
 * `vlkit-fontgen subset` writes them.
 *
 * The single-byte fonts (ASC12, ASC16) are one array each,
 * VL_Rom<FONT>Glyphs: a walk of entries in ascending code order, starting
 * at code 0. An entry is a row mask of 2 bytes, little-endian, then:
 *   - mask 0: a gap; one byte N follows, the number of codes skipped (they
 *     hold no glyph). The entries take the code to 256, with a last gap
 *     unless FFh holds a glyph, so a walk for any code ends; an empty font
 *     is two gaps (255 and 1).
 *   - otherwise the glyph of the current code, which then advances by one.
 *     Bit r of the mask is set when glyph row r differs from row r - 1 (the
 *     row above the first being blank), and for the last inked row; each
 *     set bit's row byte follows in row order, a clear bit repeats the row
 *     above, and the rows after the last set bit are blank. Blank top and
 *     bottom rows and the vertical strokes of a glyph so cost nothing.
 *
 * Beside each walk, VL_Rom<FONT>Sync starts it near the code looked for:
 * a byte G, the groups of sixteen codes up to the last glyph's, then per
 * group three bytes: the offset in the walk (little-endian) of the last
 * entry that starts at or before the group's first code, and the code that
 * entry starts at. A code in no group has no glyph.
 *
 * The double-byte fonts (HZK12, HZK16) are three arrays each, so that a
 * glyph is found by binary search:
 *   VL_Rom<FONT>Count   the number of glyphs held, 2 bytes little-endian;
 *   VL_Rom<FONT>Codes   their codes in ascending order, two bytes each
 *                       (Byte1, Byte2);
 *   VL_Rom<FONT>Glyphs  the glyphs in the same order, 24 or 32 bytes each,
 *                       in the font files' layout.
 * A double-byte font with no glyph has a count of 0 and one unused byte in
 * each array.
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

extern const UINT8 VL_RomASC12Glyphs[];
extern const UINT8 VL_RomASC12Sync[];
extern const UINT8 VL_RomASC16Glyphs[];
extern const UINT8 VL_RomASC16Sync[];
VL_ROM_FONT_DECLS(HZK12)
VL_ROM_FONT_DECLS(HZK16)

VL_END_DECLS

#endif /* VL_FNTROM_H */

/* VL_FNTAL.cpp - the font layer that serves glyphs from constant tables in
 * program memory (see VL_FNTROM.h), for targets without a file system.
 *
 * It answers exactly as the file layer over complete font files: the same
 * request checks (VL_FNTREQ), the same buffer clearing, the same result. A
 * character the tables do not hold reads as a blank glyph of the full size,
 * as an empty cell of a font file does; so a subset built for a program
 * draws that program's texts exactly as the files do. No state, no heap, no
 * stdio; a GB2312 glyph is found by binary search on its two bytes, a
 * single-byte one by a walk of its font's table. The metrics are in
 * VL_FNTMET.cpp. */
#include "VL_FNTAL.h"
#include "VL_FNTREQ.h"
#include "VL_FNTROM.h"

#include <stddef.h>
#include <string.h>

namespace {

/* Copies the glyph of Key (Byte1 << 8 | Byte2) from a double-byte font's
 * tables to the start of FontBuf if they hold it; returns the number of
 * bytes copied (Size, or 0). The caller then clears the rest, so a missing
 * glyph reads blank and no glyph byte is written twice. The tables are
 * passed one by one: a constant structure or a switch table of them would
 * be copied into RAM on some targets (AVR). */
UINT8 CopyPairGlyph(const UINT8 *Count, const UINT8 *Codes, const VL_FONTBUFBYTE *Glyphs, UINT8 Size, UINT16 Key,
                    VL_FONTBUFBYTE *FontBuf) {
    UINT16 Lo = 0;
    UINT16 Hi = (UINT16)(VL_ROM_BYTE(Count) | ((UINT16)VL_ROM_BYTE(Count + 1) << 8));
    while (Lo < Hi) {
        const UINT16 Mid = (UINT16)(Lo + ((UINT16)(Hi - Lo) >> 1));
        const UINT8 *Code = Codes + (size_t)Mid * 2;
        const UINT16 MidKey = (UINT16)(((UINT16)VL_ROM_BYTE(Code) << 8) | VL_ROM_BYTE(Code + 1));
        if (MidKey == Key) {
            /* One pointer walks each side: no index arithmetic per byte. */
            const VL_FONTBUFBYTE *Glyph = Glyphs + (size_t)Mid * Size;
            VL_FONTBUFBYTE *Out = FontBuf;
            for (UINT8 i = Size; i > 0; --i) *Out++ = VL_ROM_BYTE(Glyph++);
            return Size;
        }
        if (MidKey < Key) {
            Lo = (UINT16)(Mid + 1);
        } else {
            Hi = Mid;
        }
    }
    return 0;
}

/* The same for a single-byte font's walk table (VL_FNTROM.h); the count is
 * the rows up to the glyph's last inked one. The walk needs no code table
 * (a run of consecutive codes costs nothing but its glyphs), and its sync
 * table starts it at most sixteen codes before the key. */
UINT8 CopyByteGlyph(const UINT8 *Walk, const UINT8 *Sync, UINT8 Key, VL_FONTBUFBYTE *FontBuf) {
    const UINT8 Group = (UINT8)(Key >> 4);
    if (Group >= VL_ROM_BYTE(Sync)) return 0;
    Sync += 1 + 3 * Group;
    const UINT8 *Entry = Walk + (VL_ROM_BYTE(Sync) | ((UINT16)VL_ROM_BYTE(Sync + 1) << 8));
    UINT16 Code = VL_ROM_BYTE(Sync + 2);  /* the table ends at 256: past any key */
    do {
        UINT16 Mask = (UINT16)(VL_ROM_BYTE(Entry) | ((UINT16)VL_ROM_BYTE(Entry + 1) << 8));
        Entry += 2;
        if (Mask == 0) {
            Code = (UINT16)(Code + VL_ROM_BYTE(Entry++));
        } else if (Code == Key) {
            VL_FONTBUFBYTE Row = 0;
            UINT8 Copied = 0;
            for (; Mask != 0; Mask >>= 1) {
                if (Mask & 1) Row = VL_ROM_BYTE(Entry++);
                FontBuf[Copied++] = Row;
            }
            return Copied;
        } else {
            /* One row byte per set bit; each pass clears the lowest. */
            for (; Mask != 0; Mask &= (UINT16)(Mask - 1)) ++Entry;
            ++Code;
        }
    } while (Code <= Key);
    return 0;
}

}  // namespace

extern "C" {

VL_FONTBUFSIZE VL_ReadCharFont(UINT8 CharCode, VL_FONTNAME FontName, VL_FONTSIZE FontSize,
                               VL_FONTBUFBYTE *FontBuf, VL_FONTBUFSIZE FontBufSize) {
    if (FontBuf == NULL) return 0;
    const VL_FONTBUFSIZE Size = VL_CharGlyphSize(CharCode, FontName, FontSize, FontBufSize);
    UINT8 Copied = 0;
    if (Size == 12) Copied = CopyByteGlyph(VL_RomASC12Glyphs, VL_RomASC12Sync, CharCode, FontBuf);
    if (Size == 16) Copied = CopyByteGlyph(VL_RomASC16Glyphs, VL_RomASC16Sync, CharCode, FontBuf);
    memset(FontBuf + Copied, 0, FontBufSize - Copied);
    return Size;
}

VL_FONTBUFSIZE VL_ReadFECharFont(UINT8 Byte1, UINT8 Byte2, VL_FONTNAME FontName, VL_FONTSIZE FontSize,
                                 VL_FONTBUFBYTE *FontBuf, VL_FONTBUFSIZE FontBufSize) {
    if (FontBuf == NULL) return 0;
    UINT16 Index = 0;
    const VL_FONTBUFSIZE Size = VL_FECharGlyphSize(Byte1, Byte2, FontName, FontSize, FontBufSize, &Index);
    const UINT16 Key = (UINT16)((UINT16)Byte1 << 8 | Byte2);
    UINT8 Copied = 0;
    if (Size == 24) Copied = CopyPairGlyph(VL_RomHZK12Count, VL_RomHZK12Codes, VL_RomHZK12Glyphs, 24, Key, FontBuf);
    if (Size == 32) Copied = CopyPairGlyph(VL_RomHZK16Count, VL_RomHZK16Codes, VL_RomHZK16Glyphs, 32, Key, FontBuf);
    memset(FontBuf + Copied, 0, FontBufSize - Copied);
    return Size;
}

}  /* extern "C" */

/* VL_FNTAL.cpp - the font layer that serves glyphs from constant tables in
 * program memory (see VL_FNTROM.h), for targets without a file system.
 *
 * It answers exactly as the file layer over complete font files: the same
 * request checks (VL_FNTREQ), the same buffer clearing, the same result. A
 * character the tables do not hold reads as a blank glyph of the full size,
 * as an empty cell of a font file does; so a subset built for a program
 * draws that program's texts exactly as the files do. No state, no heap, no
 * stdio; a GB2312 glyph is found by binary search on its two bytes. The
 * metrics are in VL_FNTMET.cpp. */
#include "VL_FNTAL.h"
#include "VL_FNTREQ.h"
#include "VL_FNTROM.h"

#include <stddef.h>
#include <string.h>

namespace {

/* Copies the glyph whose KeySize-byte code is (Key1, Key2) into FontBuf if
 * the font's tables hold it; FontBuf was cleared by the caller, so a missing
 * glyph stays blank. The tables are passed one by one rather than as a
 * constant structure, which some targets (AVR) would copy into RAM. */
void CopyGlyph(const UINT8 *Count, const UINT8 *Codes, const VL_FONTBUFBYTE *Glyphs, UINT8 KeySize,
               UINT8 Key1, UINT8 Key2, VL_FONTBUFBYTE *FontBuf, VL_FONTBUFSIZE Size) {
    UINT16 Lo = 0;
    UINT16 Hi = (UINT16)(VL_ROM_BYTE(Count) | ((UINT16)VL_ROM_BYTE(Count + 1) << 8));
    while (Lo < Hi) {
        const UINT16 Mid = (UINT16)(Lo + ((UINT16)(Hi - Lo) >> 1));
        const UINT8 *Code = Codes + (size_t)Mid * KeySize;
        INT16 Order = (INT16)((INT16)VL_ROM_BYTE(Code) - (INT16)Key1);
        if (Order == 0 && KeySize == 2) Order = (INT16)((INT16)VL_ROM_BYTE(Code + 1) - (INT16)Key2);
        if (Order == 0) {
            const VL_FONTBUFBYTE *Glyph = Glyphs + (size_t)Mid * Size;
            for (VL_FONTBUFSIZE i = 0; i < Size; ++i) FontBuf[i] = VL_ROM_BYTE(Glyph + i);
            return;
        }
        if (Order < 0) {
            Lo = (UINT16)(Mid + 1);
        } else {
            Hi = Mid;
        }
    }
}

}  // namespace

extern "C" {

VL_FONTBUFSIZE VL_ReadCharFont(UINT8 CharCode, VL_FONTNAME FontName, VL_FONTSIZE FontSize,
                               VL_FONTBUFBYTE *FontBuf, VL_FONTBUFSIZE FontBufSize) {
    if (FontBuf == NULL) return 0;
    memset(FontBuf, 0, FontBufSize);
    const VL_FONTBUFSIZE Size = VL_CharGlyphSize(CharCode, FontName, FontSize, FontBufSize);
    if (Size == 12) CopyGlyph(VL_RomASC12Count, VL_RomASC12Codes, VL_RomASC12Glyphs, 1, CharCode, 0, FontBuf, 12);
    if (Size == 16) CopyGlyph(VL_RomASC16Count, VL_RomASC16Codes, VL_RomASC16Glyphs, 1, CharCode, 0, FontBuf, 16);
    return Size;
}

VL_FONTBUFSIZE VL_ReadFECharFont(UINT8 Byte1, UINT8 Byte2, VL_FONTNAME FontName, VL_FONTSIZE FontSize,
                                 VL_FONTBUFBYTE *FontBuf, VL_FONTBUFSIZE FontBufSize) {
    if (FontBuf == NULL) return 0;
    memset(FontBuf, 0, FontBufSize);
    UINT16 Index = 0;
    const VL_FONTBUFSIZE Size = VL_FECharGlyphSize(Byte1, Byte2, FontName, FontSize, FontBufSize, &Index);
    if (Size == 24) CopyGlyph(VL_RomHZK12Count, VL_RomHZK12Codes, VL_RomHZK12Glyphs, 2, Byte1, Byte2, FontBuf, 24);
    if (Size == 32) CopyGlyph(VL_RomHZK16Count, VL_RomHZK16Codes, VL_RomHZK16Glyphs, 2, Byte1, Byte2, FontBuf, 32);
    return Size;
}

}  /* extern "C" */

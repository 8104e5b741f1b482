/* VL_FNTREQ.cpp - request checks shared by the file and the ROM font layer. */
#include "VL_FNTREQ.h"

#include "VL_FNTAL.h"

VL_FONTBUFSIZE VL_CharGlyphSize(UINT8 CharCode, VL_FONTNAME FontName, VL_FONTSIZE FontSize,
                                VL_FONTBUFSIZE FontBufSize) {
    if (FontName != VL_FONTNAME_DEFAULT) return 0;
    if (FontSize == VL_FONTSIZE_12) {
        if (FontBufSize < 12 || CharCode < 0x20 || CharCode > 0x7E) return 0;
        return 12;
    }
    if (FontSize == VL_FONTSIZE_16) {
        /* Every code 00h..FFh has a 16-pixel glyph. */
        return FontBufSize < 16 ? 0 : 16;
    }
    return 0;
}

VL_FONTBUFSIZE VL_FECharGlyphSize(UINT8 Byte1, UINT8 Byte2, VL_FONTNAME FontName, VL_FONTSIZE FontSize,
                                  VL_FONTBUFSIZE FontBufSize, UINT16 *pIndex) {
    if (FontName != VL_FONTNAME_DEFAULT) return 0;
    if (Byte1 < 0xA1 || Byte1 > 0xF7 || Byte2 < 0xA1 || Byte2 > 0xFE) return 0;
    VL_FONTBUFSIZE Size;
    if (FontSize == VL_FONTSIZE_12) {
        Size = 24;
    } else if (FontSize == VL_FONTSIZE_16) {
        Size = 32;
    } else {
        return 0;
    }
    if (FontBufSize < Size) return 0;
    /* At most 86 * 94 + 93 = 8,177: fits 16 bits on every target. */
    *pIndex = (UINT16)((UINT16)(Byte1 - 0xA1) * 94u + (UINT16)(Byte2 - 0xA1));
    return Size;
}

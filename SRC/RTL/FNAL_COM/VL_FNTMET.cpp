/* VL_FNTMET.cpp - character metrics, shared by both font layers: a cell is
 * fixed by the font size alone, so the answers never depend on which glyphs
 * a layer can deliver. */
#include "VL_FNTAL.h"

extern "C" {

INT16 VL_GetCharWidth(UINT8 CharCode, VL_FONTNAME FontName, VL_FONTSIZE FontSize) {
    (void)CharCode;
    (void)FontName;
    /* A shift, not a division: the same result, and no divide routine on
     * processors without a divider. */
    return (INT16)(((UINT16)FontSize + 1) >> 1);
}

INT16 VL_GetCharHeight(UINT8 CharCode, VL_FONTNAME FontName, VL_FONTSIZE FontSize) {
    (void)CharCode;
    (void)FontName;
    return (INT16)FontSize;
}

INT16 VL_GetFECharWidth(UINT8 Byte1, UINT8 Byte2, VL_FONTNAME FontName, VL_FONTSIZE FontSize) {
    (void)Byte1;
    (void)Byte2;
    (void)FontName;
    return (INT16)FontSize;
}

INT16 VL_GetFECharHeight(UINT8 Byte1, UINT8 Byte2, VL_FONTNAME FontName, VL_FONTSIZE FontSize) {
    (void)Byte1;
    (void)Byte2;
    (void)FontName;
    return (INT16)FontSize;
}

}  /* extern "C" */

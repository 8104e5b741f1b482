/* VL_TEXT.cpp - measuring and drawing mixed single-byte / GB2312 strings.
 *
 * Character boundary: a byte of 80h or above followed by a non-zero byte is
 * one double-byte character; every other byte is a single-byte character. */
#include "VL_TEXT.h"

#include "VL_GIAL.h"
#include "VL_MTAL.h"

/* The one glyph buffer of all text output, guarded by VL_Lock. */
static VL_FONTBUFBYTE FontBuf[32];

/* Is the character at p a double-byte one? */
static BOOL IsDoubleByte(const TEXTCHAR *p) { return (p[0] >= 0x80 && p[1] != 0) ? TRUE : FALSE; }

/* Reads the glyph of the character at p into FontBuf and gives its cell;
 * returns the number of bytes the character takes (1 or 2). */
static INT16 ReadCharacter(const TEXTCHAR *p, VL_FONTNAME FontName, VL_FONTSIZE FontSize,
                           VL_FONTBUFSIZE *pReadBufSize, INT16 *pFontWidth, INT16 *pFontHeight) {
    if (IsDoubleByte(p)) {
        *pReadBufSize = VL_ReadFECharFont(p[0], p[1], FontName, FontSize, FontBuf, sizeof FontBuf);
        *pFontWidth = VL_GetFECharWidth(p[0], p[1], FontName, FontSize);
        *pFontHeight = VL_GetFECharHeight(p[0], p[1], FontName, FontSize);
        return 2;
    }
    *pReadBufSize = VL_ReadCharFont(p[0], FontName, FontSize, FontBuf, sizeof FontBuf);
    *pFontWidth = VL_GetCharWidth(p[0], FontName, FontSize);
    *pFontHeight = VL_GetCharHeight(p[0], FontName, FontSize);
    return 1;
}

/* Draws the glyph in FontBuf with its top-left corner at (x, y): each row
 * starts on a new byte, and drawing stops where the read bytes end. Only
 * foreground pixels are written. */
static void DrawGlyph(VL_XCOORD x, VL_YCOORD y, VL_COLOR Color, VL_FONTBUFSIZE ReadBufSize, INT16 FontWidth,
                      INT16 FontHeight) {
    INT16 b = 0;
    for (INT16 r = 0; r < FontHeight; ++r) {
        if (b >= ReadBufSize) return;
        INT16 k = 0;
        for (INT16 c = 0; c < FontWidth; ++c) {
            if (k == 8) {
                k = 0;
                ++b;
                if (b >= ReadBufSize) return;
            }
            if (FontBuf[b] & (0x80 >> k)) {
                VL_PutPixel((VL_XCOORD)(x + c), (VL_YCOORD)(y + r), Color);
            }
            ++k;
        }
        ++b;
    }
}

extern "C" {

INT16 VL_GetTextWidth(PTEXTSTR TextStr, VL_FONTNAME FontName, VL_FONTSIZE FontSize) {
    INT16 TextWidth = 0;
    if (TextStr == NULL) return 0;
    const TEXTCHAR *p = TextStr;
    while (*p != 0) {
        if (IsDoubleByte(p)) {
            TextWidth = (INT16)(TextWidth + VL_GetFECharWidth(p[0], p[1], FontName, FontSize));
            p += 2;
        } else {
            TextWidth = (INT16)(TextWidth + VL_GetCharWidth(p[0], FontName, FontSize));
            p += 1;
        }
    }
    return TextWidth;
}

INT16 VL_GetTextHeight(PTEXTSTR TextStr, VL_FONTNAME FontName, VL_FONTSIZE FontSize) {
    if (TextStr == NULL || TextStr[0] == 0) return VL_GetCharHeight(0, FontName, FontSize);
    INT16 TextHeight = 0;
    const TEXTCHAR *p = TextStr;
    while (*p != 0) {
        INT16 h;
        if (IsDoubleByte(p)) {
            h = VL_GetFECharHeight(p[0], p[1], FontName, FontSize);
            p += 2;
        } else {
            h = VL_GetCharHeight(p[0], FontName, FontSize);
            p += 1;
        }
        if (h > TextHeight) TextHeight = h;
    }
    return TextHeight;
}

void VL_TextOut(VL_XCOORD x, VL_YCOORD y, VL_COLOR Color, PTEXTSTR TextStr, VL_FONTNAME FontName,
                VL_FONTSIZE FontSize) {
    if (TextStr == NULL) return;
    VL_XCOORD CurrX = x;
    const TEXTCHAR *p = TextStr;
    while (*p != 0) {
        VL_Lock();
        VL_FONTBUFSIZE ReadBufSize;
        INT16 FontWidth;
        INT16 FontHeight;
        p += ReadCharacter(p, FontName, FontSize, &ReadBufSize, &FontWidth, &FontHeight);
        DrawGlyph(CurrX, y, Color, ReadBufSize, FontWidth, FontHeight);
        CurrX = (VL_XCOORD)(CurrX + FontWidth);
        VL_Unlock();
    }
}

void VL_TextOutEx(VL_XCOORD x, VL_YCOORD y, INT16 MaxWidth, INT16 MaxHeight, VL_COLOR Color, PTEXTSTR TextStr,
                  VL_FONTNAME FontName, VL_FONTSIZE FontSize) {
    if (TextStr == NULL) return;
    if (VL_GetTextHeight(TextStr, FontName, FontSize) > MaxHeight) return;
    VL_XCOORD CurrX = x;
    INT32 TextWidth = 0;
    const TEXTCHAR *p = TextStr;
    while (*p != 0) {
        VL_Lock();
        VL_FONTBUFSIZE ReadBufSize;
        INT16 FontWidth;
        INT16 FontHeight;
        p += ReadCharacter(p, FontName, FontSize, &ReadBufSize, &FontWidth, &FontHeight);
        TextWidth += FontWidth;
        if (TextWidth > MaxWidth) {
            VL_Unlock();
            return;
        }
        DrawGlyph(CurrX, y, Color, ReadBufSize, FontWidth, FontHeight);
        CurrX = (VL_XCOORD)(CurrX + FontWidth);
        VL_Unlock();
    }
}

}  /* extern "C" */

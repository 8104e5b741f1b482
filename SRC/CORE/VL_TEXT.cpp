/* VL_TEXT.cpp - measuring and drawing mixed single-byte / GB2312 strings.
 *
 * Character boundary: a byte of 80h or above followed by a non-zero byte is
 * one double-byte character; every other byte is a single-byte character. */
#include "VL_TEXT.h"

#include "VL_GIAL.h"
#include "VL_MTAL.h"
#include "VL_NOINL.h"
#include "VL_WRAP16.h"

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

/* The glyph loop of both outputs: one lock per character, held from the
 * glyph read until its pixels are drawn. With Limited, stops before the
 * first character that would take the total width past MaxWidth (that
 * character's glyph has been read by then). */
static void PutText(VL_XCOORD x, VL_YCOORD y, BOOL Limited, INT16 MaxWidth, VL_COLOR Color, PTEXTSTR TextStr,
                    VL_FONTNAME FontName, VL_FONTSIZE FontSize) {
    if (TextStr == NULL) return;
    VL_XCOORD CurrX = x;
    /* MaxWidth less the width drawn so far: the font layer's widths are
     * never negative, so once a character fits this stays 0..MaxWidth and
     * the test is exact in 16 bits. */
    INT16 Left = MaxWidth;
    const TEXTCHAR *p = TextStr;
    while (*p != 0) {
        VL_Lock();
        VL_FONTBUFSIZE ReadBufSize;
        INT16 FontWidth;
        INT16 FontHeight;
        p += ReadCharacter(p, FontName, FontSize, &ReadBufSize, &FontWidth, &FontHeight);
        if (Limited) {
            if (FontWidth > Left) {
                VL_Unlock();
                return;
            }
            Left = (INT16)(Left - FontWidth);
        }
        VL_PutGlyph(CurrX, y, FontBuf, ReadBufSize, FontWidth, FontHeight, Color);
        CurrX = VL_Add16(CurrX, FontWidth);
        VL_Unlock();
    }
}

/* One walk for both measures: the sum of the characters' widths (wrapping
 * at 16 bits), or with Height the largest of their heights (0 for none).
 * Out of line: inlined, each measure would carry its own copy. */
static VL_NOINLINE INT16 Measure(const TEXTCHAR *p, VL_FONTNAME FontName, VL_FONTSIZE FontSize, BOOL Height) {
    INT16 Result = 0;
    while (*p != 0) {
        INT16 v;
        if (IsDoubleByte(p)) {
            v = Height ? VL_GetFECharHeight(p[0], p[1], FontName, FontSize)
                       : VL_GetFECharWidth(p[0], p[1], FontName, FontSize);
            p += 2;
        } else {
            v = Height ? VL_GetCharHeight(p[0], FontName, FontSize) : VL_GetCharWidth(p[0], FontName, FontSize);
            p += 1;
        }
        if (!Height) {
            Result = VL_Add16(Result, v);
        } else if (v > Result) {
            Result = v;
        }
    }
    return Result;
}

extern "C" {

INT16 VL_GetTextWidth(PTEXTSTR TextStr, VL_FONTNAME FontName, VL_FONTSIZE FontSize) {
    if (TextStr == NULL) return 0;
    return Measure(TextStr, FontName, FontSize, FALSE);
}

INT16 VL_GetTextHeight(PTEXTSTR TextStr, VL_FONTNAME FontName, VL_FONTSIZE FontSize) {
    if (TextStr == NULL || TextStr[0] == 0) return VL_GetCharHeight(0, FontName, FontSize);
    return Measure(TextStr, FontName, FontSize, TRUE);
}

void VL_TextOut(VL_XCOORD x, VL_YCOORD y, VL_COLOR Color, PTEXTSTR TextStr, VL_FONTNAME FontName,
                VL_FONTSIZE FontSize) {
    PutText(x, y, FALSE, 0, Color, TextStr, FontName, FontSize);
}

void VL_TextOutEx(VL_XCOORD x, VL_YCOORD y, INT16 MaxWidth, INT16 MaxHeight, VL_COLOR Color, PTEXTSTR TextStr,
                  VL_FONTNAME FontName, VL_FONTSIZE FontSize) {
    if (TextStr == NULL) return;
    if (VL_GetTextHeight(TextStr, FontName, FontSize) > MaxHeight) return;
    PutText(x, y, TRUE, MaxWidth, Color, TextStr, FontName, FontSize);
}

}  /* extern "C" */

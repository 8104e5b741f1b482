// bench.cpp - BENCH.COM: emulated time of the DOS port's drawing, run by
// tools/dosboard/bench.sh once with the port's fast paths and once without
// them (the toolkit's portable ones over the reference per-pixel
// sequences). Writes BENCH.TXT: one "name periods" line per operation, in
// PIT periods (VL_DOSCLOCK.h) for one repetition.
#include "VL.h"
#include "VL_DOSBIOS.h"
#include "VL_DOSCLOCK.h"

namespace {

char Text[512];
UINT16 At = 0;

void Line(const char *Name, UINT32 Periods) {
    while (*Name) Text[At++] = *Name++;
    Text[At++] = ' ';
    char Digits[10];
    UINT8 n = 0;
    do {
        Digits[n++] = (char)('0' + Periods % 10);
        Periods /= 10;
    } while (Periods != 0);
    while (n) Text[At++] = Digits[--n];
    Text[At++] = '\n';
}

void Save() {
    VL_DosRegs r = {0x3C00, 0, 0, (UINT16)(UINT32) "BENCH.TXT", FALSE};
    VL_DosInt21(&r);
    if (r.carry) return;
    const UINT16 h = r.ax;
    r = {0x4000, h, At, (UINT16)(UINT32)Text, FALSE};
    VL_DosInt21(&r);
    r = {0x3E00, h, 0, 0, FALSE};
    VL_DosInt21(&r);
}

// "汉字" repeated: GB2312 double-byte characters for the text line.
TEXTCHAR Chinese[] = "\xBA\xBA\xD7\xD6\xBA\xBA\xD7\xD6\xBA\xBA\xD7\xD6\xBA\xBA\xD7\xD6\xBA\xBA\xD7\xD6";

}  // namespace

int main(void) {
    VL_InitGraph(VL_CC_Black);
    VL_DosClockStart();
    UINT32 t;

    VL_Lock();
    t = VL_DosClockRead();
    for (UINT8 i = 0; i < 8; ++i) VL_FillBackground((VL_COLOR)(i + 1));
    Line("clear", (VL_DosClockRead() - t) / 8);
    VL_Unlock();

    t = VL_DosClockRead();
    for (UINT8 i = 0; i < 8; ++i) VL_FillRectangle(0, 0, 320, 240, (VL_COLOR)(i + 1));
    Line("fill", (VL_DosClockRead() - t) / 8);

    VL_FONTBUFBYTE Glyph[32];
    VL_ReadFECharFont(0xBA, 0xBA, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, Glyph, sizeof Glyph);
    VL_Lock();
    t = VL_DosClockRead();
    for (UINT8 i = 0; i < 100; ++i) {
        VL_PutGlyph((VL_XCOORD)(3 + (i % 10) * 31), (VL_YCOORD)(5 + (i / 10) * 23), Glyph, 32, 16, 16, 14);
    }
    Line("glyphs", VL_DosClockRead() - t);
    VL_Unlock();

    // The same count through text output: glyph files read per character.
    t = VL_DosClockRead();
    for (UINT8 i = 0; i < 10; ++i) {
        VL_TextOut(0, (VL_YCOORD)(i * 24), VL_CC_White, Chinese, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
    }
    Line("text", VL_DosClockRead() - t);

    VL_DosClockStop();
    VL_EndGraph();
    Save();
    return 0;
}

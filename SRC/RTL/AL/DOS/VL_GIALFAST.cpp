// VL_GIALFAST.cpp - the DOS port's fast paths: the same pixels as the plain
// per-pixel operations, with fewer controller writes and memory accesses.
// All draw in write mode 2. A byte whose eight pixels all change is written
// with Bit Mask FFh and no latch read (string stores for runs of them); a
// byte where only some change gets those bits in the Bit Mask and one latch
// read, so its other pixels keep their colours. Each call ends in write mode
// 0 with Bit Mask FFh, as the plain operations do.
#include "VL_CLIPRUN.h"
#include "VL_CLIPSCREEN.h"
#include "VL_DOSBIOS.h"
#include "VL_GIAL.h"
#include "VL_LINESTEP.h"
#include "VL_WRAP16.h"

namespace {

void Begin() {
    VL_DosSetFs(VL_DOS_VIDEO_SEGMENT);
    VL_VgaGc(VL_VGA_GC_MODE, 0x02);
}

void End() {
    VL_VgaGc(VL_VGA_GC_BIT_MASK, 0xFF);
    VL_VgaGc(VL_VGA_GC_MODE, 0x00);
}

// Some pixels of one byte: Bit Mask, latch read, write.
inline void Merge(UINT16 Offset, UINT8 Mask, VL_COLOR Color) {
    VL_VgaGc(VL_VGA_GC_BIT_MASK, Mask);
    (void)VL_DosPeek(Offset);
    VL_DosPoke(Offset, Color);
}

// Columns First..Last (0 <= First <= Last < 640) of the row at Row.
void Run(UINT16 Row, INT16 First, INT16 Last, VL_COLOR Color) {
    const UINT16 b0 = (UINT16)(Row + ((UINT16)First >> 3));
    const UINT16 b1 = (UINT16)(Row + ((UINT16)Last >> 3));
    const UINT8 m0 = (UINT8)(0xFFu >> (First & 7));
    const UINT8 m1 = (UINT8)(0xFFu << (7 - (Last & 7)));
    if (b0 == b1) {
        Merge(b0, (UINT8)(m0 & m1), Color);
        return;
    }
    Merge(b0, m0, Color);
    if (b1 - b0 > 1) {
        VL_VgaGc(VL_VGA_GC_BIT_MASK, 0xFF);
        VL_DosFillFs((UINT16)(b0 + 1), Color, (UINT16)(b1 - b0 - 1));
    }
    Merge(b1, m1, Color);
}

}  // namespace

extern "C" {

void VL_PutVerticalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color) {
    INT16 First, Last;
    if (!VL_ClipColumn(x, y, Len, VL_DOS_SCREEN_WIDTH, VL_DOS_SCREEN_HEIGHT, &First, &Last)) return;
    Begin();
    VL_VgaGc(VL_VGA_GC_BIT_MASK, (UINT8)(0x80u >> (x & 7)));
    UINT16 Offset = (UINT16)((UINT16)First * VL_VGA_BYTES_PER_ROW + ((UINT16)x >> 3));
    for (INT16 n = (INT16)(Last - First + 1); n > 0; --n) {
        (void)VL_DosPeek(Offset);
        VL_DosPoke(Offset, Color);
        Offset = (UINT16)(Offset + VL_VGA_BYTES_PER_ROW);
    }
    End();
}

void VL_PutFilledRectangle(VL_XCOORD x, VL_YCOORD y, INT16 Width, INT16 Height, VL_COLOR Color) {
    INT16 x0, x1, y0, y1;
    // The columns and the rows on their own: the clip rectangle's own edges
    // may lie off the screen.
    if (Width <= 0 || Height <= 0) return;
    if (!VL_ClipSpan(x, Width, VL_ClipRegionX1, VL_ClipRegionX2, VL_DOS_SCREEN_WIDTH - 1, &x0, &x1)) return;
    if (!VL_ClipSpan(y, Height, VL_ClipRegionY1, VL_ClipRegionY2, VL_DOS_SCREEN_HEIGHT - 1, &y0, &y1)) return;
    Begin();
    UINT16 Row = (UINT16)((UINT16)y0 * VL_VGA_BYTES_PER_ROW);
    for (INT16 n = (INT16)(y1 - y0 + 1); n > 0; --n) {
        Run(Row, x0, x1, Color);
        Row = (UINT16)(Row + VL_VGA_BYTES_PER_ROW);
    }
    End();
}

void VL_PutLine(VL_XCOORD x1, VL_YCOORD y1, VL_XCOORD x2, VL_YCOORD y2, VL_COLOR Color) {
    const UINT16 dx = x2 > x1 ? (UINT16)((UINT16)x2 - (UINT16)x1) : (UINT16)((UINT16)x1 - (UINT16)x2);
    const UINT16 dy = y2 > y1 ? (UINT16)((UINT16)y2 - (UINT16)y1) : (UINT16)((UINT16)y1 - (UINT16)y2);
    const INT16 dm = x1 < x2 ? 1 : -1;
    const INT16 dn = y1 < y2 ? 1 : -1;
    const UINT16 i = dx > dy ? dx : dy;
    UINT16 u = 0;
    UINT16 v = 0;
    VL_XCOORD x = x1;
    VL_YCOORD y = y1;
    Begin();
    for (UINT16 Step = 0;; ++Step) {
        if (VL_PIXEL_VISIBLE(x, y, VL_DOS_SCREEN_WIDTH, VL_DOS_SCREEN_HEIGHT)) {
            Merge((UINT16)((UINT16)y * VL_VGA_BYTES_PER_ROW + ((UINT16)x >> 3)), (UINT8)(0x80u >> (x & 7)), Color);
        }
        if (Step == i) break;
        if (VL_LineStep(&u, dx, i)) x = VL_Add16(x, dm);
        if (VL_LineStep(&v, dy, i)) y = VL_Add16(y, dn);
    }
    End();
}

// A glyph row is a bit string from column x on; each screen byte it covers
// gets the up to eight bits that fall into it, limited to the clip columns,
// in one Bit Mask, latch read and write.
void VL_PutGlyph(VL_XCOORD x, VL_YCOORD y, const VL_FONTBUFBYTE *Bits, VL_FONTBUFSIZE Size, INT16 Width,
                 INT16 Height, VL_COLOR Color) {
    VL_CLIPWINDOW w;
    if (Width <= 0 || Height <= 0 || !VL_ClipWindow(VL_DOS_SCREEN_WIDTH, VL_DOS_SCREEN_HEIGHT, &w)) return;
    const UINT16 RowBytes = (UINT16)(((UINT16)Width + 7u) >> 3);
    UINT16 b = 0;
    bool Started = false;
    VL_YCOORD yr = y;
    for (INT16 r = 0; r < Height; ++r, yr = VL_Add16(yr, 1), b = (UINT16)(b + RowBytes)) {
        if (b >= Size) break;
        if (yr < w.y1 || yr > w.y2) continue;
        // Columns the row draws: the width, cut where the buffer ends.
        INT32 Cols = (INT32)(Size - b) * 8;
        if (Cols > Width) Cols = Width;
        INT32 c0 = (INT32)x;
        INT32 c1 = (INT32)x + Cols - 1;
        if (c0 < w.x1) c0 = w.x1;
        if (c1 > w.x2) c1 = w.x2;
        if (c0 > c1) continue;
        if (!Started) {
            Begin();
            Started = true;
        }
        const VL_FONTBUFBYTE *p = Bits + b;
        const UINT16 Row = (UINT16)((UINT16)yr * VL_VGA_BYTES_PER_ROW);
        for (INT32 Byte = c0 >> 3; Byte <= (c1 >> 3); ++Byte) {
            const INT32 Rel = Byte * 8 - (INT32)x;  // glyph column of the byte's leftmost pixel
            UINT8 Val;
            if (Rel < 0) {
                Val = (UINT8)(p[0] >> (UINT8)(-Rel));
            } else {
                const UINT16 k = (UINT16)(Rel >> 3);
                const UINT8 sh = (UINT8)(Rel & 7);
                const UINT8 Hi = k < RowBytes ? p[k] : 0;
                const UINT8 Lo = (sh != 0 && k + 1u < RowBytes && b + k + 1u < Size) ? p[k + 1] : 0;
                Val = (UINT8)((Hi << sh) | (sh != 0 ? (Lo >> (8 - sh)) : 0));
            }
            UINT8 Mask = 0xFF;
            if (Byte == (c0 >> 3)) Mask = (UINT8)(Mask & (0xFFu >> (c0 & 7)));
            if (Byte == (c1 >> 3)) Mask = (UINT8)(Mask & (0xFFu << (7 - (c1 & 7))));
            Val = (UINT8)(Val & Mask);
            if (Val != 0) Merge((UINT16)(Row + (UINT16)Byte), Val, Color);
        }
    }
    if (Started) End();
}

}  // extern "C"

// VL_GIAL.cpp - display device layer of the DOS port: VGA mode 12h, the
// logical 320x240 screen in its upper-left quarter, four bit planes at
// A000h. These are the plain operations: one pixel at a time in write mode
// 2, the bit mask selecting the pixel and a read loading the latches so the
// byte's other seven pixels are written back unchanged. Between operations
// the controller rests in write mode 0 with Bit Mask FFh and Map Mask FFh.
#include "VL_GIAL.h"

#include "VL_CLIPRUN.h"
#include "VL_CLIPSCREEN.h"
#include "VL_DOSBIOS.h"
#include "VL_GIALCOM.h"
#include "VL_MTAL.h"

extern "C" {

// Mode 12h is the one graphics mode every VGA has; a card or emulator that
// does not keep it after the set is treated as having no display.
BOOL VL_InitGraphEnv(void) {
    VL_Lock();
    VL_ClipRegionX1 = 0;
    VL_ClipRegionY1 = 0;
    VL_DosRegs r = {0x0012, 0, 0, 0, FALSE};
    VL_DosInt10(&r);
    r.ax = 0x0F00;
    VL_DosInt10(&r);
    if ((r.ax & 0xFF) == 0x12) {
        // All four planes take every write; nothing changes this afterwards.
        VL_VgaSeq(VL_VGA_SEQ_MAP_MASK, 0xFF);
        VL_GialScreenReady(320, 240);
        VL_Unlock();
        return TRUE;
    }
    VL_GialScreenFailed();
    VL_Unlock();
    return FALSE;
}

void VL_EndGraphEnv(void) {
    VL_Lock();
    VL_DosRegs r = {0x0003, 0, 0, 0, FALSE};
    VL_DosInt10(&r);
    VL_Unlock();
}

// The clip test, then the logical screen: clip globals set by hand beyond
// it would otherwise reach the rest of the planes, or wrap (x = -1 is byte
// 1FFFh, a pixel of row 102).
void VL_PutPixel(VL_XCOORD x, VL_YCOORD y, VL_COLOR Color) {
    if (!VL_PIXEL_VISIBLE(x, y, VL_DOS_SCREEN_WIDTH, VL_DOS_SCREEN_HEIGHT)) return;
    const UINT16 Offset = (UINT16)((UINT16)y * VL_VGA_BYTES_PER_ROW + ((UINT16)x >> 3));
    VL_DosSetFs(VL_DOS_VIDEO_SEGMENT);
    VL_VgaGc(VL_VGA_GC_MODE, 0x02);
    VL_VgaGc(VL_VGA_GC_BIT_MASK, (UINT8)(0x80u >> (x & 7)));
    (void)VL_DosPeek(Offset);
    VL_DosPoke(Offset, Color);
    VL_VgaGc(VL_VGA_GC_BIT_MASK, 0xFF);
    VL_VgaGc(VL_VGA_GC_MODE, 0x00);
}

// Each pixel has its own bit mask, latch read and
// write, also where several share a byte; only the write mode is set once.
void VL_PutHorizontalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color) {
    VL_DosSetFs(VL_DOS_VIDEO_SEGMENT);
    VL_VgaGc(VL_VGA_GC_MODE, 0x02);
    // The pixels that pass the clip and screen tests are one stretch of the
    // run: stepping over only those gives the same writes as testing every
    // pixel, without walking a run of 32767 off the screen.
    INT16 First;
    INT16 Last;
    if (VL_ClipRun(x, y, Len, VL_DOS_SCREEN_WIDTH, VL_DOS_SCREEN_HEIGHT, &First, &Last)) {
        const UINT16 Row = (UINT16)((UINT16)y * VL_VGA_BYTES_PER_ROW);
        for (INT16 xi = First; xi <= Last; ++xi) {
            const UINT16 Offset = (UINT16)(Row + ((UINT16)xi >> 3));
            VL_VgaGc(VL_VGA_GC_BIT_MASK, (UINT8)(0x80u >> (xi & 7)));
            (void)VL_DosPeek(Offset);
            VL_DosPoke(Offset, Color);
        }
    }
    VL_VgaGc(VL_VGA_GC_BIT_MASK, 0xFF);
    VL_VgaGc(VL_VGA_GC_MODE, 0x00);
}

// A byte, eight pixels, at a time; a width that is no multiple of 8 fills
// to the end of the byte holding VL_XCoordMax. Rows and bytes are counted
// against the logical screen, so VL_XCoordMax or VL_YCoordMax = 32767 ends
// the loops too.
void VL_FillBackground(VL_COLOR Color) {
    const INT16 Rows = VL_FILL_COUNT(VL_YCoordMax, VL_DOS_SCREEN_HEIGHT);
    const INT16 Cols = VL_FILL_COUNT(VL_XCoordMax, VL_DOS_SCREEN_WIDTH);
    if (Rows <= 0 || Cols <= 0) return;
    const INT16 Bytes = (INT16)((Cols + 7) >> 3);
    VL_DosSetFs(VL_DOS_VIDEO_SEGMENT);
    VL_VgaGc(VL_VGA_GC_MODE, 0x02);
    VL_VgaGc(VL_VGA_GC_BIT_MASK, 0xFF);
    for (INT16 Row = 0; Row < Rows; ++Row) {
        const UINT16 Base = (UINT16)((UINT16)Row * VL_VGA_BYTES_PER_ROW);
        for (INT16 b = 0; b < Bytes; ++b) {
            const UINT16 Offset = (UINT16)(Base + (UINT16)b);
            (void)VL_DosPeek(Offset);
            VL_DosPoke(Offset, Color);
        }
    }
    VL_VgaGc(VL_VGA_GC_MODE, 0x00);
}

}  // extern "C"

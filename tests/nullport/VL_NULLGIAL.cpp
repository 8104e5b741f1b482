// VL_NULLGIAL.cpp - the smallest complete port: a 320x240 surface in memory,
// an empty lock, a wait that returns, and an input source with no keyboard
// and no pointer. It shows that a port is its folder and one line in
// SRC/RTL/AL/PORTS; the seam test copies it into a scratch tree.
#include "VL_CLIPRUN.h"
#include "VL_CLIPSCREEN.h"
#include "VL_GIALCOM.h"
#include "VL_INSRC.h"
#include "VL_MTAL.h"
#include "VL_TMAL.h"

extern "C" {

UINT8 VL_NullScreen[240][320];

BOOL VL_InitGraphEnv(void) {
    VL_Lock();
    VL_GialScreenReady(320, 240);
    VL_FillBackground(0);
    VL_Unlock();
    return TRUE;
}
void VL_EndGraphEnv(void) {}
void VL_PutPixel(VL_XCOORD x, VL_YCOORD y, VL_COLOR Color) {
    if (!VL_PIXEL_VISIBLE(x, y, 320, 240)) return;
    VL_NullScreen[y][x] = (UINT8)(Color & 0x0F);
}
void VL_PutHorizontalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color) {
    INT16 First, Last;
    if (!VL_ClipRun(x, y, Len, 320, 240, &First, &Last)) return;
    for (INT16 i = First; i <= Last; ++i) VL_NullScreen[y][i] = (UINT8)(Color & 0x0F);
}
void VL_FillBackground(VL_COLOR Color) {
    const INT16 Rows = VL_FILL_COUNT(VL_YCoordMax, 240), Cols = VL_FILL_COUNT(VL_XCoordMax, 320);
    if (Rows <= 0 || Cols <= 0) return;
    for (INT16 r = 0; r < Rows; ++r)
        for (INT16 c = 0; c < Cols; ++c) VL_NullScreen[r][c] = (UINT8)(Color & 0x0F);
}

void VL_Lock(void) {}
void VL_Unlock(void) {}
void VL_WaitMilliseconds(UINT16 Milliseconds) { (void)Milliseconds; }

BOOL VL_KeySourceWaiting(BOOL DropPointerStates) { return (void)DropPointerStates, FALSE; }
UINT16 VL_KeySourceRead(void) { return 0; }
BOOL VL_PointerSourceReset(void) { return FALSE; }
void VL_PointerSourceSample(INT16 *px, INT16 *py, UINT8 *pButtons, BOOL Take) {
    (void)Take;
    *px = 0;
    *py = 0;
    *pButtons = 0;
}
void VL_PointerSourceCursor(BOOL Show) { (void)Show; }

}  // extern "C"

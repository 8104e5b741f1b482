// VL_GIAL.cpp - display device layer of the PC port: a 320x240 surface of
// colour indices in memory (shown in a window when there is one).
#include "VL_GIAL.h"

#include <cstring>

#include "VL_HOSTDEV.h"
#include "VL_HOSTWIN.h"
#include "VL_MTAL.h"

using vlhost::Screen;

namespace {

// Runs are filled through the C library's memset, called through a pointer
// the compiler cannot see through: with the run's bounds known (at most 320
// bytes) it would otherwise expand the fill inline as a string instruction
// whose start-up cost dominates such short runs.
void *(*volatile RowFill)(void *, int, size_t) = std::memset;

}  // namespace

extern "C" {

INT16 VL_XCoordMax = 0;
INT16 VL_YCoordMax = 0;
INT16 VL_ClipRegionX1 = 0;
INT16 VL_ClipRegionY1 = 0;
INT16 VL_ClipRegionX2 = 0;
INT16 VL_ClipRegionY2 = 0;

BOOL VL_InitGraphEnv(void) {
    VL_Lock();
    VL_ClipRegionX1 = 0;
    VL_ClipRegionY1 = 0;
    if (vlhost::DisplayInit()) {
        VL_XCoordMax = vlhost::kScreenWidth - 1;
        VL_YCoordMax = vlhost::kScreenHeight - 1;
        VL_ClipRegionX2 = VL_XCoordMax;
        VL_ClipRegionY2 = VL_YCoordMax;
        VL_Unlock();
        return TRUE;
    }
    VL_XCoordMax = 0;
    VL_YCoordMax = 0;
    VL_ClipRegionX2 = 0;
    VL_ClipRegionY2 = 0;
    VL_Unlock();
    return FALSE;
}

void VL_EndGraphEnv(void) {
    VL_Lock();
    vlhost::DisplayEnd();
    VL_Unlock();
}

// The clip test is inclusive on all four edges and signed; the surface bounds
// are checked as well, so globals set by hand can never reach outside it.
void VL_PutPixel(VL_XCOORD x, VL_YCOORD y, VL_COLOR Color) {
    if (x < VL_ClipRegionX1 || x > VL_ClipRegionX2 || y < VL_ClipRegionY1 || y > VL_ClipRegionY2) return;
    if (x < 0 || y < 0 || x >= vlhost::kScreenWidth || y >= vlhost::kScreenHeight) return;
    Screen[y][x] = static_cast<uint8_t>(Color & 0x0F);
    vlhost::ScreenDirty = true;
}

// Same effect as one clipped VL_PutPixel per pixel from x to x + Len - 1, but
// the run is clipped once and the row filled in one go.
void VL_PutHorizontalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color) {
    if (Len <= 0) return;
    if (y < VL_ClipRegionY1 || y > VL_ClipRegionY2 || y < 0 || y >= vlhost::kScreenHeight) return;
    long first = x;
    long last = static_cast<long>(x) + Len - 1;
    if (first < VL_ClipRegionX1) first = VL_ClipRegionX1;
    if (last > VL_ClipRegionX2) last = VL_ClipRegionX2;
    if (first < 0) first = 0;
    if (last > vlhost::kScreenWidth - 1) last = vlhost::kScreenWidth - 1;
    if (first > last) return;
    RowFill(&Screen[y][first], Color & 0x0F, static_cast<size_t>(last - first + 1));
    vlhost::ScreenDirty = true;
}

// Fills exactly 0..VL_XCoordMax x 0..VL_YCoordMax without any clip test (after
// a failed VL_InitGraphEnv that is the single pixel (0, 0)).
void VL_FillBackground(VL_COLOR Color) {
    long rows = static_cast<long>(VL_YCoordMax) + 1;
    long cols = static_cast<long>(VL_XCoordMax) + 1;
    if (rows > vlhost::kScreenHeight) rows = vlhost::kScreenHeight;
    if (cols > vlhost::kScreenWidth) cols = vlhost::kScreenWidth;
    if (rows <= 0 || cols <= 0) return;
    if (cols == vlhost::kScreenWidth) {
        std::memset(&Screen[0][0], Color & 0x0F, static_cast<size_t>(rows) * vlhost::kScreenWidth);
    } else {
        for (long r = 0; r < rows; ++r) RowFill(&Screen[r][0], Color & 0x0F, static_cast<size_t>(cols));
    }
    vlhost::ScreenDirty = true;
}

}  // extern "C"

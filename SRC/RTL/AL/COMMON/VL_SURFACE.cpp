// VL_SURFACE.cpp - the plain display operations over the shared in-memory
// surface (VL_SURFACE.h): the pixel, the run and the background fill. Each
// keeps to the surface whatever the clip globals say.
#include "VL_SURFACE.h"

#include <string.h>

#include "VL_CLIPRUN.h"
#include "VL_CLIPSCREEN.h"
#include "VL_GIAL.h"

extern "C" {
UINT8 VL_Surface[VL_SURFACE_HEIGHT][VL_SURFACE_WIDTH];
UINT8 VL_SurfaceDirty = 1;
void *(*volatile VL_SurfaceRowFill)(void *, int, size_t) = memset;
}

extern "C" {

// The clip test is inclusive on all four edges and signed; the surface bounds
// are checked as well, so globals set by hand can never reach outside it.
void VL_PutPixel(VL_XCOORD x, VL_YCOORD y, VL_COLOR Color) {
    if (!VL_PIXEL_VISIBLE(x, y, VL_SURFACE_WIDTH, VL_SURFACE_HEIGHT)) return;
    VL_Surface[y][x] = (UINT8)(Color & 0x0F);
    VL_SurfaceDirty = 1;
}

// Same effect as one clipped VL_PutPixel per pixel from x to x + Len - 1, but
// the run is clipped once and the row filled in one go.
void VL_PutHorizontalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color) {
    INT16 first;
    INT16 last;
    if (!VL_ClipRun(x, y, Len, VL_SURFACE_WIDTH, VL_SURFACE_HEIGHT, &first, &last)) return;
    VL_SurfaceRowFill(&VL_Surface[y][first], Color & 0x0F, (size_t)(last - first + 1));
    VL_SurfaceDirty = 1;
}

// Fills exactly 0..VL_XCoordMax x 0..VL_YCoordMax without any clip test (after
// a failed VL_InitGraphEnv that is the single pixel (0, 0)).
void VL_FillBackground(VL_COLOR Color) {
    const long rows = VL_FILL_COUNT(VL_YCoordMax, VL_SURFACE_HEIGHT);
    const long cols = VL_FILL_COUNT(VL_XCoordMax, VL_SURFACE_WIDTH);
    if (rows <= 0 || cols <= 0) return;
    if (cols == VL_SURFACE_WIDTH) {
        memset(&VL_Surface[0][0], Color & 0x0F, (size_t)rows * VL_SURFACE_WIDTH);
    } else {
        for (long r = 0; r < rows; ++r) VL_SurfaceRowFill(&VL_Surface[r][0], Color & 0x0F, (size_t)cols);
    }
    VL_SurfaceDirty = 1;
}

}  // extern "C"

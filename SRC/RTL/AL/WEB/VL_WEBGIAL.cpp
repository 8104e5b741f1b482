// VL_WEBGIAL.cpp - display device layer of the browser port: a 320x240
// surface of colour indices in wasm memory, which the page paints on its
// canvas when the dirty flag says it changed. No emscripten calls of its
// own (the page's side is VL_WEBPAGE.h), so it also builds for the PC.
#include <cstdint>
#include <cstring>

#include "VL_CLIPRUN.h"
#include "VL_CLIPSCREEN.h"
#include "VL_GIALCOM.h"
#include "VL_MTAL.h"
#include "VL_WEBPAGE.h"

namespace {

constexpr int kWidth = VL_WEB_WIDTH;
constexpr int kHeight = VL_WEB_HEIGHT;

// The one VGA palette as the canvas's RGBA words (little-endian: red first).
#define VL_WEB_RGBA(r, g, b) (0xFF000000u | (uint32_t(b) << 16) | (uint32_t(g) << 8) | uint32_t(r)),
const UINT32 Rgba[16] = {VL_VGA_PALETTE(VL_WEB_RGBA)};
#undef VL_WEB_RGBA

}  // namespace

extern "C" {

UINT8 VL_WebScreen[VL_WEB_HEIGHT][VL_WEB_WIDTH];
UINT8 VL_WebDirty = 1;

BOOL VL_InitGraphEnv(void) {
    VL_Lock();
    // Setting the mode clears the screen, as a display does when it starts.
    std::memset(VL_WebScreen, 0, sizeof VL_WebScreen);
    VL_WebDirty = 1;
    VL_WebAttach(&VL_WebScreen[0][0], &VL_WebDirty, Rgba);
    VL_GialScreenReady(kWidth, kHeight);
    VL_Unlock();
    return TRUE;
}

void VL_EndGraphEnv(void) { VL_WebFrame(); }

// The clip test is inclusive on all four edges; the surface bounds are
// checked as well, so globals set by hand never reach outside it.
void VL_PutPixel(VL_XCOORD x, VL_YCOORD y, VL_COLOR Color) {
    if (!VL_PIXEL_VISIBLE(x, y, kWidth, kHeight)) return;
    VL_WebScreen[y][x] = static_cast<uint8_t>(Color & 0x0F);
    VL_WebDirty = 1;
}

void VL_PutHorizontalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color) {
    INT16 first;
    INT16 last;
    if (!VL_ClipRun(x, y, Len, kWidth, kHeight, &first, &last)) return;
    std::memset(&VL_WebScreen[y][first], Color & 0x0F, static_cast<size_t>(last - first + 1));
    VL_WebDirty = 1;
}

// Exactly 0..VL_XCoordMax x 0..VL_YCoordMax, no clip test.
void VL_FillBackground(VL_COLOR Color) {
    const long rows = VL_FILL_COUNT(VL_YCoordMax, kHeight);
    const long cols = VL_FILL_COUNT(VL_XCoordMax, kWidth);
    if (rows <= 0 || cols <= 0) return;
    for (long r = 0; r < rows; ++r) std::memset(&VL_WebScreen[r][0], Color & 0x0F, static_cast<size_t>(cols));
    VL_WebDirty = 1;
}

}  // extern "C"

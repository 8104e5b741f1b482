// VL_GIAL.cpp - display device layer of the browser port: the start and
// end of the shared 320x240 surface of colour indices (COMMON's
// VL_SURFACE.cpp and VL_SURFFAST.cpp draw on it) in wasm memory, which the
// page paints on its canvas when the dirty flag says it changed. No
// emscripten calls of its own (the page's side is VL_WEBPAGE.h), so it also
// builds for the PC.
#include <cstdint>
#include <cstring>

#include "VL_GIALCOM.h"
#include "VL_MTAL.h"
#include "VL_SURFACE.h"
#include "VL_WEBPAGE.h"

namespace {

// The one VGA palette as the canvas's RGBA words (little-endian: red first).
#define VL_WEB_RGBA(r, g, b) (0xFF000000u | (uint32_t(b) << 16) | (uint32_t(g) << 8) | uint32_t(r)),
const UINT32 Rgba[16] = {VL_VGA_PALETTE(VL_WEB_RGBA)};
#undef VL_WEB_RGBA

}  // namespace

extern "C" {

BOOL VL_InitGraphEnv(void) {
    VL_Lock();
    // Setting the mode clears the screen, as a display does when it starts.
    std::memset(VL_Surface, 0, sizeof VL_Surface);
    VL_SurfaceDirty = 1;
    VL_WebAttach(&VL_Surface[0][0], &VL_SurfaceDirty, Rgba);
    VL_GialScreenReady(VL_SURFACE_WIDTH, VL_SURFACE_HEIGHT);
    VL_Unlock();
    return TRUE;
}

void VL_EndGraphEnv(void) { VL_WebFrame(); }

}  // extern "C"

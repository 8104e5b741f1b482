// web_display.cpp - the browser port's display (VL_GIAL.cpp) compiled for
// the PC, for the conformance suite: this file is the page's side. Faults:
// the display attached with another surface, flag or palette than its own,
// a picture that changed with the dirty flag clear (the page would not
// repaint it), or a pixel above 15. Its start cannot fail.
#include <cstring>
#include <string>
#include <vector>

#include "VL_GIALCOM.h"
#include "VL_MTAL.h"
#include "VL_SURFACE.h"
#include "VL_WEBPAGE.h"
#include "display_port.h"

// The page and the program share one thread; the lock excludes nothing.
extern "C" void VL_Lock(void) {}
extern "C" void VL_Unlock(void) {}

namespace {

constexpr size_t kPixels = sizeof VL_Surface;
std::string Fault;
// The picture as the page last painted it (or a fixture put it).
std::vector<uint8_t> Painted(kPixels);

void Note(const std::string &what) {
    if (Fault.empty()) Fault = what;
}

}  // namespace

extern "C" void VL_WebAttach(const UINT8 *screen, UINT8 *dirty, const UINT32 *rgba) {
    if (screen != &VL_Surface[0][0] || dirty != &VL_SurfaceDirty) Note("attached another surface or dirty flag");
    for (int i = 0; i < 16; ++i) {
        const UINT8 *c = VL_VgaPaletteRgb[i];
        const UINT32 want = 0xFF000000u | (UINT32(c[2]) << 16) | (UINT32(c[1]) << 8) | c[0];
        if (rgba[i] != want) Note("palette entry " + std::to_string(i) + " is not the VGA colour as RGBA");
    }
}

extern "C" void VL_WebFrame(void) {}

namespace conformance {

const DisplayPort kDisplayPort = {
    "browser surface",
    VL_SURFACE_WIDTH,
    VL_SURFACE_HEIGHT,
    // Memory of a page just loaded holds anything.
    [] {
        std::memset(VL_Surface, 0xA5, kPixels);
        std::memcpy(Painted.data(), VL_Surface, kPixels);
        VL_SurfaceDirty = 0;
        Fault.clear();
    },
    nullptr,
    // Reading is painting: a change must have set the flag, which the page
    // then clears.
    [](uint8_t *indices) {
        if (VL_SurfaceDirty == 0 && std::memcmp(Painted.data(), VL_Surface, kPixels) != 0) {
            Note("the picture changed with the dirty flag clear");
        }
        VL_SurfaceDirty = 0;
        std::memcpy(Painted.data(), VL_Surface, kPixels);
        std::memcpy(indices, VL_Surface, kPixels);
    },
    [](const uint8_t *indices) {
        std::memcpy(VL_Surface, indices, kPixels);
        std::memcpy(Painted.data(), indices, kPixels);
    },
    [] {
        for (const auto &row : VL_Surface) {
            for (uint8_t p : row) {
                if (p > 15) Note("a pixel holds " + std::to_string(p));
            }
        }
        return Fault;
    },
    1,
};

}  // namespace conformance

// nullport_display.cpp - the null port's surface (COMMON's shared surface)
// for the display conformance suite (tests/conformance/display_port.h). Its
// start cannot fail.
#include <cstring>
#include <string>

#include "VL_SURFACE.h"
#include "display_port.h"

namespace conformance {

const DisplayPort kDisplayPort = {
    "null port surface",
    VL_SURFACE_WIDTH,
    VL_SURFACE_HEIGHT,
    [] { std::memset(VL_Surface, 0x5A, sizeof VL_Surface); },
    nullptr,
    [](uint8_t *indices) { std::memcpy(indices, VL_Surface, sizeof VL_Surface); },
    [](const uint8_t *indices) { std::memcpy(VL_Surface, indices, sizeof VL_Surface); },
    [] {
        for (const auto &row : VL_Surface) {
            for (UINT8 p : row) {
                if (p > 15) return std::string("a pixel holds ") + std::to_string(p);
            }
        }
        return std::string();
    },
    1,
};

}  // namespace conformance

// nullport_display.cpp - the null port's surface for the display
// conformance suite (tests/conformance/display_port.h). Its start cannot fail.
#include <cstring>
#include <string>

#include "VL_TYPES.h"
#include "display_port.h"

extern "C" UINT8 VL_NullScreen[240][320];

namespace conformance {

const DisplayPort kDisplayPort = {
    "null port surface",
    320,
    240,
    [] { std::memset(VL_NullScreen, 0x5A, sizeof VL_NullScreen); },
    nullptr,
    [](uint8_t *indices) { std::memcpy(indices, VL_NullScreen, sizeof VL_NullScreen); },
    [](const uint8_t *indices) { std::memcpy(VL_NullScreen, indices, sizeof VL_NullScreen); },
    [] {
        for (const auto &row : VL_NullScreen) {
            for (UINT8 p : row) {
                if (p > 15) return std::string("a pixel holds ") + std::to_string(p);
            }
        }
        return std::string();
    },
    1,
};

}  // namespace conformance

// host_display.cpp - the PC port's display for the conformance suite: the
// in-memory surface, whose start can be made to fail.
#include <cstring>

#include "VL_HOST.h"
#include "VL_HOSTDEV.h"
#include "display_port.h"

namespace conformance {

const DisplayPort kDisplayPort = {
    "PC surface",
    vlhost::kScreenWidth,
    vlhost::kScreenHeight,
    [] { VL_HostReset(); },
    [] { VL_HostSetDisplayAvailable(FALSE); },
    [](uint8_t *indices) { std::memcpy(indices, vlhost::Screen, sizeof vlhost::Screen); },
    [](const uint8_t *indices) { std::memcpy(vlhost::Screen, indices, sizeof vlhost::Screen); },
    [] {
        // The surface holds colour indices: anything above 15 got there
        // without its high bits cleared.
        for (const auto &row : vlhost::Screen) {
            for (uint8_t p : row) {
                if (p > 15) return std::string("a pixel holds ") + std::to_string(p);
            }
        }
        return std::string();
    },
    1,
};

}  // namespace conformance

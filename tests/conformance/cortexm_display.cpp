// cortexm_display.cpp - the Cortex-M port's frame buffer, compiled for the
// PC, for the conformance suite. Its start cannot fail.
#include <cstring>

#include "VL_CMFB.h"
#include "VL_MTAL.h"
#include "display_port.h"

// The port's lock disables interrupts; here there are none.
extern "C" void VL_Lock(void) {}
extern "C" void VL_Unlock(void) {}

namespace conformance {

namespace {

int At(int x, int y) {
    const uint8_t b = VL_CmRow(y)[x / 2];
    return (x & 1) ? b >> 4 : b & 0x0F;
}

}  // namespace

const DisplayPort kDisplayPort = {
    "Cortex-M frame buffer",
    VL_CM_SCREEN_WIDTH,
    VL_CM_SCREEN_HEIGHT,
    // The RAM of a board just switched on holds anything.
    [] { std::memset(VL_CmFrameBuffer, 0xA5, sizeof VL_CmFrameBuffer); },
    nullptr,
    [](uint8_t *indices) {
        for (int y = 0; y < VL_CM_SCREEN_HEIGHT; ++y) {
            for (int x = 0; x < VL_CM_SCREEN_WIDTH; ++x) *indices++ = static_cast<uint8_t>(At(x, y));
        }
    },
    [](const uint8_t *indices) {
        for (int y = 0; y < VL_CM_SCREEN_HEIGHT; ++y) {
            uint8_t *row = VL_CmRow(y);
            for (int x = 0; x < VL_CM_SCREEN_WIDTH; x += 2, indices += 2) {
                row[x / 2] = static_cast<uint8_t>((indices[0] & 0x0F) | (indices[1] << 4));
            }
        }
    },
    // Every nibble is a valid index; a stray write shows in the picture.
    [] { return std::string(); },
    1,
};

}  // namespace conformance

// fb_test.cpp - the Cortex-M port's frame buffer, compiled for the PC: the
// byte layout the board's LCD controller scans and the harness reads. The
// drawing itself is the display contract, checked by the conformance suite
// (tests/conformance, conformance.cortexm.*).
#include <gtest/gtest.h>

#include <cstdint>

#include "VL_CMFB.h"
#include "VL_GIAL.h"

extern "C" void VL_Lock(void) {}
extern "C" void VL_Unlock(void) {}

namespace {

const uint8_t *Bytes() { return reinterpret_cast<const uint8_t *>(VL_CmFrameBuffer); }

// Two pixels a byte with the left one in the low nibble, 160 bytes a row,
// rows from the top: pixel (x, y) is nibble x & 1 of byte y * 160 + x / 2.
TEST(FrameBuffer, PixelsLieWhereTheLcdControllerScansThem) {
    ASSERT_EQ(VL_InitGraphEnv(), TRUE);
    const struct {
        int x, y, colour;
        int byte;
        uint8_t value;  // of that byte once all pixels are drawn
    } pixels[] = {
        {0, 0, 1, 0, 0x21},        {1, 0, 2, 0, 0x21},       {2, 0, 3, 1, 0x03},
        {0, 1, 4, 160, 0x04},      {319, 0, 5, 159, 0x50},   {318, 239, 6, 38399, 0x76},
        {319, 239, 7, 38399, 0x76}, {161, 100, 9, 16080, 0x90},
    };
    for (const auto &p : pixels) {
        VL_PutPixel(static_cast<INT16>(p.x), static_cast<INT16>(p.y), static_cast<VL_COLOR>(p.colour));
    }
    int set = 0;
    for (int i = 0; i < VL_CM_FRAME_BYTES; ++i) set += Bytes()[i] != 0;
    for (const auto &p : pixels) {
        EXPECT_EQ(Bytes()[p.byte], p.value) << "pixel (" << p.x << ", " << p.y << ")";
    }
    EXPECT_EQ(set, 6);
    // The whole-screen fill stores words: every byte holds two pixels of
    // the colour.
    VL_Lock();
    VL_FillBackground(0x1C);
    VL_Unlock();
    for (int i = 0; i < VL_CM_FRAME_BYTES; ++i) ASSERT_EQ(Bytes()[i], 0xCC) << "byte " << i;
}

}  // namespace

// display_test.cpp - the Linux port's display on stand-in framebuffers
// whose screen info a test writes itself: geometries a kernel driver or a
// stand-in may report that the port must refuse rather than draw outside
// the memory, and channel layouts the shared stand-in formats do not have.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VL_GIAL.h"
#include "VL_GIALCOM.h"

// The input side is not part of this program.
extern "C" void VL_LfbAwaitEvent(void) {}

namespace {

// The 15 numbers of PATH.info (the last pair, alpha, may be 0 0).
struct Info {
    long xres, yres, bpp, lineBytes, xoffset, yoffset;
    long red[2], green[2], blue[2], alpha[2];
};

class LinuxDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/vlkit-lfbdisplay.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        path_ = dir_ + "/fb0";
        setenv("VL_FBDEV", path_.c_str(), 1);
        setenv("VL_TTY", "none", 1);
        unsetenv("VL_FBSCALE");
        unsetenv("VL_EVDEV_STEP");
    }
    void TearDown() override {
        VL_EndGraphEnv();
        unlink(path_.c_str());
        unlink((path_ + ".info").c_str());
        rmdir(dir_.c_str());
    }
    // A stand-in of `bytes` bytes (sparse) described by i.
    void Make(const Info &i, long bytes) {
        FILE *f = fopen((path_ + ".info").c_str(), "w");
        ASSERT_NE(f, nullptr);
        fprintf(f, "%ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld\n", i.xres, i.yres, i.bpp, i.lineBytes,
                i.xoffset, i.yoffset, i.red[0], i.red[1], i.green[0], i.green[1], i.blue[0], i.blue[1], i.alpha[0],
                i.alpha[1]);
        fclose(f);
        const int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, bytes), 0);
        close(fd);
    }
    std::vector<uint8_t> Memory() {
        std::vector<uint8_t> m;
        FILE *f = fopen(path_.c_str(), "rb");
        if (f == nullptr) return m;
        int c;
        while ((c = fgetc(f)) != EOF) m.push_back(static_cast<uint8_t>(c));
        fclose(f);
        return m;
    }
    std::string dir_, path_;
};

// Geometries whose screen would not lie inside the memory, or whose
// channels lie outside the pixel: refused, nothing drawn. (Each is a
// mode the size checks alone let through.)
TEST_F(LinuxDisplay, GeometryOutsideTheMemoryIsRefused) {
    const long line = 320 * 4;
    struct Case {
        const char *what;
        Info info;
        long bytes;
    } cases[] = {
        {"panned right past the line's end", {320, 240, 32, line, 8, 0, {16, 8}, {8, 8}, {0, 8}, {0, 0}}, line * 240},
        {"panned above the memory", {320, 240, 32, line, 0, -1, {16, 8}, {8, 8}, {0, 8}, {0, 0}}, line * 240},
        {"panned left of the memory", {320, 240, 32, line + 4, -1, 0, {16, 8}, {8, 8}, {0, 8}, {0, 0}},
         (line + 4) * 240},
        {"rows so far down the product wraps",
         {320, 240, 32, line, 0, 0x7000000000000000L, {16, 8}, {8, 8}, {0, 8}, {0, 0}}, line * 240},
        {"red beyond the pixel's 32 bits", {320, 240, 32, line, 0, 0, {40, 8}, {8, 8}, {0, 8}, {0, 0}}, line * 240},
        {"alpha across the pixel's top", {320, 240, 32, line, 0, 0, {16, 8}, {8, 8}, {0, 8}, {28, 8}}, line * 240},
        {"blue below bit 0", {320, 240, 32, line, 0, 0, {16, 8}, {8, 8}, {-2, 8}, {0, 0}}, line * 240},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Make(c.info, c.bytes);
        EXPECT_FALSE(VL_InitGraphEnv());
        for (uint8_t b : Memory()) {
            ASSERT_EQ(b, 0) << "drawn on a refused panel";
        }
    }
}

// Channel c (8 bits) as the top `length` bits of its bits repeated: 0xFF
// stays full intensity in a channel wider than 8 bits.
uint32_t Widened(uint8_t c, int length) {
    uint32_t v = 0;
    for (int bit = 0; bit < length; ++bit) v = (v << 1) | ((c >> (7 - bit % 8)) & 1u);
    return v;
}

// Each colour index drawn as one pixel in layouts with channels of other
// widths than 8: every panel value exact, alpha opaque.
TEST_F(LinuxDisplay, EveryChannelWidthHoldsThePaletteColour) {
    struct Case {
        const char *what;
        Info info;
    } cases[] = {
        {"XRGB 2:10:10:10", {320, 240, 32, 320 * 4, 0, 0, {20, 10}, {10, 10}, {0, 10}, {0, 0}}},
        {"ABGR 2:10:10:10", {320, 240, 32, 320 * 4, 0, 0, {0, 10}, {10, 10}, {20, 10}, {30, 2}}},
        {"RGB 12:12:8", {320, 240, 32, 320 * 4, 0, 0, {20, 12}, {8, 12}, {0, 8}, {0, 0}}},
        {"RGB565", {320, 240, 16, 320 * 2, 0, 0, {11, 5}, {5, 6}, {0, 5}, {0, 0}}},
        {"RGB 4:4:4 with alpha 4", {320, 240, 16, 320 * 2, 0, 0, {8, 4}, {4, 4}, {0, 4}, {12, 4}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Info &i = c.info;
        Make(i, i.lineBytes * i.yres);
        ASSERT_TRUE(VL_InitGraphEnv());
        for (int index = 0; index < 16; ++index) {
            VL_PutPixel(static_cast<VL_XCOORD>(index), 0, static_cast<VL_COLOR>(index));
        }
        const std::vector<uint8_t> m = Memory();
        const int bytes = static_cast<int>(i.bpp / 8);
        for (int index = 0; index < 16; ++index) {
            const uint8_t *rgb = VL_VgaPaletteRgb[index];
            uint32_t want = 0;
            const long *ch[4] = {i.red, i.green, i.blue, i.alpha};
            const uint8_t level[4] = {rgb[0], rgb[1], rgb[2], 0xFF};
            for (int k = 0; k < 4; ++k) {
                if (ch[k][1] > 0) want |= Widened(level[k], static_cast<int>(ch[k][1])) << ch[k][0];
            }
            uint32_t got = 0;
            for (int b = 0; b < bytes; ++b) got |= static_cast<uint32_t>(m[index * bytes + b]) << (8 * b);
            EXPECT_EQ(got, want) << "colour " << index;
        }
        VL_EndGraphEnv();
    }
}

}  // namespace

// dcsdisplay_test.cpp - avrboard's emulated display controller: windows,
// the memory write's order and wrap, the D/C line, chip select, commands
// it ignores, and the way back from RGB565 to palette indices.
#include <gtest/gtest.h>

#include <vector>

#include "dcs_display.h"
#include "dcsbus.h"

namespace {

using avrboard::DcsDisplay;

// The controller after the port's start: awake, 16-bit pixels, landscape,
// display on, every wait over, the screen black.
struct Bus : vltest::DcsBus {
    uint64_t startBytes = 0, startPixels = 0;
    Bus() {
        At(10000000);
        Cmd(0x11);
        At(200000000);
        Cmd(0x3A);
        Data({0x55});
        Cmd(0x36);
        Data({0x28});
        Cmd(0x29);
        Window(0, 0, 319, 239);
        Pixels(320 * 240, 0);
        startBytes = d.bytes();
        startPixels = d.pixelWrites();
    }
};

TEST(DcsDisplay, PaletteRoundTrip) {
    Bus bus;
    for (int i = 0; i < 16; ++i) {
        bus.Window(i, 0, i, 0);
        bus.Pixels(1, DcsDisplay::PaletteRgb565(i));
    }
    bus.Window(16, 0, 16, 0);
    bus.Pixels(1, 0x1234);  // no palette colour
    const uint8_t *idx = bus.d.Indices();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(idx[i], i);
    EXPECT_EQ(idx[16], 0);
    EXPECT_EQ(bus.d.foreignPixels(), 1u);
    // Two palette colours never share an RGB565 value.
    for (int a = 0; a < 16; ++a)
        for (int b = a + 1; b < 16; ++b) EXPECT_NE(DcsDisplay::PaletteRgb565(a), DcsDisplay::PaletteRgb565(b));
}

TEST(DcsDisplay, MemoryWriteRunsAlongRowsAndWraps) {
    Bus bus;
    const uint16_t red = DcsDisplay::PaletteRgb565(4), blue = DcsDisplay::PaletteRgb565(1);
    bus.Window(10, 20, 12, 21);  // 3 x 2
    bus.Pixels(6, red);
    bus.Pixels(2, blue);  // wraps to the window's first two pixels
    EXPECT_EQ(bus.d.Pixel(10, 20), blue);
    EXPECT_EQ(bus.d.Pixel(11, 20), blue);
    EXPECT_EQ(bus.d.Pixel(12, 20), red);
    EXPECT_EQ(bus.d.Pixel(10, 21), red);
    EXPECT_EQ(bus.d.Pixel(12, 21), red);
    EXPECT_EQ(bus.d.Pixel(13, 20), 0);
    EXPECT_EQ(bus.d.Pixel(10, 22), 0);
    EXPECT_EQ(bus.d.pixelWrites() - bus.startPixels, 8u);
    // A new memory write starts at the window's start again.
    bus.Cmd(0x2C);
    bus.Pixels(1, red);
    EXPECT_EQ(bus.d.Pixel(10, 20), red);
}

TEST(DcsDisplay, OnlyTheWindowCommandsAndMemoryWriteTouchPixels) {
    Bus bus;
    const uint16_t white = DcsDisplay::PaletteRgb565(15);
    bus.Window(0, 0, 319, 239);
    bus.Pixels(1, white);
    bus.Cmd(0x36);  // MADCTL: its parameter is no pixel
    bus.Data({0x28});
    bus.Cmd(0xB1);  // unknown: counted, parameters ignored
    bus.Data({0xFF, 0xFF});
    EXPECT_EQ(bus.d.unknownCommands(), 1u);
    EXPECT_EQ(bus.d.pixelWrites() - bus.startPixels, 1u);
    EXPECT_EQ(bus.d.Pixel(1, 0), 0);
    // Chip select high ends the memory write: later data is no pixel.
    bus.Cmd(0x2C);
    bus.d.Byte(0xFF, true);  // half a pixel, then deselect
    bus.d.Deselect();
    bus.Data({0xFF, 0xFF});
    EXPECT_EQ(bus.d.pixelWrites() - bus.startPixels, 1u);
    EXPECT_EQ(bus.d.bytes() - bus.startBytes, 1u + 4 + 1 + 4 + 1 + 2 + 1 + 1 + 1 + 2 + 1 + 1 + 2);
}

TEST(DcsDisplay, WritesBeyondTheScreenAreCountedNotStored) {
    Bus bus;
    bus.Window(318, 239, 321, 240);  // 4 x 2, partly outside
    bus.Pixels(8, DcsDisplay::PaletteRgb565(14));
    EXPECT_EQ(bus.d.outsideWrites(), 6u);
    EXPECT_EQ(bus.d.Pixel(318, 239), DcsDisplay::PaletteRgb565(14));
    EXPECT_EQ(bus.d.Pixel(319, 239), DcsDisplay::PaletteRgb565(14));
    bus.Window(5, 5, 4, 5);
    EXPECT_EQ(bus.d.badWindows(), 1u);
}

}  // namespace

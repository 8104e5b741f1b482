// dcsrules_test.cpp - the rules avrboard's display model holds a firmware
// to, each driven with pin and byte sequences that keep or break it: the
// picture only after sleep out has settled and display on, no command while
// the controller is busy after a reset or sleep out, the reset pulse, the
// serial write clock, the memory access control (exchange, mirroring, BGR),
// the pixel formats, the inversion of IPS glass, the screen at the centre
// of a larger glass.
#include <gtest/gtest.h>

#include <string>

#include "dcs_controllers.h"
#include "dcs_display.h"
#include "dcsbus.h"

namespace {

using avrboard::DcsDisplay;
using avrboard::FindDcsController;

constexpr uint64_t kUs = 1000, kMs = 1000000;

struct Panel : vltest::DcsBus {
    explicit Panel(const char *controller = "ILI9341") : DcsBus(*FindDcsController(controller)) {}
    void ResetPulse(uint64_t width) {
        d.Reset(true);
        After(width);
        d.Reset(false);
    }
    // The port's start: reset, sleep out and its settling time, then the
    // pixel format and the access control given, display on.
    void Start(uint8_t colmod, uint8_t madctl) {
        At(1 * kMs);
        ResetPulse(1 * kMs);
        After(5 * kMs);
        Cmd(0x11);
        After(120 * kMs);
        Cmd(0x3A);
        Data({colmod});
        Cmd(0x36);
        Data({madctl});
        Cmd(0x29);
    }
    int Index(int x, int y) { return d.Indices()[y * DcsDisplay::kWidth + x]; }
};

TEST(DcsRules, NothingShowsUntilSleepOutHasSettledAndDisplayIsOn) {
    Panel p;
    p.At(1 * kMs);
    p.ResetPulse(1 * kMs);
    p.After(5 * kMs);
    p.Cmd(0x3A);
    p.Data({0x55});
    p.Cmd(0x36);
    p.Data({0x28});
    p.Window(0, 0, 319, 239);
    p.Pixels(320 * 240, DcsDisplay::PaletteRgb565(15));
    p.Cmd(0x29);
    EXPECT_FALSE(p.d.Showing()) << "asleep";
    EXPECT_EQ(p.Index(7, 7), 0);
    p.After(1 * kMs);
    p.Cmd(0x11);
    p.After(119 * kMs);
    EXPECT_FALSE(p.d.Showing()) << "still settling after sleep out";
    EXPECT_EQ(p.Index(7, 7), 0);
    p.After(1 * kMs);
    EXPECT_TRUE(p.d.Showing());
    EXPECT_EQ(p.Index(7, 7), 15);
    p.Cmd(0x28);
    EXPECT_EQ(p.Index(7, 7), 0) << "display off";
    EXPECT_EQ(p.d.violation(), "");
}

struct BusyCase {
    const char *name;
    uint8_t before;  // the command that makes the controller busy; 0: the reset pulse
    uint64_t wait;
    const char *broken;  // "" when the next command is in time
};

class DcsBusy : public ::testing::TestWithParam<BusyCase> {};

TEST_P(DcsBusy, NoCommandWhileTheControllerIsBusy) {
    const BusyCase &c = GetParam();
    Panel p;
    p.Start(0x55, 0x28);
    p.After(200 * kMs);
    if (c.before == 0) {
        p.ResetPulse(20 * kUs);
    } else {
        p.Cmd(c.before);
    }
    p.After(c.wait);
    p.Cmd(0x29);
    if (*c.broken == '\0') {
        EXPECT_EQ(p.d.violation(), "");
    } else {
        EXPECT_NE(p.d.violation().find(c.broken), std::string::npos) << p.d.violation();
        EXPECT_NE(p.d.violation().find("command 29h"), std::string::npos) << p.d.violation();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DcsBusy,
    ::testing::Values(BusyCase{"ResetThen4ms", 0, 4 * kMs, "after the reset: the ILI9341 takes no command for 5.000 ms"},
                      BusyCase{"ResetThen5ms", 0, 5 * kMs, ""},
                      BusyCase{"SoftwareResetThen4ms", 0x01, 4 * kMs, "after the software reset"},
                      BusyCase{"SoftwareResetThen5ms", 0x01, 5 * kMs, ""},
                      BusyCase{"SleepOutThen1ms", 0x11, 1 * kMs, "after the sleep out"},
                      BusyCase{"SleepOutThen5ms", 0x11, 5 * kMs, ""}),
    [](const ::testing::TestParamInfo<BusyCase> &i) { return std::string(i.param.name); });

struct PulseCase {
    uint64_t width;
    bool resets;       // the registers go back to their defaults
    bool broken;       // a rule broken
};

class DcsResetPulse : public ::testing::TestWithParam<PulseCase> {};

// A pulse under 5 us is a spike the controller ignores, one of 10 us or
// more a reset; anything between is neither, and a fault.
TEST_P(DcsResetPulse, SpikeOrReset) {
    const PulseCase &c = GetParam();
    Panel p;
    p.Start(0x55, 0x28);
    p.After(200 * kMs);
    p.ResetPulse(c.width);
    p.After(10 * kMs);
    EXPECT_EQ(p.d.Showing(), !c.resets) << "a reset puts the controller to sleep";
    if (c.broken) {
        EXPECT_NE(p.d.violation().find("reset pulse: 7.000 us low"), std::string::npos) << p.d.violation();
    } else {
        EXPECT_EQ(p.d.violation(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, DcsResetPulse,
                         ::testing::Values(PulseCase{3 * kUs, false, false}, PulseCase{7 * kUs, true, true},
                                           PulseCase{10 * kUs, true, false}));

TEST(DcsRules, NoByteWhileTheResetLineIsLow) {
    Panel p;
    p.Start(0x55, 0x28);
    p.After(200 * kMs);
    p.d.Reset(true);
    p.After(20 * kUs);
    p.Cmd(0x00);
    EXPECT_NE(p.d.violation().find("a byte while the reset line holds the ILI9341 in reset"), std::string::npos)
        << p.d.violation();
}

struct ClockCase {
    const char *controller;
    uint64_t period;
    bool broken;
};

class DcsClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(DcsClock, SerialWriteClockWithinTheDatasheet) {
    const ClockCase &c = GetParam();
    Panel p(c.controller);
    p.Start(c.controller == std::string("ILI9488") ? 0x66 : 0x55, 0x28);
    p.After(1 * kMs);
    p.Cmd(0x00, c.period);
    if (c.broken) {
        EXPECT_NE(p.d.violation().find("serial write clock: a period of " + std::to_string(c.period) + " ns"),
                  std::string::npos)
            << p.d.violation();
    } else {
        EXPECT_EQ(p.d.violation(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Periods, DcsClock,
                         ::testing::Values(ClockCase{"ILI9341", 99, true}, ClockCase{"ILI9341", 100, false},
                                           ClockCase{"ST7789", 15, true}, ClockCase{"ST7789", 62, false},
                                           ClockCase{"ILI9488", 49, true}, ClockCase{"ILI9488", 62, false},
                                           ClockCase{"ILI9486", 62, true}, ClockCase{"ILI9486", 125, false}));

struct AccessCase {
    const char *controller;
    uint8_t madctl;
    int col, page;   // where the pixel is written
    int x, y;        // where the viewer sees it on the screen
    int index;       // as which colour, red written
};

class DcsAccess : public ::testing::TestWithParam<AccessCase> {};

// The viewer looks at the glass as the module is mounted for the toolkit's
// landscape: any other access control shows the picture exchanged, mirrored
// or with red and blue swapped.
TEST_P(DcsAccess, MemoryAccessControlPlacesAndColoursThePixel) {
    const AccessCase &c = GetParam();
    Panel p(c.controller);
    p.Start(0x55, 0x28);
    p.Cmd(0x21);  // the ST7789s' IPS glass needs it, the others show it inverted
    p.Cmd(0x36);
    p.Data({0x28});
    p.Window(0, 0, 319, 239);
    p.Pixels(320 * 240, 0);
    p.Cmd(0x36);
    p.Data({c.madctl});
    p.Window(c.col, c.page, c.col, c.page);
    p.Pixels(1, DcsDisplay::PaletteRgb565(4));
    if (!FindDcsController(c.controller)->invertedGlass) p.Cmd(0x20);
    p.After(200 * kMs);
    EXPECT_EQ(p.Index(c.x, c.y), c.index);
    EXPECT_EQ(p.d.violation(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, DcsAccess,
    ::testing::Values(AccessCase{"ILI9341", 0x28, 5, 2, 5, 2, 4},      // landscape, BGR: as written
                      AccessCase{"ILI9341", 0x20, 5, 2, 5, 2, 1},      // no BGR: red shows blue
                      AccessCase{"ILI9341", 0x08, 5, 2, 2, 5, 4},      // no exchange: transposed
                      AccessCase{"ILI9341", 0x68, 5, 2, 5, 237, 4},    // column order: upside down
                      AccessCase{"ILI9341", 0xA8, 5, 2, 314, 2, 4},    // row order: mirrored
                      AccessCase{"ST7789", 0x60, 5, 2, 5, 2, 4},       // its landscape, RGB
                      AccessCase{"ST7789", 0x68, 5, 2, 5, 2, 1},       // BGR on RGB glass
                      AccessCase{"ST7789", 0x20, 5, 2, 5, 237, 4},     // without the column order
                      AccessCase{"ST7789_320X240", 0xA0, 5, 2, 5, 2, 4},    // its landscape, RGB
                      AccessCase{"ST7789_320X240", 0x60, 5, 2, 314, 237, 4},  // the 240x320's: upside down
                      AccessCase{"ST7789_320X240", 0x20, 5, 2, 314, 2, 4},    // without the row order: mirrored
                      AccessCase{"ILI9486", 0x28, 85, 42, 5, 2, 4}));  // the screen at the glass's centre

TEST(DcsRules, EighteenBitPixelsTakeThreeBytes) {
    Panel p("ILI9488");
    p.Start(0x66, 0x28);
    p.Window(80, 40, 399, 279);  // the screen at the centre of 480x320
    for (int i = 0; i < 320 * 240; ++i) p.Data({0xA8, 0x00, 0xA8});  // magenta, 6 bits a channel
    p.Window(82, 41, 82, 41);
    p.Data({0xFC, 0xFC, 0x54});  // yellow
    EXPECT_EQ(p.Index(0, 0), 5);
    EXPECT_EQ(p.Index(2, 1), 14);
    EXPECT_EQ(p.d.foreignPixels(), 0u);
    EXPECT_EQ(p.d.violation(), "");
}

TEST(DcsRules, TheIli9488TakesNoSixteenBitPixelsOnItsSerialBus) {
    Panel p("ILI9488");
    p.Start(0x55, 0x28);
    EXPECT_NE(p.d.violation().find("pixel format 55h (16 bits): the ILI9488 takes 18-bit pixels only"),
              std::string::npos)
        << p.d.violation();
}

struct StrobeCase {
    const char *controller;
    uint64_t high, low, cycle;
    const char *broken;  // "" when within the datasheet
};

class DcsStrobe : public ::testing::TestWithParam<StrobeCase> {};

TEST_P(DcsStrobe, ParallelWriteStrobeWithinTheDatasheet) {
    const StrobeCase &c = GetParam();
    DcsDisplay d(*FindDcsController(c.controller), true);
    d.Strobe(c.high, c.low, c.cycle);
    if (*c.broken == '\0') {
        EXPECT_EQ(d.violation(), "");
    } else {
        EXPECT_NE(d.violation().find(c.broken), std::string::npos) << d.violation();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Strobes, DcsStrobe,
    ::testing::Values(StrobeCase{"ILI9341", 62, 62, 125, ""}, StrobeCase{"ILI9341", 62, 14, 125, "WR low for 14 ns"},
                      StrobeCase{"ILI9341", 62, 62, 65, "8080 write cycle: 65 ns"},
                      StrobeCase{"ILI9486", 35, 15, 50, ""},
                      StrobeCase{"ILI9486", 35, 15, 49, "8080 write cycle: 49 ns"},
                      // One cycle high and one low at 16 MHz: the fastest strobe an AVR makes is legal.
                      StrobeCase{"ILI9486", 62, 62, 125, ""},
                      StrobeCase{"ILI9486", 14, 62, 125, "WR high for 14 ns between two writes"},
                      StrobeCase{"ST7789_320X240", 15, 62, 77, ""}));

// On the 8080 bus the ILI9488 takes 16-bit pixels as well.
TEST(DcsRules, TheIli9488TakesSixteenBitPixelsOnThe8080Bus) {
    DcsDisplay d(*FindDcsController("ILI9488"), true);
    d.SetTime(200 * kMs);
    d.Byte(0x3A, false);
    d.Byte(0x55, true);
    EXPECT_EQ(d.violation(), "");
}

TEST(DcsRules, IpsGlassShowsTrueColoursOnlyWithTheInversionOn) {
    Panel p("ST7789");
    p.Start(0x55, 0x60);
    p.Window(0, 0, 319, 239);
    p.Pixels(320 * 240, DcsDisplay::PaletteRgb565(15));
    p.After(1 * kMs);
    EXPECT_EQ(p.Index(9, 9), 0) << "white shows black without the inversion";
    p.Cmd(0x21);
    EXPECT_EQ(p.Index(9, 9), 15);
}

}  // namespace

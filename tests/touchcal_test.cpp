// touchcal_test.cpp - the calibration program on the PC, where the pointer
// is its own reading: the crosshair of each step, the check window with a
// hit or a miss, OK and Esc ending the program, Again starting over.
#include <gtest/gtest.h>

#include <string>

#include "vltest.h"

namespace {

constexpr int kRed = 4;
constexpr int kGreen = 2;
constexpr int kWhite = 15;
constexpr int kGrey = 7;  // the window's client area

// Three presses, each a pixel or two off its crosshair's centre.
const char kThreePresses[] =
    "press 41 31\nrelease 41 31\npress 279 32\nrelease 279 32\npress 42 208\nrelease 42 208\n";

struct Case {
    const char *name;
    std::string script;  // up to the screen looked at
    const char *ending;  // what ends the program from there
    int crossX, crossY;  // where the last screen's crosshair centre is
    int colour;          // its colour there
    int cornerColour;    // the pixel at 60, 70: white outside the window, grey in it
};

class TouchcalTest : public ::testing::TestWithParam<Case> {};

TEST_P(TouchcalTest, EndsOnTheExpectedScreen) {
    if (!vltest::ProgramFontsPresent()) GTEST_SKIP() << "no 16-pixel fonts in build/bin/FNT";
    const Case &c = GetParam();
    vltest::TempDir dir;
    const std::string shot = dir.file("last.png");
    const std::string script = c.script + "screenshot " + shot + "\n" + c.ending;
    const vltest::RunResult run = vltest::RunProgram("touchcal", &script, "");
    ASSERT_EQ(run.status, 0) << run.err;
    vltest::Image img;
    ASSERT_TRUE(vltest::ReadScreenshot(shot, &img)) << run.err;
    EXPECT_EQ(img.at(c.crossX, c.crossY), c.colour);
    EXPECT_EQ(img.at(c.crossX + 12, c.crossY), c.colour);  // the arm's end
    EXPECT_EQ(img.at(c.crossX + 13, c.crossY), c.cornerColour == kGrey ? kGrey : kWhite);
    EXPECT_EQ(img.at(60, 70), c.cornerColour);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TouchcalTest,
    ::testing::Values(Case{"first", "", "key esc\n", 40, 30, kRed, kWhite},
                      Case{"second", "press 41 31\nrelease 41 31\n", "key esc\n", 280, 30, kRed, kWhite},
                      Case{"third", "press 41 31\nrelease 41 31\npress 279 32\nrelease 279 32\n", "key esc\n", 40,
                           210, kRed, kWhite},
                      // A drag is one step, taken where the pen lifts.
                      Case{"drag", "press 100 100\nmove 41 31\nrelease 41 31\n", "key esc\n", 280, 30, kRed, kWhite},
                      // Backspace goes back a step, and stays on the first.
                      Case{"back", "press 41 31\nrelease 41 31\npress 279 32\nrelease 279 32\nkey backspace\n",
                           "key esc\n", 280, 30, kRed, kWhite},
                      Case{"back_on_first", "key backspace\n", "key esc\n", 40, 30, kRed, kWhite},
                      Case{"check", kThreePresses, "click 104 182\n", 160, 116, 0, kGrey},
                      Case{"hit", std::string(kThreePresses) + "click 161 115\n", "click 104 182\n", 160, 116, kGreen,
                           kGrey},
                      Case{"miss", std::string(kThreePresses) + "click 100 80\n", "click 104 182\n", 160, 116, kRed,
                           kGrey},
                      Case{"hit_after_miss", std::string(kThreePresses) + "click 100 80\nclick 170 106\n",
                           "click 104 182\n", 160, 116, kGreen, kGrey},
                      // A tap on a button is no check.
                      Case{"button_no_check", std::string(kThreePresses) + "press 216 182\nrelease 300 230\n",
                           "click 104 182\n", 160, 116, 0, kGrey},
                      Case{"again", std::string(kThreePresses) + "click 216 182\n", "key esc\n", 40, 30, kRed,
                           kWhite}),
    [](const ::testing::TestParamInfo<Case> &info) {
        return std::string(info.param.name);
    });

}  // namespace

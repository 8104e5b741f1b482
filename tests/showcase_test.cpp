// showcase_test.cpp - the guided tour run headless under input scripts:
// every page visited, checked by screenshots taken along the way and by the
// exit status.
#include <gtest/gtest.h>

#include <string>

#include "vltest.h"

namespace {

using vltest::Image;

// VGA default palette indices of the PC port's colour constants.
constexpr int kBlack = 0;
constexpr int kBlue = 1;
constexpr int kCyan = 3;
constexpr int kLightGray = 7;
constexpr int kDarkGray = 8;
constexpr int kLightBlue = 9;
constexpr int kWhite = 15;
constexpr int kRed = 4;
constexpr int kGreen = 2;
constexpr int kYellow = 14;
// The tour's colour cycle: red, green, blue, cyan, magenta, yellow, dark grey, white.
constexpr int kColors[8] = {4, 2, 1, 3, 5, 14, 8, 15};

// One run of the tour; "@/" in the script stands for the run's directory.
class Tour {
public:
    void Run(std::string script) {
        const std::string dir = tmp_.path() + "/";
        for (size_t at = script.find("@/"); at != std::string::npos; at = script.find("@/", at + dir.size())) {
            script.replace(at, 2, dir);
        }
        result_ = vltest::RunProgram("showcase", &script, tmp_.file("final.png"));
    }
    const vltest::RunResult &result() const { return result_; }
    // Screenshot "@/name.png" of the run.
    ::testing::AssertionResult Shot(const std::string &name, Image *img) const {
        return vltest::ReadScreenshot(tmp_.file(name + ".png"), img);
    }

private:
    vltest::TempDir tmp_;
    vltest::RunResult result_;
};

// The button page's turning bar lives in (152..167, 112..127).
int SpinnerBlue(const Image &img) { return img.count(152, 112, 16, 16, kBlue); }

// Black pixels (text ink) in a rectangle.
int Ink(const Image &img, int x, int y, int w, int h) { return img.count(x, y, w, h, kBlack); }

// True if the 6x12 character cells at (x1, y1) and (x2, y2) have the same
// black pixels and some ink.
bool SameGlyph(const Image &img, int x1, int y1, int x2, int y2) {
    int ink = 0;
    for (int dy = 0; dy < 12; ++dy) {
        for (int dx = 0; dx < 6; ++dx) {
            const bool a = img.at(x1 + dx, y1 + dy) == kBlack;
            if (a != (img.at(x2 + dx, y2 + dy) == kBlack)) return false;
            ink += a;
        }
    }
    return ink > 0;
}

// Page identities, so a screenshot proves which page is on screen.
bool IsStartPage(const Image &img) {
    return img.at(0, 0) == kCyan && img.count(32, 64, 265, 17, kWhite) > 0 && img.count(96, 112, 128, 16, kBlue) > 0;
}
bool IsDrawingPage(const Image &img) {
    return img.at(0, 0) == kLightGray && img.all(32, 64, 256, 1, kColors[0]) && img.all(176, 208, 112, 16, 5);
}
bool IsTextPage(const Image &img) {
    return img.at(0, 0) == kLightGray && img.all(32, 64, 256, 1, kLightGray) &&
           img.count(32, 80, 120, 12, kColors[0]) > 0;
}
bool IsMenuPage(const Image &img) {
    // The fixed menu's light grey block beside the radio menu's.
    return img.at(0, 0) == kCyan && img.count(64, 80, 80, 70, kLightGray) > 0 &&
           img.count(176, 80, 80, 42, kLightGray) > 0 && img.all(0, 0, 320, 12, kCyan);
}
bool IsPullDownPage(const Image &img) {
    return img.at(300, 5) == kLightGray && img.at(300, 100) == kCyan && Ink(img, 32, 80, 120, 12) > 0;
}
bool IsTextBoxPage(const Image &img) {
    return img.all(150, 228, 170, 12, kLightGray) && img.at(300, 100) == kCyan && Ink(img, 56, 204, 252, 12) > 0;
}
bool IsEndPage(const Image &img) {
    return img.at(0, 0) == kCyan && img.count(32, 16, 256, 12, kRed) > 0 && img.count(32, 32, 256, 12, kGreen) > 0 &&
           img.count(32, 48, 256, 12, kBlue) > 0 && img.count(32, 176, 256, 16, kYellow) > 0 &&
           img.count(32, 208, 256, 16, kWhite) > 0;
}

// The tour from start to end with the pointer and the keyboard, visiting
// every page and exercising each page's features once.
TEST(ShowcaseTour, FullTourByPointerAndKeyboard) {
    Tour tour;
    tour.Run(vltest::ReadSession("showcase"));
    ASSERT_EQ(tour.result().status, 0) << tour.result().err;
    Image img;

    // Opening page: white headline over a black copy one pixel down and right.
    ASSERT_TRUE(tour.Shot("start", &img));
    EXPECT_TRUE(IsStartPage(img));
    EXPECT_EQ(img.count(32, 64, 265, 1, kBlack), 0) << "the shadow starts one row lower";
    EXPECT_EQ(img.count(32, 64, 1, 17, kBlack), 0) << "the shadow starts one column further right";
    int shadowEdges = 0;
    for (int y = 64; y < 80; ++y) {
        for (int x = 32; x < 297; ++x) {
            if (img.at(x, y) == kWhite && img.at(x + 1, y + 1) == kBlack) ++shadowEdges;
        }
    }
    EXPECT_GT(shadowEdges, 0);
    EXPECT_GT(img.count(80, 144, 160, 16, kGreen), 0);
    EXPECT_GT(img.count(32, 176, 256, 16, kRed), 0);
    EXPECT_GT(img.count(48, 208, 224, 16, kYellow), 0);

    // Drawing page: eight lines, eight bars, the zig-zag, the two rectangles.
    ASSERT_TRUE(tour.Shot("drawing", &img));
    EXPECT_TRUE(IsDrawingPage(img));
    EXPECT_GT(Ink(img, 32, 16, 256, 28), 0);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("colour turn " + std::to_string(i));
        EXPECT_TRUE(img.all(32, 64 + 4 * i, 256, 1, kColors[i]));
        EXPECT_TRUE(img.all(32, 65 + 4 * i, 256, 3, kLightGray));
        EXPECT_TRUE(img.all(48 + 32 * i, 112, 1, 32, kColors[i]));
        EXPECT_EQ(img.at(32 + 32 * i, 160), kColors[i]);  // top of the V's left stroke
        EXPECT_EQ(img.at(48 + 32 * i, 191), kColors[i]);  // bottom of the V
    }
    EXPECT_EQ(img.at(64 + 32 * 7, 160), kColors[7]);  // last V's right arm
    EXPECT_EQ(img.at(32, 208), kCyan);
    EXPECT_EQ(img.at(143, 223), kCyan);
    EXPECT_EQ(img.at(80, 215), kLightGray);  // the rectangle is not filled

    // Text page: the two labels in the eight colours, top to bottom.
    ASSERT_TRUE(tour.Shot("text", &img));
    EXPECT_TRUE(IsTextPage(img)) << "a pointer release must not advance the drawing page's successor";
    EXPECT_GT(Ink(img, 32, 16, 256, 44), 0);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("label row " + std::to_string(i));
        const int y = 80 + 16 * i;
        EXPECT_GT(img.count(32, y, 120, 12, kColors[i]), 0);
        EXPECT_GT(img.count(160, y, 128, 16, kColors[i]), 0);
        EXPECT_EQ(img.count(32, y, 256, 16, kColors[i]) + img.count(32, y, 256, 16, kLightGray), 256 * 16);
    }

    // Button page: the Exit button has the focus at first, the bar turns.
    ASSERT_TRUE(tour.Shot("button", &img));
    EXPECT_EQ(img.at(0, 0), kLightGray);
    EXPECT_GT(Ink(img, 32, 16, 256, 64), 0);
    EXPECT_GT(img.count(65, 201, 30, 14, kLightBlue), 0);
    EXPECT_EQ(img.count(145, 201, 30, 14, kLightBlue), 0);
    EXPECT_EQ(SpinnerBlue(img), 16) << "one bar of 16 pixels, the previous one erased";
    EXPECT_EQ(img.count(152, 112, 16, 16, kLightGray), 256 - 16);
    EXPECT_TRUE(img.all(96, 152, 128, 16, kLightGray));

    ASSERT_TRUE(tour.Shot("button-help", &img));
    EXPECT_GT(img.count(145, 201, 30, 14, kLightBlue), 0) << "Help takes the focus";
    EXPECT_EQ(img.count(65, 201, 30, 14, kLightBlue), 0);
    EXPECT_EQ(SpinnerBlue(img), 16);
    const int helpBlue = img.count(96, 152, 128, 16, kBlue);
    EXPECT_GT(helpBlue, 0);
    Image help = img;

    ASSERT_TRUE(tour.Shot("button-about", &img));
    EXPECT_GT(img.count(225, 201, 30, 14, kLightBlue), 0);
    EXPECT_EQ(img.count(145, 201, 30, 14, kLightBlue), 0);
    EXPECT_GT(img.count(96, 152, 128, 16, kBlue), 0);
    int differing = 0;
    for (int y = 152; y < 168; ++y) {
        for (int x = 96; x < 224; ++x) differing += img.at(x, y) != help.at(x, y);
    }
    EXPECT_GT(differing, 0) << "the About text replaces the Help text";

    // Base menu page: the fixed menu has the focus, item 0 selected.
    ASSERT_TRUE(tour.Shot("menu", &img));
    EXPECT_TRUE(IsMenuPage(img));
    EXPECT_EQ(SpinnerBlue(img), 0) << "the turning bar stops with the button page";
    EXPECT_GT(Ink(img, 32, 16, 256, 44), 0);
    EXPECT_GT(img.count(64, 80, 80, 14, kBlue), 14 * 40) << "focused selection: blue row";
    EXPECT_TRUE(img.all(65, 161, 78, 1, kBlack)) << "list box border";
    EXPECT_EQ(img.at(103, 166), kBlack) << "apex of the up arrow";
    EXPECT_TRUE(img.all(100, 169, 7, 1, kBlack)) << "base of the up arrow";

    // After a third-item click, a radio choice and a list choice.
    ASSERT_TRUE(tour.Shot("menu-chosen", &img));
    EXPECT_TRUE(IsMenuPage(img)) << "items other than the fifth do nothing";
    EXPECT_EQ(img.count(64, 80, 80, 70, kBlue), 0) << "the fixed menu lost the focus";
    EXPECT_GT(img.count(64, 108, 80, 14, kWhite), 0) << "its third item stays selected";
    EXPECT_EQ(img.count(64, 80, 80, 14, kWhite), 0);
    // Radio: the diamond on the second row (centre row 100).
    EXPECT_TRUE(img.all(177, 100, 5, 1, kWhite));
    EXPECT_EQ(img.at(179, 98), kWhite);
    EXPECT_EQ(img.count(176, 80, 6, 14, kWhite), 0);
    // List box scrolled by one, second row chosen and focused.
    EXPECT_GT(img.count(68, 172, 72, 14, kBlue), 14 * 40);
    EXPECT_EQ(img.count(68, 186, 72, 28, kBlue), 0);
    EXPECT_EQ(SpinnerBlue(img), 0);

    // Pull-down page, then File > Print cascade.
    ASSERT_TRUE(tour.Shot("pulldown", &img));
    EXPECT_TRUE(IsPullDownPage(img));
    EXPECT_GT(Ink(img, 32, 32, 256, 28), 0);
    EXPECT_GT(Ink(img, 24, 0, 108, 12), 0) << "the menu bar captions";
    EXPECT_TRUE(img.all(24, 13, 78, 1, kCyan)) << "no menu open yet";
    EXPECT_EQ(SpinnerBlue(img), 0);

    ASSERT_TRUE(tour.Shot("pulldown-print", &img));
    EXPECT_TRUE(img.all(25, 13, 76, 1, kBlack)) << "File menu border";
    EXPECT_GT(img.count(28, 72, 70, 14, kBlue), 14 * 40) << "'Print' row selected";
    EXPECT_TRUE(img.all(103, 69, 88, 1, kBlack)) << "Print menu border";
    EXPECT_EQ(img.count(102, 68, 90, 36, kBlue), 0) << "a freshly shown menu has no selection";
    EXPECT_GT(Ink(img, 106, 72, 80, 28), 0);

    // Text box page: the first box has the focus and an empty caret.
    ASSERT_TRUE(tour.Shot("textbox", &img));
    EXPECT_TRUE(IsTextBoxPage(img));
    EXPECT_GT(Ink(img, 32, 16, 264, 44), 0);
    EXPECT_TRUE(img.all(28, 96, 1, 12, kBlack)) << "caret of the empty focused box";
    EXPECT_EQ(img.at(1, 123), kCyan) << "Start menu hidden";
    EXPECT_EQ(img.at(1, 200), kCyan);
    EXPECT_EQ(SpinnerBlue(img), 0);

    ASSERT_TRUE(tour.Shot("textbox-typed", &img));
    EXPECT_GT(Ink(img, 28, 96, 18, 12), 0) << "abc typed into the first box";
    EXPECT_EQ(Ink(img, 46, 96, 42, 12), 0) << "no caret: the box lost the focus";
    EXPECT_TRUE(SameGlyph(img, 28, 120, 62, 204) && SameGlyph(img, 34, 120, 80, 204))
        << "the second box shows 1 and 2 as the pad draws them";
    EXPECT_EQ(Ink(img, 40, 120, 48, 12), 0) << "pad 5 typed, then removed by pad <";
    EXPECT_TRUE(SameGlyph(img, 24, 144, 170, 204)) << "pad 7 typed into the third box";
    EXPECT_TRUE(SameGlyph(img, 30, 144, 242, 204)) << "pad . typed into the third box";
    EXPECT_GT(Ink(img, 36, 144, 18, 12), 0) << "xyz after them";
    EXPECT_TRUE(img.all(54, 144, 1, 12, kBlack)) << "caret after five characters";
    EXPECT_EQ(Ink(img, 55, 144, 89, 12), 0) << "presses beside the pad keys type nothing";

    ASSERT_TRUE(tour.Shot("textbox-start", &img));
    EXPECT_TRUE(img.all(1, 123, 70, 1, kBlack)) << "Start menu border";
    EXPECT_EQ(img.count(0, 122, 72, 106, kBlue), 0);
    EXPECT_GT(Ink(img, 4, 126, 64, 98), 0);

    // Base window page.
    ASSERT_TRUE(tour.Shot("window", &img));
    EXPECT_EQ(img.at(10, 10), kCyan);
    EXPECT_EQ(img.at(32, 16), kWhite);
    EXPECT_EQ(img.at(287, 223), kDarkGray);
    EXPECT_GT(img.count(36, 20, 248, 16, kBlue), 200) << "blue title bar";
    EXPECT_GT(img.count(44, 20, 216, 16, kWhite), 0) << "title text";
    EXPECT_EQ(img.at(270, 22), kWhite);
    EXPECT_EQ(img.at(281, 22), kWhite);
    EXPECT_EQ(img.at(270, 33), kWhite);
    EXPECT_GT(Ink(img, 68, 52, 160, 16), 0);
    EXPECT_EQ(SpinnerBlue(img), 0);

    // Pop-up dialog page.
    ASSERT_TRUE(tour.Shot("dialog-page", &img));
    EXPECT_EQ(img.at(10, 10), kCyan) << "the window is gone";
    EXPECT_EQ(img.at(40, 30), kCyan);
    EXPECT_GT(Ink(img, 32, 48, 270, 28), 0);
    EXPECT_GT(img.count(65, 177, 62, 30, kLightBlue), 0) << "Dialog button focused";
    EXPECT_EQ(Ink(img, 32, 112, 102, 12), 0);

    ASSERT_TRUE(tour.Shot("dialog", &img));
    EXPECT_GT(img.count(36, 20, 248, 12, kBlue), 200) << "title bar";
    EXPECT_GT(img.count(44, 20, 232, 12, kWhite), 0);
    EXPECT_TRUE(img.all(268, 20, 16, 12, kBlue)) << "no close box on the dialog";
    EXPECT_GT(Ink(img, 68, 48, 120, 16), 0) << "Dialog Sample";
    EXPECT_GT(Ink(img, 68, 80, 140, 16), 0) << "the version written on show";
    EXPECT_GT(img.count(65, 193, 62, 14, kLightBlue), 0) << "OK focused";
    EXPECT_EQ(img.count(193, 193, 62, 14, kLightBlue), 0);

    for (const char *name : {"dialog-cancelled", "dialog-ok"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(tour.Shot(name, &img));
        EXPECT_EQ(img.at(40, 30), kCyan) << "dialog closed, page repainted";
        EXPECT_EQ(img.count(36, 20, 248, 12, kBlue), 0);
        EXPECT_GT(Ink(img, 32, 112, 102, 12), 0) << "Dialog is closed!";
        EXPECT_GT(Ink(img, 32, 48, 270, 28), 0);
        EXPECT_GT(img.count(65, 177, 62, 30, kLightBlue), 0);
    }

    ASSERT_TRUE(tour.Shot("end", &img));
    EXPECT_TRUE(IsEndPage(img));
    EXPECT_EQ(SpinnerBlue(img), 0);
    ASSERT_TRUE(tour.Shot("final", &img)) << "VL_SCREENSHOT is written when the tour ends";
    EXPECT_TRUE(IsEndPage(img));
}

// The same tour by keyboard only, taking the other ways out of each page.
TEST(ShowcaseTour, KeyboardTourTakesTheOtherExits) {
    Tour tour;
    tour.Run(R"(key enter
key enter
key enter
# button page: Exit has the focus; Tab, Tab, Enter is About
key tab
key tab
key enter
screenshot @/button-about.png
key shift-tab
key shift-tab
key enter
# base menu page: Down twice and Enter on the third item does nothing
key down
key down
key enter
screenshot @/menu-third.png
# Tab to the radio menu and Down; Tab back to the fixed menu
key tab
key down
key shift-tab
key down
key down
key enter
# pull-down page: Alt+F4 with no menu open
screenshot @/pulldown.png
key alt-f4
# text box page: overfill the first box, tab to Exit
type hello world!
screenshot @/textbox.png
key tab
type 42
key backspace
key tab
key tab
key enter
# base window page: Alt+F4
screenshot @/window.png
key alt-f4
# dialog page: Enter opens, Tab Enter cancels, Tab Enter exits
key enter
key tab
key enter
screenshot @/dialog-cancelled.png
key tab
key enter
screenshot @/end.png
key enter
)");
    ASSERT_EQ(tour.result().status, 0) << tour.result().err;
    Image img;

    ASSERT_TRUE(tour.Shot("button-about", &img));
    EXPECT_GT(img.count(225, 201, 30, 14, kLightBlue), 0);
    EXPECT_GT(img.count(96, 152, 128, 16, kBlue), 0);

    ASSERT_TRUE(tour.Shot("menu-third", &img));
    EXPECT_TRUE(IsMenuPage(img));
    EXPECT_GT(img.count(64, 108, 80, 14, kBlue), 14 * 40) << "third row selected and focused";
    EXPECT_EQ(img.count(64, 80, 80, 28, kBlue), 0);

    ASSERT_TRUE(tour.Shot("pulldown", &img));
    EXPECT_TRUE(IsPullDownPage(img));

    ASSERT_TRUE(tour.Shot("textbox", &img));
    EXPECT_TRUE(IsTextBoxPage(img));
    EXPECT_GT(Ink(img, 28, 96, 60, 12), 0);
    EXPECT_TRUE(img.all(88, 96, 1, 12, kBlack)) << "ten characters kept, caret at their end";

    ASSERT_TRUE(tour.Shot("window", &img));
    EXPECT_GT(img.count(36, 20, 248, 16, kBlue), 200);

    ASSERT_TRUE(tour.Shot("dialog-cancelled", &img));
    EXPECT_EQ(img.at(40, 30), kCyan);
    EXPECT_GT(Ink(img, 32, 112, 102, 12), 0);
    EXPECT_EQ(img.count(193, 177, 62, 30, kLightBlue), 0);

    ASSERT_TRUE(tour.Shot("end", &img));
    EXPECT_TRUE(IsEndPage(img));
}

// The waiting pages advance only on a pointer press or on Enter.
TEST(ShowcaseTour, WaitingPagesAdvanceOnlyOnPressOrEnter) {
    Tour tour;
    tour.Run(R"(move 100 100
move 200 50
key esc
key tab
keystroke 0x20 0x39
type a
key f1
key alt-f4
pointer 150 150 2
pointer 150 150 0
move 150 151
screenshot @/start.png
press 10 10
release 10 10
move 40 40
key esc
key backspace
type x
move 40 40
screenshot @/drawing.png
key enter
screenshot @/text.png
)");
    // The script ends while the text page still waits.
    EXPECT_EQ(tour.result().status, 3) << tour.result().err;
    Image img;
    ASSERT_TRUE(tour.Shot("start", &img));
    EXPECT_TRUE(IsStartPage(img)) << "moves, other keys and the right button leave the opening page";
    ASSERT_TRUE(tour.Shot("drawing", &img));
    EXPECT_TRUE(IsDrawingPage(img)) << "the release of the advancing press leaves the drawing page";
    ASSERT_TRUE(tour.Shot("text", &img));
    EXPECT_TRUE(IsTextPage(img));
}

// The demo script shipped beside the program walks the whole tour.
TEST(ShowcaseTour, ShippedTourScriptReachesTheEnd) {
    Tour tour;
    tour.Run(vltest::ReadFile(std::string(VLKIT_SOURCE_DIR) + "/samples/showcase/tour.vls"));
    ASSERT_EQ(tour.result().status, 0) << tour.result().err;
    Image img;
    ASSERT_TRUE(tour.Shot("final", &img));
    EXPECT_TRUE(IsEndPage(img));
}

}  // namespace

// bsbtn_test.cpp - the base button: creation, caption placement, looks by
// state and the edge line order, pointer tracking (press, move out and in,
// release), Enter, and SetActivated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "VL.h"
#include "VL_HOST.h"
#include "ctltest.h"
#include "vltest.h"

using ctltest::KeyMsg;
using ctltest::PointerMsg;
using ctltest::Txt;
using vltest::RaisedEdges;

namespace {

// The tests tell painted from untouched pixels by this colour, so it has to differ from both
// fills, both edge colours and the ink. A full-screen count of it then equals 320 * 240 - w * h
// only when the button filled its rectangle and drew nothing outside.
const int kBack = 3;  // the screen's background: cyan
const int kFill = 7;  // VL_CC_ButtonColor
const int kFocusFill = 9;  // VL_CC_ButtonActivatedBackColor
const int kLight = 15;
const int kDark = 8;
const int kInk = 0;  // caption colour in every state

// Bounding box of the pixels of one colour inside a rectangle.
struct Box {
    // The limits start inside out: the minimums lie beyond any screen coordinate and the maximums
    // below 0, so the first matching pixel sets all four. With no match they keep these values and
    // mean nothing; ask empty() before using them.
    int x1 = 1 << 20, y1 = 1 << 20, x2 = -1, y2 = -1, count = 0;
    bool empty() const { return count == 0; }
};
// Scans the w x h rectangle and returns absolute screen coordinates with both ends included. A 36
// x 12 caption at 78,186 gives x2 = 113, y2 = 197 and count 432. Comparing count with the box's
// area shows whether the ink has gaps.
Box InkBox(const vltest::Image &img, int x, int y, int w, int h, int color) {
    Box b;
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            if (img.at(xx, yy) != color) continue;
            ++b.count;
            b.x1 = std::min(b.x1, xx);
            b.y1 = std::min(b.y1, yy);
            b.x2 = std::max(b.x2, xx);
            b.y2 = std::max(b.y2, yy);
        }
    }
    return b;
}

// Sunken: dark top and left, then light bottom and right over them.
bool Sunken(const vltest::Image &img, int x, int y, int w, int h) {
    // The top right pixel belongs to the light right edge, which is drawn over the dark top line.
    // With w = 40, offsets 0 to 38 must be dark and offset 39 light.
    for (int i = 0; i < w; ++i) {
        if (img.at(x + i, y) != (i == w - 1 ? kLight : kDark)) return false;  // top
        if (img.at(x + i, y + h - 1) != kLight) return false;                 // bottom, all light
    }
    for (int j = 0; j < h; ++j) {
        if (img.at(x, y + j) != (j == h - 1 ? kLight : kDark)) return false;  // left
        if (img.at(x + w - 1, y + j) != kLight) return false;                 // right, all light
    }
    return true;
}

// What OnClick saw.
struct Clicks {
    int count = 0;
    void *container = nullptr;
    void *sender = nullptr;
    // Starts as a value the button does not pass, so a null here proves that the handler ran and
    // stored the null it was given.
    void *params = reinterpret_cast<void *>(1);
    bool pressedAtClick = false;
    bool raisedAtClick = true;
};
// The handler and the tests share this record. SetUp clears it, so the count runs on over the
// steps of one test and not into the next.
Clicks gClicks;

// Takes its snapshot inside the call, because after ProcessMessage returns the test could no
// longer tell whether the button was released and redrawn before or after the click was reported.
void OnClick(void *Container, void *Sender, void *EventParams) {
    ++gClicks.count;
    gClicks.container = Container;
    gClicks.sender = Sender;
    gClicks.params = EventParams;
    VL_BASEBUTTON *b = static_cast<VL_BASEBUTTON *>(Sender);
    gClicks.pressedAtClick = b->Pressed != FALSE;
    gClicks.raisedAtClick = RaisedEdges(vltest::CaptureScreen(), b->x, b->y, b->Width, b->Height);
}

// Gives each test a fresh cyan screen and an empty click record. The helpers call through the
// button's operations table, as code that holds only a VL_IControl has to, so the tests cover the
// table entries as well as the code behind them.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        VL_HostReset();
        ASSERT_EQ(VL_InitGraph(VL_CC_Cyan), TRUE);
        gClicks = Clicks{};
    }
    static void Refresh(VL_BASEBUTTON *b) { b->ControlIntf.VPTR->Refresh(&b->ControlIntf); }
    static BOOL Process(VL_BASEBUTTON *b, VL_MSG m) { return b->ControlIntf.VPTR->ProcessMessage(&b->ControlIntf, &m); }
    static void SetActivated(VL_BASEBUTTON *b, UINT8 v) { b->ControlIntf.VPTR->SetActivated(&b->ControlIntf, v); }
    static UINT8 GetActivated(VL_BASEBUTTON *b) { return b->ControlIntf.VPTR->GetActivated(&b->ControlIntf); }
};

// ================================================================================
// Creation

TEST_F(ButtonTest, CreateFillsTheObjectByStyleBitZeroAndDrawsNothing) {
    TEXTCHAR caption[] = "OK";
    VL_IControlVTBL *table = nullptr;
    // Only bit 0 decides the starting state: 0 and 2 give VL_ACT_DEACTIVATED, 1 and 3 give
    // VL_ACT_NOFOCUS. Bit 1 must still be kept in Style.
    for (UINT8 style : {0, 1, 2, 3}) {
        SCOPED_TRACE(style);
        VL_BASEBUTTON b;
        // The pattern makes a field that the create call leaves unset show up as junk instead of
        // passing by chance as zero.
        std::memset(&b, 0x5A, sizeof b);
        VL_CreateBaseButton(&b, -5, 7, 64, 32, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, style, caption);
        if (table == nullptr) table = b.ControlIntf.VPTR;
        EXPECT_EQ(b.ControlIntf.VPTR, table);  // one table for all buttons
        EXPECT_NE(b.ControlIntf.VPTR->Refresh, nullptr);
        EXPECT_EQ(b.Container, nullptr);
        EXPECT_EQ(b.Activated, (style & 1) ? VL_ACT_NOFOCUS : VL_ACT_DEACTIVATED);
        EXPECT_EQ(GetActivated(&b), b.Activated);
        EXPECT_EQ(b.Pressed, FALSE);
        EXPECT_EQ(b.x, -5);
        EXPECT_EQ(b.y, 7);
        EXPECT_EQ(b.Width, 64);
        EXPECT_EQ(b.Height, 32);
        EXPECT_EQ(b.FontName, VL_FONTNAME_DEFAULT);
        EXPECT_EQ(b.FontSize, VL_FONTSIZE_16);
        EXPECT_EQ(b.Style, style);
        // The addresses are compared, not the characters, so the caller's array has to live as
        // long as the button uses it.
        EXPECT_EQ(b.Text, caption);  // held by reference
        EXPECT_EQ(b.OnClick, nullptr);
    }
    EXPECT_TRUE(vltest::CaptureScreen().all(0, 0, 320, 240, kBack));
}

// ================================================================================
// Caption placement, with solid glyphs so the ink shows the cells

struct CaptionCase {
    // Also becomes the test's name, so GoogleTest allows only letters, digits and underscores
    // here.
    const char *name;
    INT16 x, y, w, h;
    UINT8 style;
    VL_FONTSIZE size;
    const char *text;
    int inkX, inkY, inkW, inkH;  // inkW 0: no caption at all
};
PRINTS_AS_NAME(CaptionCase)

class ButtonCaptionTest : public ButtonTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(ButtonCaptionTest, CaptionIsCentredByItsLimitsOrLeftOut) {
    const CaptionCase &tc = GetParam();
    // The solid font has to be in place before the button paints. At size 12 a character cell is 6
    // pixels wide, so "Dialog" yields a 36 x 12 block whose corners give the caption's position.
    ctltest::SolidFontDir fonts;
    ASSERT_TRUE(fonts.ok());
    VL_BASEBUTTON b;
    VL_CreateBaseButton(&b, tc.x, tc.y, tc.w, tc.h, VL_FONTNAME_DEFAULT, tc.size, tc.style, Txt(tc.text));
    Refresh(&b);
    const vltest::Image img = vltest::CaptureScreen();
    const Box ink = InkBox(img, tc.x, tc.y, tc.w, tc.h, kInk);
    if (tc.inkW == 0) {
        EXPECT_TRUE(ink.empty());
    } else {
        EXPECT_EQ(ink.x1, tc.inkX);
        EXPECT_EQ(ink.y1, tc.inkY);
        EXPECT_EQ(ink.x2, tc.inkX + tc.inkW - 1);
        EXPECT_EQ(ink.y2, tc.inkY + tc.inkH - 1);
        EXPECT_EQ(ink.count, tc.inkW * tc.inkH);  // a solid block: whole cells only
    }
    // The rest of the button is fill (flat) or fill inside the edges (3D).
    const bool flat = tc.style & 1;
    // A 3D button gives up one pixel on each side to its edges. For 64 x 32 the inside is 62 * 30
    // = 1860 pixels; 432 of ink leave 1428 of fill. If the sum falls short, a third colour got
    // inside.
    const int inner = flat ? 0 : 1;
    const int area = (tc.w - 2 * inner) * (tc.h - 2 * inner);
    EXPECT_EQ(img.count(tc.x + inner, tc.y + inner, tc.w - 2 * inner, tc.h - 2 * inner, kFill) + ink.count, area);
}

// A 3D button leaves its caption w - 4 by h - 4 pixels, a flat one its full size. Too much text
// cuts whole characters: 30 - 4 = 26 holds four of 6 pixels. Too little height drops the caption:
// 19 - 4 = 15 is below 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonCaptionTest,
    ::testing::Values(
        // 64 x 32 with a 36 x 12 caption: (64 + 14, 176 + 10).
        CaptionCase{"DialogButton", 64, 176, 64, 32, 0, 12, "Dialog", 78, 186, 36, 12},
        // A flat 30 x 12 button exactly as large as its caption.
        CaptionCase{"FlatStartButton", 0, 228, 30, 12, 1, 12, "Start", 0, 228, 30, 12},
        // 69 - 36 = 33 leftover: 16 on the left, 17 on the right.
        CaptionCase{"OddLeftoverGoesRight", 10, 10, 69, 20, 0, 12, "Dialog", 26, 14, 36, 12},
        // 21 - 16 = 5 leftover in height: 2 above, 3 below.
        CaptionCase{"OddLeftoverGoesDown", 10, 10, 40, 21, 0, 16, "AB", 22, 12, 16, 16},
        // Limit 26: four whole characters, starting at x + 2.
        CaptionCase{"TooWide3DIsCutAndStartsAtTwo", 10, 10, 30, 20, 0, 12, "Dialog", 12, 14, 24, 12},
        // Limit 20: three whole characters, starting at x.
        CaptionCase{"TooWideFlatIsCutAndStartsAtZero", 10, 10, 20, 12, 1, 12, "Start", 10, 10, 18, 12},
        // Height 20 fits a 16-pixel caption, 19 does not.
        CaptionCase{"HeightTwentyFitsSixteen", 10, 10, 40, 20, 0, 16, "AB", 22, 12, 16, 16},
        CaptionCase{"HeightNineteenDropsSixteen", 10, 10, 40, 19, 0, 16, "AB", 0, 0, 0, 0},
        CaptionCase{"FlatLowerThanCaption", 10, 10, 40, 11, 1, 12, "Start", 0, 0, 0, 0},
        // Double-byte characters: "确定" (OK), 32 x 16.
        CaptionCase{"ChineseCaption", 64, 176, 64, 32, 0, 16, "\xC8\xB7\xB6\xA8", 80, 184, 32, 16}),
    [](const ::testing::TestParamInfo<CaptionCase> &info) { return std::string(info.param.name); });

// ================================================================================
// Looks

struct SizeCase {
    const char *name;
    INT16 w, h;
    UINT8 style;
    bool drawn;
};
PRINTS_AS_NAME(SizeCase)

class ButtonSizeTest : public ButtonTest, public ::testing::WithParamInterface<SizeCase> {};

// The caption is empty, so edges and fill must account for the whole button, and the background
// count catches anything drawn outside. A 4 x 4 button has 12 edge pixels and 4 of fill, which
// leaves 76800 - 16 = 76784 of background.
TEST_P(ButtonSizeTest, A3DButtonBelowFourPixelsDrawsNothingAFlatOneAlwaysFills) {
    const SizeCase &tc = GetParam();
    VL_BASEBUTTON b;
    VL_CreateBaseButton(&b, 50, 60, tc.w, tc.h, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, tc.style, Txt(""));
    Refresh(&b);
    const vltest::Image img = vltest::CaptureScreen();
    if (!tc.drawn) {
        EXPECT_TRUE(img.all(0, 0, 320, 240, kBack));
    } else if (tc.style & 1) {
        EXPECT_TRUE(img.all(50, 60, tc.w, tc.h, kFill));
        EXPECT_EQ(img.count(0, 0, 320, 240, kBack), 320 * 240 - tc.w * tc.h);
    } else {
        EXPECT_TRUE(RaisedEdges(img, 50, 60, tc.w, tc.h));
        EXPECT_TRUE(img.all(51, 61, tc.w - 2, tc.h - 2, kFill));
        EXPECT_EQ(img.count(0, 0, 320, 240, kBack), 320 * 240 - tc.w * tc.h);
    }
}

// The sizes sit on both sides of the limit. One side of 3 is enough to suppress a 3D button even
// when the other is 10, while a flat button is filled down to 1 x 1.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonSizeTest,
                         ::testing::Values(SizeCase{"Narrow3D", 3, 10, 0, false}, SizeCase{"Low3D", 10, 3, 0, false},
                                           SizeCase{"Tiny3D", 3, 3, 0, false}, SizeCase{"Smallest3D", 4, 4, 0, true},
                                           SizeCase{"OnePixelFlat", 1, 1, 1, true},
                                           SizeCase{"NarrowFlat", 2, 5, 1, true}),
                         [](const ::testing::TestParamInfo<SizeCase> &info) { return std::string(info.param.name); });

TEST_F(ButtonTest, LooksByStateFillEdgesAndCaptionColour) {
    ctltest::SolidFontDir fonts;
    ASSERT_TRUE(fonts.ok());
    const int x = 64, y = 176, w = 64, h = 32;
    VL_BASEBUTTON b;
    VL_CreateBaseButton(&b, x, y, w, h, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, 0, Txt("Dialog"));

    // Without focus: light grey, raised, black caption; nothing outside.
    Refresh(&b);
    vltest::Image img = vltest::CaptureScreen();
    EXPECT_TRUE(RaisedEdges(img, x, y, w, h));
    EXPECT_EQ(img.count(x + 1, y + 1, w - 2, h - 2, kFill), (w - 2) * (h - 2) - 36 * 12);
    EXPECT_EQ(InkBox(img, x, y, w, h, kInk).count, 36 * 12);
    EXPECT_EQ(img.count(0, 0, 320, 240, kBack), 320 * 240 - w * h);

    // Focused: light blue with the focused caption colour.
    SetActivated(&b, VL_ACT_ACTIVATED);
    // No Refresh comes between: SetActivated itself has to repaint the button with the new fill.
    img = vltest::CaptureScreen();
    EXPECT_TRUE(RaisedEdges(img, x, y, w, h));
    EXPECT_EQ(img.count(x + 1, y + 1, w - 2, h - 2, kFocusFill), (w - 2) * (h - 2) - 36 * 12);
    const Box ink = InkBox(img, x, y, w, h, kInk);
    EXPECT_EQ(ink.count, 36 * 12);
    EXPECT_EQ(ink.x1, 78);
    EXPECT_EQ(ink.y1, 186);

    // Flat: the whole rectangle filled, no edges, no focus colours.
    VL_ClearGraph(VL_CC_Cyan);
    VL_BASEBUTTON f;
    VL_CreateBaseButton(&f, 0, 228, 40, 12, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, VL_BUTTONSTYLE_FLAT, Txt("Start"));
    f.Activated = VL_ACT_ACTIVATED;  // even so: flat buttons never show focus colours
    Refresh(&f);
    img = vltest::CaptureScreen();
    EXPECT_EQ(img.count(0, 228, 40, 12, kFill), 40 * 12 - 30 * 12);
    EXPECT_EQ(img.count(0, 228, 40, 12, kInk), 30 * 12);
    EXPECT_EQ(img.count(0, 0, 320, 240, kBack), 320 * 240 - 40 * 12);
}

// ================================================================================
// Pointer tracking

enum class Look { Raised, Sunken, Unchanged };

// One message and what must hold right after it. The clicks value is the running total of the
// case, not the clicks of this step.
struct Step {
    UINT8 msg;
    INT16 px, py;
    BOOL result;
    BOOL pressed;
    // Unchanged compares the whole screen with the image taken just before the step. It suits flat
    // buttons too, which have no edges to test.
    Look look;
    int clicks;
};

struct PointerCase {
    const char *name;
    UINT8 style;
    // The steps act on one button in order, so each starts from the state the one before it left.
    // The list must not be empty, because the test reads its front().
    std::vector<Step> steps;
};
PRINTS_AS_NAME(PointerCase)

class ButtonPointerTest : public ButtonTest, public ::testing::WithParamInterface<PointerCase> {};

const INT16 kBX = 100, kBY = 100, kBW = 40, kBH = 20;  // area x 100..139, y 100..119

TEST_P(ButtonPointerTest, PressTrackingAndClicks) {
    const PointerCase &tc = GetParam();
    VL_BASEBUTTON b;
    VL_CreateBaseButton(&b, kBX, kBY, kBW, kBH, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, tc.style, Txt(""));
    // Only its address matters: a unique value that shows the button hands its own Container on to
    // the handler.
    int token = 0;
    b.Container = &token;
    b.OnClick = OnClick;
    // Creation draws nothing, so the raised look has to be on screen before the first step
    // compares against it.
    Refresh(&b);
    const UINT8 startActivated = b.Activated;
    for (size_t i = 0; i < tc.steps.size(); ++i) {
        const Step &s = tc.steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        const vltest::Image before = vltest::CaptureScreen();
        EXPECT_EQ(Process(&b, PointerMsg(s.msg, s.px, s.py)), s.result);
        EXPECT_EQ(b.Pressed, s.pressed);
        EXPECT_EQ(gClicks.count, s.clicks);
        const vltest::Image after = vltest::CaptureScreen();
        switch (s.look) {
            case Look::Raised: EXPECT_TRUE(RaisedEdges(after, kBX, kBY, kBW, kBH)); break;
            case Look::Sunken: EXPECT_TRUE(Sunken(after, kBX, kBY, kBW, kBH)); break;
            case Look::Unchanged: EXPECT_EQ(after.index, before.index); break;
        }
    }
    // The first step decides which result to expect: in these tables a case with a taken press has
    // it as its first step. A case that pressed inside only later would need a different check.
    if (tc.style & 1) {
        EXPECT_EQ(b.Activated, VL_ACT_NOFOCUS);
    } else if (tc.steps.front().result) {
        // A press inside gave the button the focus and repainted it so.
        EXPECT_EQ(b.Activated, VL_ACT_ACTIVATED);
        EXPECT_TRUE(vltest::CaptureScreen().all(kBX + 1, kBY + 1, kBW - 2, kBH - 2, kFocusFill));
    } else {
        EXPECT_EQ(b.Activated, startActivated);
    }
    if (gClicks.count > 0) {
        EXPECT_EQ(gClicks.container, &token);
        EXPECT_EQ(gClicks.sender, static_cast<void *>(&b));
        EXPECT_EQ(gClicks.params, nullptr);
        // Pressed is cleared and the raised edges are drawn before OnClick runs, so a handler that
        // repaints or opens something finds the button already released.
        EXPECT_FALSE(gClicks.pressedAtClick);
        if (!(tc.style & 1)) {
            EXPECT_TRUE(gClicks.raisedAtClick);
        }
    }
}

const UINT8 D = VL_MSG_PDBUTTONDOWN, U = VL_MSG_PDBUTTONUP, M = VL_MSG_PDMOVE;

// What the rows pin down: a press inside is taken, but not a second one while pressed. Moves
// return FALSE even when they change the edges. A release inside a pressed button returns TRUE and
// clicks; outside it clears Pressed, returns FALSE and does not click. Points 100,100 and 139,119
// are inside; x 99 or 140 and y 99 or 120 are just outside.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonPointerTest,
    ::testing::Values(
        PointerCase{"PressMoveOutReleaseOutDoesNotClick",
                    0,
                    {{D, 110, 110, TRUE, TRUE, Look::Sunken, 0},
                     {M, 5, 5, FALSE, TRUE, Look::Raised, 0},
                     {U, 5, 5, FALSE, FALSE, Look::Raised, 0},
                     {M, 110, 110, FALSE, FALSE, Look::Unchanged, 0}}},
        PointerCase{"PressOutAndBackInReleaseClicksOnce",
                    0,
                    {{D, 110, 110, TRUE, TRUE, Look::Sunken, 0},
                     {M, 200, 110, FALSE, TRUE, Look::Raised, 0},
                     {M, 139, 119, FALSE, TRUE, Look::Sunken, 0},
                     {U, 139, 119, TRUE, FALSE, Look::Raised, 1},
                     {U, 139, 119, FALSE, FALSE, Look::Unchanged, 1}}},
        PointerCase{"MoveInsidePressedIsNotTaken",
                    0,
                    {{D, 100, 100, TRUE, TRUE, Look::Sunken, 0},
                     {M, 101, 101, FALSE, TRUE, Look::Sunken, 0},
                     {D, 102, 102, FALSE, TRUE, Look::Unchanged, 0},
                     {U, 102, 102, TRUE, FALSE, Look::Raised, 1}}},
        PointerCase{"ReleaseOrMoveWithoutPressDoesNothing",
                    0,
                    {{U, 110, 110, FALSE, FALSE, Look::Unchanged, 0},
                     {M, 110, 110, FALSE, FALSE, Look::Unchanged, 0},
                     {U, 5, 5, FALSE, FALSE, Look::Unchanged, 0},
                     {M, 5, 5, FALSE, FALSE, Look::Unchanged, 0}}},
        PointerCase{"PressesJustOutsideAreNotTaken",
                    0,
                    {{D, 140, 100, FALSE, FALSE, Look::Unchanged, 0},
                     {D, 99, 100, FALSE, FALSE, Look::Unchanged, 0},
                     {D, 100, 120, FALSE, FALSE, Look::Unchanged, 0},
                     {D, 100, 99, FALSE, FALSE, Look::Unchanged, 0}}},
        PointerCase{"FlatPressAndReleaseClickWithoutDrawing",
                    1,
                    {{D, 139, 119, TRUE, TRUE, Look::Unchanged, 0},
                     {M, 110, 110, FALSE, TRUE, Look::Unchanged, 0},
                     {M, 5, 5, FALSE, TRUE, Look::Unchanged, 0},
                     {U, 110, 110, TRUE, FALSE, Look::Unchanged, 1}}},
        PointerCase{"FlatReleaseOutsideDoesNotClick",
                    1,
                    {{D, 110, 110, TRUE, TRUE, Look::Unchanged, 0},
                     {U, 5, 5, FALSE, FALSE, Look::Unchanged, 0}}}),
    [](const ::testing::TestParamInfo<PointerCase> &info) { return std::string(info.param.name); });

// Refresh paints raised edges whatever Pressed says, so the screen and the field can disagree
// after a repaint during a press. The press itself goes on.
TEST_F(ButtonTest, RefreshWhilePressedShowsRaisedEdgesAndKeepsPressed) {
    VL_BASEBUTTON b;
    VL_CreateBaseButton(&b, kBX, kBY, kBW, kBH, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, 0, Txt(""));
    Refresh(&b);
    ASSERT_EQ(Process(&b, PointerMsg(VL_MSG_PDBUTTONDOWN, 110, 110)), TRUE);
    ASSERT_TRUE(Sunken(vltest::CaptureScreen(), kBX, kBY, kBW, kBH));
    Refresh(&b);
    EXPECT_TRUE(RaisedEdges(vltest::CaptureScreen(), kBX, kBY, kBW, kBH));
    EXPECT_EQ(b.Pressed, TRUE);
}

// ================================================================================
// Keys

struct KeyCase {
    const char *name;
    UINT8 style;
    UINT8 activated;
    UINT8 vk, ascii;
    bool handler;
    BOOL result;
    int clicks;
};
PRINTS_AS_NAME(KeyCase)

class ButtonKeyTest : public ButtonTest, public ::testing::WithParamInterface<KeyCase> {};

// Enter clicks from the key message alone, without passing through the pressed state that a
// pointer click needs. The image comparison covers the whole screen, and both Pressed and
// Activated must come out as they went in.
TEST_P(ButtonKeyTest, OnlyEnterOnAFocused3DButtonClicksWithoutFeedback) {
    const KeyCase &tc = GetParam();
    VL_BASEBUTTON b;
    VL_CreateBaseButton(&b, kBX, kBY, kBW, kBH, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, tc.style, Txt(""));
    // Without a handler OnClick stays null from the create call; Enter is then still taken, but
    // nothing is called.
    if (tc.handler) b.OnClick = OnClick;
    b.Activated = tc.activated;
    Refresh(&b);
    const vltest::Image before = vltest::CaptureScreen();
    EXPECT_EQ(Process(&b, KeyMsg(tc.vk, tc.ascii)), tc.result);
    EXPECT_EQ(gClicks.count, tc.clicks);
    EXPECT_EQ(vltest::CaptureScreen().index, before.index);  // no sunken feedback, no repaint
    EXPECT_EQ(b.Pressed, FALSE);
    EXPECT_EQ(b.Activated, tc.activated);
    if (tc.clicks > 0) {
        EXPECT_EQ(gClicks.sender, static_cast<void *>(&b));
    }
}

// The first two rows differ only in the handler, the next two in why the button has no focus. A
// FALSE result matters as much as the click count: it lets the key go on to other controls.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonKeyTest,
    ::testing::Values(KeyCase{"EnterOnFocused", 0, VL_ACT_ACTIVATED, VL_VK_ENTER, 0x0D, true, TRUE, 1},
                      KeyCase{"EnterOnFocusedWithoutHandler", 0, VL_ACT_ACTIVATED, VL_VK_ENTER, 0x0D, false, TRUE, 0},
                      KeyCase{"EnterOnUnfocused", 0, VL_ACT_DEACTIVATED, VL_VK_ENTER, 0x0D, true, FALSE, 0},
                      KeyCase{"EnterOnFlat", 1, VL_ACT_NOFOCUS, VL_VK_ENTER, 0x0D, true, FALSE, 0},
                      KeyCase{"SpaceOnFocused", 0, VL_ACT_ACTIVATED, VL_VK_NONE, 0x20, true, FALSE, 0},
                      KeyCase{"EscapeOnFocused", 0, VL_ACT_ACTIVATED, VL_VK_ESCAPE, 0x1B, true, FALSE, 0},
                      KeyCase{"TabOnFocused", 0, VL_ACT_ACTIVATED, VL_VK_TAB, 0x09, true, FALSE, 0},
                      KeyCase{"DownOnFocused", 0, VL_ACT_ACTIVATED, VL_VK_DOWN, 0, true, FALSE, 0},
                      KeyCase{"LetterOnFocused", 0, VL_ACT_ACTIVATED, VL_VK_NONE, 'a', true, FALSE, 0}),
    [](const ::testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

TEST_F(ButtonTest, OtherMessagesAreNotTaken) {
    VL_BASEBUTTON b;
    VL_CreateBaseButton(&b, kBX, kBY, kBW, kBH, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, 0, Txt(""));
    b.OnClick = OnClick;
    b.Activated = VL_ACT_ACTIVATED;
    VL_MSG m{};
    // Has to stay a number that no handled message type uses.
    m.Message = 0x99;
    m.MsgParams.PDMsgParams.x = 110;  // would be inside if it were a pointer message
    m.MsgParams.PDMsgParams.y = 110;
    EXPECT_EQ(Process(&b, m), FALSE);
    EXPECT_EQ(b.Pressed, FALSE);
    EXPECT_EQ(gClicks.count, 0);
}

// ================================================================================
// SetActivated

struct ActivateCase {
    const char *name;
    UINT8 style;
    UINT8 before;
    UINT8 value;
    UINT8 after;
    int fill;  // interior colour after the call, or kBack for "nothing drawn"
};
PRINTS_AS_NAME(ActivateCase)

class ButtonActivateTest : public ButtonTest, public ::testing::WithParamInterface<ActivateCase> {};

// Nothing is painted between the reset and the call, so whatever the screen shows afterwards was
// drawn by SetActivated. Equal before and after values with a fill expected prove that it repaints
// without a change.
TEST_P(ButtonActivateTest, StoresZeroOrOneAndRepaintsEvenWithoutChange) {
    const ActivateCase &tc = GetParam();
    VL_BASEBUTTON b;
    VL_CreateBaseButton(&b, kBX, kBY, kBW, kBH, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, tc.style, Txt(""));
    b.Activated = tc.before;
    SetActivated(&b, tc.value);
    EXPECT_EQ(b.Activated, tc.after);
    const vltest::Image img = vltest::CaptureScreen();
    if (tc.fill == kBack) {
        EXPECT_TRUE(img.all(0, 0, 320, 240, kBack));
    } else {
        EXPECT_TRUE(img.all(kBX + 1, kBY + 1, kBW - 2, kBH - 2, tc.fill));
        EXPECT_TRUE(RaisedEdges(img, kBX, kBY, kBW, kBH));
    }
}

// Only 0 and 1 are accepted, and only by a button that can take the focus. Other values must leave
// both the field and the screen alone: 2 on a focused button keeps 1 and draws nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonActivateTest,
    ::testing::Values(ActivateCase{"ActivateFree", 0, 0, 1, 1, kFocusFill},
                      ActivateCase{"ActivateFocusedRepaints", 0, 1, 1, 1, kFocusFill},
                      ActivateCase{"DeactivateFocused", 0, 1, 0, 0, kFill},
                      ActivateCase{"DeactivateFreeRepaints", 0, 0, 0, 0, kFill},
                      ActivateCase{"TwoIsIgnored", 0, 0, 2, 0, kBack},
                      ActivateCase{"TwoOnFocusedIsIgnored", 0, 1, 2, 1, kBack},
                      ActivateCase{"NoFocusValueIsIgnored", 0, 0, VL_ACT_NOFOCUS, 0, kBack},
                      ActivateCase{"PopUpValueIsIgnored", 0, 1, VL_ACT_POPUP, 1, kBack},
                      ActivateCase{"FlatIgnoresOne", 1, VL_ACT_NOFOCUS, 1, VL_ACT_NOFOCUS, kBack},
                      ActivateCase{"FlatIgnoresZero", 1, VL_ACT_NOFOCUS, 0, VL_ACT_NOFOCUS, kBack}),
    [](const ::testing::TestParamInfo<ActivateCase> &info) { return std::string(info.param.name); });

// A button under a manager: the press gives it the focus and the manager
// takes it from the previous holder in the same message.
TEST_F(ButtonTest, PressOnASecondButtonMovesTheFocusUnderAManager) {
    VL_BASEBUTTON a, b;
    VL_CreateBaseButton(&a, 10, 10, 40, 20, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, 0, Txt(""));
    VL_CreateBaseButton(&b, 60, 10, 40, 20, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, 0, Txt(""));
    VL_IControl *arr[2] = {&a.ControlIntf, &b.ControlIntf};
    VL_BASECONTROLMANAGER m;
    VL_CreateBaseControlManager(&m, arr, 2);
    // Makes a the holder before the message, so there is a focus to move. It also paints a, which
    // creation does not.
    SetActivated(&a, VL_ACT_ACTIVATED);
    VL_MSG press = PointerMsg(VL_MSG_PDBUTTONDOWN, 70, 15);
    EXPECT_EQ(m.ControlManagerIntf.VPTR->ProcessMessage(&m.ControlManagerIntf, &press), TRUE);
    // Button b has no link to a, so this change must come from the manager after b took the press.
    EXPECT_EQ(a.Activated, VL_ACT_DEACTIVATED);
    EXPECT_EQ(b.Activated, VL_ACT_ACTIVATED);
    const vltest::Image img = vltest::CaptureScreen();
    EXPECT_TRUE(img.all(11, 11, 38, 18, kFill));
    EXPECT_TRUE(RaisedEdges(img, 10, 10, 40, 20));
    EXPECT_TRUE(img.all(61, 11, 38, 18, kFocusFill));
    // The manager must not refresh b after routing the press, since a Refresh would put raised
    // edges back while the button is still held down.
    EXPECT_TRUE(Sunken(img, 60, 10, 40, 20));
}

}  // namespace

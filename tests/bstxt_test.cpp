// bstxt_test.cpp - the base text box: layout and caret of both styles, the
// editing keys and the bytes they accept, focus by press, creation, and the
// activation rules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "VL.h"
#include "VL_HOST.h"
#include "ctltest.h"
#include "vltest.h"

using ctltest::KeyMsg;
using ctltest::PointerMsg;
using vltest::AllColour;
using vltest::CountColour;
using vltest::Picture;
using vltest::Px;

namespace {

VL_MSG Char(char c) { return KeyMsg(VL_VK_NONE, static_cast<UINT8>(c)); }
VL_MSG Backspace() { return KeyMsg(VL_VK_BACKSPACE, 0x08); }

VL_IControl *Ctl(VL_BASETEXTBOX *t) { return &t->ControlIntf; }
void Refresh(VL_BASETEXTBOX *t) { t->ControlIntf.VPTR->Refresh(Ctl(t)); }
void SetActivated(VL_BASETEXTBOX *t, UINT8 v) { t->ControlIntf.VPTR->SetActivated(Ctl(t), v); }
UINT8 Activated(VL_BASETEXTBOX *t) { return t->ControlIntf.VPTR->GetActivated(Ctl(t)); }
BOOL Process(VL_BASETEXTBOX *t, VL_MSG msg) { return t->ControlIntf.VPTR->ProcessMessage(Ctl(t), &msg); }

std::string Text(const VL_BASETEXTBOX &t) { return reinterpret_cast<const char *>(t.Text); }

class BaseTextBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        VL_HostReset();
        VL_InitGraph(VL_CC_Cyan);
        std::memset(buf_, 'Z', sizeof buf_);
    }
    // The bordered example: (24, 92), 68 x 20, 12-pixel font, MaxLength 10;
    // text origin (28, 96), limits 60 x 12.
    void MakeBordered(UINT8 fontSize = VL_FONTSIZE_12) {
        VL_CreateBaseTextBox(&box_, 24, 92, 68, 20, VL_FONTNAME_DEFAULT, fontSize, 0, buf_, 10);
    }
    // The borderless example: (24, 144), 120 x 12, 12-pixel font, MaxLength 20.
    void MakeBorderless() {
        VL_CreateBaseTextBox(&box_, 24, 144, 120, 12, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12,
                             VL_TEXTBOXSTYLE_NOBORDER, buf_, 20);
    }
    // The bordered box as drawn without font files: background, border and,
    // if caretX >= 0, a caret of 12 pixels at (caretX, 96).
    Picture BorderedPicture(int caretX) {
        Picture want(20, 88, 76, 28, VL_CC_Cyan);
        want.Fill(24, 92, 68, 20, VL_CC_TextBoxColor);
        want.Frame(24, 92, 68, 20, VL_CC_TextBoxBorderColor);
        if (caretX >= 0) want.Fill(caretX, 96, 1, 12, VL_CC_ControlTextColor);
        return want;
    }
    TEXTCHAR buf_[32];
    VL_BASETEXTBOX box_;
};

TEST_F(BaseTextBoxTest, CreationFillsTheObjectEmptiesTheBufferAndDrawsNothing) {
    int context = 0;
    box_.Container = &context;
    MakeBordered();
    EXPECT_EQ(box_.Container, nullptr);
    EXPECT_EQ(Activated(&box_), VL_ACT_DEACTIVATED);
    EXPECT_EQ(box_.x, 24);
    EXPECT_EQ(box_.y, 92);
    EXPECT_EQ(box_.Width, 68);
    EXPECT_EQ(box_.Height, 20);
    EXPECT_EQ(box_.FontName, VL_FONTNAME_DEFAULT);
    EXPECT_EQ(box_.FontSize, VL_FONTSIZE_12);
    EXPECT_EQ(box_.Style, 0);
    EXPECT_EQ(box_.Text, buf_);
    EXPECT_EQ(box_.MaxLength, 10);
    // MaxLength + 1 bytes cleared, the byte after them untouched
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(buf_[i], 0) << "byte " << i;
    EXPECT_EQ(buf_[11], 'Z');
    EXPECT_TRUE(AllColour(0, 0, 320, 240, VL_CC_Cyan));
    // a second box on the same buffer starts empty again
    Process(&box_, Char('x'));
    SetActivated(&box_, VL_ACT_ACTIVATED);
    Process(&box_, Char('x'));
    ASSERT_EQ(Text(box_), "x");
    MakeBorderless();
    for (int i = 0; i <= 20; ++i) EXPECT_EQ(buf_[i], 0) << "byte " << i;
    EXPECT_EQ(buf_[21], 'Z');
    EXPECT_EQ(Activated(&box_), VL_ACT_DEACTIVATED);
}

TEST_F(BaseTextBoxTest, BorderedCaretFollowsTheTextAndAnEleventhCharacterIsRefused) {
    MakeBordered();
    Refresh(&box_);
    EXPECT_TRUE(BorderedPicture(-1).OnScreen());  // unfocused: no caret
    SetActivated(&box_, VL_ACT_ACTIVATED);
    EXPECT_TRUE(BorderedPicture(28).OnScreen());  // empty: full-height caret at the origin
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("characters " + std::to_string(n));
        EXPECT_TRUE(Process(&box_, Char('a')));
        EXPECT_TRUE(BorderedPicture(28 + 6 * n).OnScreen());
    }
    EXPECT_EQ(Text(box_), "aaaaaaaaaa");
    // full: refused, unchanged, nothing redrawn
    VL_FillRectangle(24, 92, 68, 20, VL_CC_Red);
    EXPECT_FALSE(Process(&box_, Char('b')));
    EXPECT_EQ(Text(box_), "aaaaaaaaaa");
    EXPECT_EQ(buf_[10], 0);
    EXPECT_TRUE(AllColour(24, 92, 68, 20, VL_CC_Red));
    // Backspace still works on a full text
    EXPECT_TRUE(Process(&box_, Backspace()));
    EXPECT_EQ(Text(box_), "aaaaaaaaa");
    EXPECT_TRUE(BorderedPicture(28 + 54).OnScreen());
}

TEST_F(BaseTextBoxTest, BorderlessCaretIsLeftOutOnceTheTextFillsTheWidth) {
    MakeBorderless();
    SetActivated(&box_, VL_ACT_ACTIVATED);
    for (int n = 0; n <= 20; ++n) {
        SCOPED_TRACE("characters " + std::to_string(n));
        if (n > 0) {
            EXPECT_TRUE(Process(&box_, Char('q')));
        }
        Picture want(20, 140, 130, 20, VL_CC_Cyan);
        want.Fill(24, 144, 120, 12, VL_CC_TextBoxColor);
        if (n < 20) want.Fill(24 + 6 * n, 144, 1, 12, VL_CC_ControlTextColor);  // x 138 after 19
        EXPECT_TRUE(want.OnScreen());
    }
    EXPECT_FALSE(Process(&box_, Char('q')));
    EXPECT_EQ(Text(box_).size(), 20u);
}

TEST_F(BaseTextBoxTest, TextIsDrawnInsideTheLimitsWithTheCaretRightOfIt) {
    ctltest::SolidFontDir fonts(ctltest::Padding::Clear);
    // bordered, 12-pixel font: "abc" at (28, 96), caret at x 46
    MakeBordered();
    SetActivated(&box_, VL_ACT_ACTIVATED);
    for (char c : std::string("abc")) Process(&box_, Char(c));
    Picture want = BorderedPicture(46);
    want.Fill(28, 96, 18, 12, VL_CC_ControlTextColor);
    EXPECT_TRUE(want.OnScreen());

    // borderless: all 20 characters drawn over the whole box, and no caret
    // at x 144 beside it
    MakeBorderless();
    SetActivated(&box_, VL_ACT_ACTIVATED);
    for (int i = 0; i < 19; ++i) Process(&box_, Char('w'));
    EXPECT_TRUE(AllColour(24, 144, 115, 12, VL_CC_ControlTextColor));  // 19 characters and the caret at 138
    EXPECT_TRUE(AllColour(139, 144, 5, 12, VL_CC_TextBoxColor));
    Process(&box_, Char('w'));
    EXPECT_TRUE(AllColour(24, 144, 120, 12, VL_CC_ControlTextColor));
    EXPECT_TRUE(AllColour(144, 144, 1, 12, VL_CC_Cyan));

    // a text wider than the limit is cut after the last whole character:
    // a borderless box 50 wide shows 8 characters (48 pixels) of 10
    VL_FillRectangle(0, 0, 320, 240, VL_CC_Cyan);
    VL_CreateBaseTextBox(&box_, 100, 20, 50, 12, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, VL_TEXTBOXSTYLE_NOBORDER,
                         buf_, 20);
    std::memcpy(buf_, "0123456789", 10);  // preset by the program, tail kept NUL
    Refresh(&box_);
    Picture cut(96, 16, 60, 20, VL_CC_Cyan);
    cut.Fill(100, 20, 50, 12, VL_CC_TextBoxColor);
    cut.Fill(100, 20, 48, 12, VL_CC_ControlTextColor);
    EXPECT_TRUE(cut.OnScreen());
}

TEST_F(BaseTextBoxTest, BoxLowerThanTheFontShowsBorderButNeitherTextNorCaret) {
    ctltest::SolidFontDir fonts(ctltest::Padding::Clear);
    MakeBordered(VL_FONTSIZE_16);  // 20 high: 12 pixels for a 16-pixel font
    SetActivated(&box_, VL_ACT_ACTIVATED);
    EXPECT_TRUE(BorderedPicture(-1).OnScreen());
    EXPECT_TRUE(Process(&box_, Char('m')));
    EXPECT_EQ(Text(box_), "m");
    EXPECT_TRUE(BorderedPicture(-1).OnScreen());
}

TEST_F(BaseTextBoxTest, SmallBorderedBoxShowsOnlyItsBackground) {
    ctltest::SolidFontDir fonts(ctltest::Padding::Clear);
    struct Case {
        int w, h;
        UINT8 style;
        bool onlyBackground;
    } cases[] = {
        {7, 20, 0, true}, {68, 7, 0, true}, {7, 7, 0, true}, {1, 1, 0, true},
        {8, 8, 0, false},                       // border, and no room for text
        {7, 12, VL_TEXTBOXSTYLE_NOBORDER, false},  // borderless: no size rule
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " style " + std::to_string(c.style));
        VL_FillRectangle(0, 0, 320, 240, VL_CC_Cyan);
        VL_CreateBaseTextBox(&box_, 40, 40, static_cast<INT16>(c.w), static_cast<INT16>(c.h), VL_FONTNAME_DEFAULT,
                             VL_FONTSIZE_12, c.style, buf_, 5);
        buf_[0] = 'k';
        SetActivated(&box_, VL_ACT_ACTIVATED);
        if (c.onlyBackground) {
            Picture want(36, 36, c.w + 8, c.h + 8, VL_CC_Cyan);
            want.Fill(40, 40, c.w, c.h, VL_CC_TextBoxColor);
            EXPECT_TRUE(want.OnScreen());
        } else if (c.style == 0) {
            Picture want(36, 36, c.w + 8, c.h + 8, VL_CC_Cyan);
            want.Fill(40, 40, c.w, c.h, VL_CC_TextBoxColor);
            want.Frame(40, 40, c.w, c.h, VL_CC_TextBoxBorderColor);
            EXPECT_TRUE(want.OnScreen());
        } else {
            // "k" (6 pixels) and the caret at x 46, since 6 <= 7 - 1
            Picture want(36, 36, c.w + 8, c.h + 8, VL_CC_Cyan);
            want.Fill(40, 40, 7, 12, VL_CC_ControlTextColor);
            EXPECT_TRUE(want.OnScreen());
        }
    }
}

TEST_F(BaseTextBoxTest, BackspaceRemovesOneByteAndIsRefusedOnAnEmptyText) {
    MakeBordered();
    SetActivated(&box_, VL_ACT_ACTIVATED);
    VL_FillRectangle(24, 92, 68, 20, VL_CC_Red);
    EXPECT_FALSE(Process(&box_, Backspace()));
    EXPECT_TRUE(AllColour(24, 92, 68, 20, VL_CC_Red));  // refused: no redraw
    for (char c : std::string("xyz")) EXPECT_TRUE(Process(&box_, Char(c)));
    EXPECT_TRUE(Process(&box_, Backspace()));
    EXPECT_EQ(buf_[2], 0);
    EXPECT_EQ(Text(box_), "xy");
    EXPECT_TRUE(BorderedPicture(28 + 12).OnScreen());
    EXPECT_TRUE(Process(&box_, Backspace()));
    EXPECT_TRUE(Process(&box_, Backspace()));
    EXPECT_EQ(Text(box_), "");
    EXPECT_FALSE(Process(&box_, Backspace()));
    // the buffer stays all NUL up to MaxLength, so typing goes on cleanly
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(buf_[i], 0) << "byte " << i;
    EXPECT_TRUE(Process(&box_, Char('p')));
    EXPECT_EQ(Text(box_), "p");
}

TEST_F(BaseTextBoxTest, OnlyPrintableAsciiIsAccepted) {
    struct Case {
        UINT8 vk, ascii;
        BOOL taken;
        const char *after;  // text after the key, starting from "ab"
    } cases[] = {
        {VL_VK_NONE, 0x20, TRUE, "ab "},
        {VL_VK_NONE, 0x7E, TRUE, "ab~"},
        {VL_VK_NONE, 'A', TRUE, "abA"},
        {VL_VK_NONE, '0', TRUE, "ab0"},
        {VL_VK_NONE, 0x7F, FALSE, "ab"},
        {VL_VK_NONE, 0x80, FALSE, "ab"},
        {VL_VK_NONE, 0xA1, FALSE, "ab"},
        {VL_VK_NONE, 0xFF, FALSE, "ab"},
        {VL_VK_NONE, 0x1F, FALSE, "ab"},
        {VL_VK_NONE, 0x0A, FALSE, "ab"},
        {VL_VK_ENTER, 0x0D, FALSE, "ab"},
        {VL_VK_ESCAPE, 0x1B, FALSE, "ab"},
        {VL_VK_TAB, 0x09, FALSE, "ab"},
        {VL_VK_SHIFTTAB, 0, FALSE, "ab"},
        {VL_VK_UP, 0, FALSE, "ab"},
        {VL_VK_LEFT, 0, FALSE, "ab"},
        {VL_VK_ALTF4, 0, FALSE, "ab"},
        {VL_VK_F1, 0, FALSE, "ab"},
        {VL_VK_BACKSPACE, 0x08, TRUE, "a"},
        // the character test comes first and looks only at the character
        {VL_VK_F1, 'x', TRUE, "abx"},
        {VL_VK_BACKSPACE, 'y', TRUE, "aby"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("vk " + std::to_string(c.vk) + " ascii " + std::to_string(c.ascii));
        MakeBordered();
        SetActivated(&box_, VL_ACT_ACTIVATED);
        Process(&box_, Char('a'));
        Process(&box_, Char('b'));
        VL_FillRectangle(24, 92, 68, 20, VL_CC_Red);
        EXPECT_EQ(Process(&box_, KeyMsg(c.vk, c.ascii)), c.taken);
        EXPECT_EQ(Text(box_), c.after);
        EXPECT_EQ(CountColour(24, 92, 68, 20, VL_CC_Red) == 0, c.taken == TRUE);  // redrawn only when taken
        for (int i = static_cast<int>(std::strlen(c.after)); i <= 10; ++i) EXPECT_EQ(buf_[i], 0) << "byte " << i;
    }
}

TEST_F(BaseTextBoxTest, UnfocusedBoxIgnoresEveryKey) {
    MakeBordered();
    SetActivated(&box_, VL_ACT_ACTIVATED);
    Process(&box_, Char('a'));
    SetActivated(&box_, VL_ACT_DEACTIVATED);
    EXPECT_TRUE(BorderedPicture(-1).OnScreen());  // focus gone: caret gone
    VL_FillRectangle(24, 92, 68, 20, VL_CC_Red);
    EXPECT_FALSE(Process(&box_, Char('b')));
    EXPECT_FALSE(Process(&box_, Backspace()));
    EXPECT_FALSE(Process(&box_, KeyMsg(VL_VK_ENTER, 0x0D)));
    EXPECT_EQ(Text(box_), "a");
    EXPECT_EQ(Activated(&box_), VL_ACT_DEACTIVATED);
    EXPECT_TRUE(AllColour(24, 92, 68, 20, VL_CC_Red));
}

TEST_F(BaseTextBoxTest, PressInsideFocusesAndIsStillPassedOn) {
    struct Case {
        UINT8 message;
        int x, y;
        bool startFocused;
        bool focusedAfter;
        bool redrawn;
    } cases[] = {
        {VL_MSG_PDBUTTONDOWN, 24, 92, false, true, true},    // top-left corner
        {VL_MSG_PDBUTTONDOWN, 91, 111, false, true, true},   // bottom-right corner
        {VL_MSG_PDBUTTONDOWN, 50, 100, false, true, true},
        {VL_MSG_PDBUTTONDOWN, 50, 100, true, true, false},   // focused already: nothing
        {VL_MSG_PDBUTTONDOWN, 23, 100, false, false, false}, // outside
        {VL_MSG_PDBUTTONDOWN, 92, 100, false, false, false},
        {VL_MSG_PDBUTTONDOWN, 50, 91, false, false, false},
        {VL_MSG_PDBUTTONDOWN, 50, 112, false, false, false},
        {VL_MSG_PDBUTTONUP, 50, 100, false, false, false},   // releases and moves never act
        {VL_MSG_PDBUTTONUP, 50, 100, true, true, false},
        {VL_MSG_PDMOVE, 50, 100, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("message " + std::to_string(c.message) + " at (" + std::to_string(c.x) + "," +
                     std::to_string(c.y) + ")" + (c.startFocused ? " focused" : ""));
        MakeBordered();
        if (c.startFocused) SetActivated(&box_, VL_ACT_ACTIVATED);
        VL_FillRectangle(24, 92, 68, 20, VL_CC_Red);
        EXPECT_FALSE(Process(&box_, PointerMsg(c.message, c.x, c.y)));
        EXPECT_EQ(Activated(&box_), c.focusedAfter ? VL_ACT_ACTIVATED : VL_ACT_DEACTIVATED);
        if (c.redrawn) {
            EXPECT_TRUE(BorderedPicture(28).OnScreen());  // with its caret
        } else {
            EXPECT_TRUE(AllColour(24, 92, 68, 20, VL_CC_Red));
        }
    }
}

// Under a manager: the press focuses the box, goes on to the controls after
// it, and the previous holder loses the focus.
TEST_F(BaseTextBoxTest, PressMovesTheFocusUnderAManagerAndReachesLaterControls) {
    VL_BASETEXTBOX first;
    TEXTCHAR firstBuf[6];
    VL_CreateBaseTextBox(&first, 24, 20, 68, 20, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, 0, firstBuf, 5);
    MakeBordered();
    // a button lying under the box's lower edge sees the same press
    VL_BASEBUTTON under;
    TEXTCHAR caption[] = "";
    VL_CreateBaseButton(&under, 24, 100, 68, 40, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, 0, caption);
    VL_IControl *controls[3] = {Ctl(&first), Ctl(&box_), &under.ControlIntf};
    VL_BASECONTROLMANAGER mgr;
    VL_CreateBaseControlManager(&mgr, controls, 3);
    SetActivated(&first, VL_ACT_ACTIVATED);
    VL_MSG press = PointerMsg(VL_MSG_PDBUTTONDOWN, 50, 105);
    EXPECT_TRUE(mgr.ControlManagerIntf.VPTR->ProcessMessage(&mgr.ControlManagerIntf, &press));
    EXPECT_EQ(under.Pressed, TRUE);  // the button got the press after the box
    EXPECT_EQ(Activated(&first), VL_ACT_DEACTIVATED);
    // both the box and the button activated themselves; the manager keeps
    // the lowest index as the new holder and only deactivates the old one
    EXPECT_EQ(Activated(&box_), VL_ACT_ACTIVATED);
}

TEST_F(BaseTextBoxTest, SetActivatedStoresZeroOrOneAndRepaintsEvenWithoutChange) {
    struct Case {
        UINT8 initial, value, after;
        bool repaints;
    } cases[] = {
        {0, 1, 1, true}, {1, 1, 1, true}, {1, 0, 0, true}, {0, 0, 0, true},
        {0, 2, 0, false}, {1, 2, 1, false}, {0, 4, 0, false}, {1, 8, 1, false}, {1, 255, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.initial) + " <- " + std::to_string(c.value));
        MakeBordered();
        if (c.initial) SetActivated(&box_, c.initial);
        VL_FillRectangle(24, 92, 68, 20, VL_CC_Red);
        SetActivated(&box_, c.value);
        EXPECT_EQ(Activated(&box_), c.after);
        EXPECT_EQ(box_.Activated, c.after);
        if (c.repaints) {
            EXPECT_TRUE(BorderedPicture(c.after ? 28 : -1).OnScreen());
        } else {
            EXPECT_TRUE(AllColour(24, 92, 68, 20, VL_CC_Red));
        }
    }
    // the borderless style takes the focus as well
    MakeBorderless();
    SetActivated(&box_, VL_ACT_ACTIVATED);
    EXPECT_EQ(Activated(&box_), VL_ACT_ACTIVATED);
}

}  // namespace

// popwn_test.cpp - the pop-up window: creation and client rectangle, the
// painted geometry (frame, title bar, title text limit, close box), closing
// by the close box and Alt+F4, SetVisible and its events, the refresh mark,
// degenerate sizes and the clip region left for OnPaint.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VL.h"
#include "VL_HOST.h"
#include "ctltest.h"
#include "vltest.h"

using ctltest::Find;
using ctltest::KeyMsg;
using ctltest::Log;
using ctltest::Note;
using ctltest::PointerMsg;
using ctltest::Txt;
using vltest::RaisedEdges;

namespace {

// Palette indexes as they are read back from a captured screen. The background, window, title and
// ink colours all differ, and red marks what a handler drew, so counting one index tells who
// painted a pixel.
const int kBack = 3;     // screen background: cyan
const int kWindow = 7;   // VL_CC_WindowColor
const int kTitle = 1;    // VL_CC_WindowTitleBackColor
const int kTitleInk = 15;  // VL_CC_WindowTitleTextColor
const int kRed = 4;

// Passing no new region makes this a pure read. W_OnPaint depends on that: it calls this before
// its fill, and the fill must still be held to the clip that the window selected.
VL_RECT CurrentClip() {
    VL_RECT r{};
    VL_SelectRegion(nullptr, &r);
    return r;
}

bool SameRect(const VL_RECT &a, int x, int y, int w, int h) {
    return a.x == x && a.y == y && a.Width == w && a.Height == h;
}

// --- handlers that log -------------------------------------------------------------

VL_RECT gClipInPaint;
// When set, W_OnPaint fills the whole screen red, so the red pixels left afterwards are exactly
// those the clip region let through.
bool gPaintFillsScreen = false;
// Create() sets this pair for the window it made last, and CheckArgs() compares every W_ event
// against it. A test that creates a second window can therefore no longer fire W_ events from the
// first one without failures.
void *gExpectedSender = nullptr;
void *gExpectedContainer = nullptr;

// Uses EXPECT rather than ASSERT, so a wrong argument is reported while the handler still goes on
// to log its event. The order checks on the log then stay meaningful.
void CheckArgs(void *Container, void *Sender, void *EventParams) {
    EXPECT_EQ(Container, gExpectedContainer);
    EXPECT_EQ(Sender, gExpectedSender);
    EXPECT_EQ(EventParams, nullptr);
}
// The clip is saved before anything is drawn, so gClipInPaint shows what the window had selected
// at the moment of the call.
void W_OnPaint(void *Container, void *Sender, void *EventParams) {
    CheckArgs(Container, Sender, EventParams);
    Note("W.OnPaint");
    gClipInPaint = CurrentClip();
    if (gPaintFillsScreen) VL_FillRectangle(0, 0, 320, 240, VL_CC_Red);
}
void W_OnShow(void *Container, void *Sender, void *EventParams) {
    CheckArgs(Container, Sender, EventParams);
    Note("W.OnShow");
}
// The pixel lies inside the 256x208 window at (32, 16) that the closing tests use. If the erase or
// the parent's repaint came after OnHide, the red would be gone, so its survival proves the order.
// It is also why those tests expect one pixel less than the full area.
void W_OnHide(void *Container, void *Sender, void *EventParams) {
    CheckArgs(Container, Sender, EventParams);
    Note("W.OnHide");
    VL_DrawPixel(40, 40, VL_CC_Red);  // lands on top of what the parent repainted
}
// Stands for a page behind the window. It skips CheckArgs() because its sender is the parent
// manager, not the window that Create() recorded. Green reads back as index 2.
void P_OnPaint(void *, void *, void *) {
    Note("P.OnPaint");
    VL_FillRectangle(0, 0, 320, 240, VL_CC_Green);
}

// Gives each test a fresh 320x240 cyan screen and an empty log. The static helpers go through the
// interface's function table, the way a control manager reaches a window, rather than calling
// window functions by name.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        VL_HostReset();
        ASSERT_EQ(VL_InitGraph(VL_CC_Cyan), TRUE);
        Log().clear();
        gPaintFillsScreen = false;
        // No window here has a client rectangle of -1, so a test that compares this value fails if
        // OnPaint never ran, instead of passing on a leftover from an earlier test.
        gClipInPaint = VL_RECT{-1, -1, -1, -1};
    }
    // The handlers and Container are set after the creation call because creation resets them to
    // null; assigned earlier they would be lost. The title is held by reference, so a caller's
    // string must live as long as the window.
    void Create(VL_POPUPWINDOW *w, INT16 x, INT16 y, INT16 wd, INT16 ht, VL_FONTSIZE size, UINT8 style,
                const char *title = "T", VL_IControlManager *parent = nullptr) {
        VL_CreatePopUpWindow(w, x, y, wd, ht, VL_FONTNAME_DEFAULT, size, style, Txt(title), parent);
        w->OnPaint = W_OnPaint;
        w->OnShow = W_OnShow;
        w->OnHide = W_OnHide;
        w->Container = &token_;
        gExpectedSender = w;
        gExpectedContainer = &token_;
    }
    static void Show(VL_POPUPWINDOW *w, BOOL v = TRUE) { w->WindowIntf.VPTR->SetVisible(&w->WindowIntf, v); }
    // Takes the message by value and hands over the address of that copy, so callers can pass a
    // temporary straight from KeyMsg() or PointerMsg().
    static BOOL Process(VL_POPUPWINDOW *w, VL_MSG m) { return w->WindowIntf.VPTR->ProcessMessage(&w->WindowIntf, &m); }
    // Reading the mark also clears it: a second call with no paint in between gives FALSE. Call it
    // once per check and do not add it to a test just to look.
    static BOOL LastRefreshed(VL_POPUPWINDOW *w) { return w->WindowIntf.VPTR->GetLastRefreshed(&w->WindowIntf); }
    static void Refresh(VL_POPUPWINDOW *w) { w->WindowIntf.VPTR->Refresh(&w->WindowIntf); }
    // Only the address matters. It serves as a Container value that the handlers can recognise.
    int token_ = 0;
};

// ================================================================================
// Creation

TEST_F(WindowTest, CreateFillsTheObjectStartsHiddenAndDrawsNothing) {
    VL_BASECONTROLMANAGER parent;
    VL_CreateBaseControlManager(&parent, nullptr, 0);
    TEXTCHAR title[] = "Title";
    VL_POPUPWINDOW w;
    // Filling the object with a non-zero pattern first means that a field which creation forgets
    // to set shows up as garbage instead of passing as a lucky zero, null or FALSE.
    std::memset(&w, 0x5A, sizeof w);
    VL_CreatePopUpWindow(&w, 32, 16, 256, 208, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, title,
                         &parent.ControlManagerIntf);
    EXPECT_NE(w.WindowIntf.VPTR, nullptr);
    EXPECT_EQ(w.Container, nullptr);
    EXPECT_EQ(w.ParentControlManager, &parent.ControlManagerIntf);
    EXPECT_EQ(w.Visible, FALSE);
    EXPECT_EQ(w.Refreshed, FALSE);
    EXPECT_EQ(w.x, 32);
    EXPECT_EQ(w.y, 16);
    EXPECT_EQ(w.Width, 256);
    EXPECT_EQ(w.Height, 208);
    EXPECT_EQ(w.FontName, VL_FONTNAME_DEFAULT);
    EXPECT_EQ(w.FontSize, VL_FONTSIZE_16);
    EXPECT_EQ(w.Style, 0);
    // Compares pointers, not characters: the window must keep the caller's own buffer and not a
    // copy.
    EXPECT_EQ(w.Text, title);
    EXPECT_EQ(w.OnShow, nullptr);
    EXPECT_EQ(w.OnHide, nullptr);
    EXPECT_EQ(w.OnPaint, nullptr);
    VL_IWindow *wi = &w.WindowIntf;
    EXPECT_EQ(wi->VPTR->GetVisible(wi), FALSE);
    EXPECT_EQ(wi->VPTR->GetActivated(wi), VL_ACT_POPUP);
    wi->VPTR->SetActivated(wi, VL_ACT_ACTIVATED);  // does nothing at all
    EXPECT_EQ(wi->VPTR->GetActivated(wi), VL_ACT_POPUP);
    // Starts with values that differ from the expected ones, so a GetClientRect that writes
    // nothing is caught.
    VL_RECT r{9, 9, 9, 9};
    wi->VPTR->GetClientRect(wi, &r);
    EXPECT_TRUE(SameRect(r, 36, 36, 248, 184));
    wi->VPTR->GetClientRect(wi, nullptr);  // nothing happens
    EXPECT_TRUE(vltest::CaptureScreen().all(0, 0, 320, 240, kBack));
}

// One window size, title height and style with the client rectangle it must give. The name becomes
// part of the test's name, so it has to be unique in its suite and made of letters, digits and
// underscores only.
struct ClientCase {
    const char *name;
    INT16 w, h;
    VL_FONTSIZE size;
    UINT8 style;
    const char *title;
    int cx, cy, cw, ch;  // expected ClientRect
};
PRINTS_AS_NAME(ClientCase)

class WindowClientTest : public WindowTest, public ::testing::WithParamInterface<ClientCase> {};

// With title height TH the rectangle is (x + 4, y + 4 + TH, W - 8, H - TH - 8). For 256x208 and TH
// 16 that is (36, 36, 248, 184). If W - 8 or H - TH - 8 would be negative, all four fields are
// zero. The window is never shown, so the rectangle must be ready right after creation.
TEST_P(WindowClientTest, ClientRectSitsBelowTheTitleWithFourPixelMarginsOrIsAllZero) {
    const ClientCase &tc = GetParam();
    VL_POPUPWINDOW w;
    VL_CreatePopUpWindow(&w, 32, 16, tc.w, tc.h, VL_FONTNAME_DEFAULT, tc.size, tc.style, Txt(tc.title), nullptr);
    EXPECT_TRUE(SameRect(w.ClientRect, tc.cx, tc.cy, tc.cw, tc.ch))
        << w.ClientRect.x << "," << w.ClientRect.y << "," << w.ClientRect.Width << "," << w.ClientRect.Height;
}

// The cases sit on both sides of each limit. 8x24 with TH 16 gives a width and height of exactly 0
// but keeps its position (36, 36), while one pixel less in height, 23, clears the position too.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowClientTest,
    ::testing::Values(ClientCase{"Sixteen", 256, 208, 16, 0, "T", 36, 36, 248, 184},
                      ClientCase{"TwelveNoCloseBox", 256, 208, 12, VL_WINDOWSTYLE_NOCLOSEBOX, "T", 36, 32, 248, 188},
                      ClientCase{"EmptyTitleKeepsTheBar", 256, 208, 16, 0, "", 36, 36, 248, 184},
                      ClientCase{"SevenWide", 7, 100, 16, 0, "T", 0, 0, 0, 0},
                      ClientCase{"EightWideExactHeight", 8, 24, 16, 0, "T", 36, 36, 0, 0},
                      ClientCase{"OneTooLow", 8, 23, 16, 0, "T", 0, 0, 0, 0},
                      ClientCase{"TwentyHighSixteenTitle", 256, 20, 16, 0, "T", 0, 0, 0, 0},
                      ClientCase{"ZeroTitleHeight", 256, 8, 0, 0, "", 36, 20, 248, 0}),
    [](const ::testing::TestParamInfo<ClientCase> &info) { return std::string(info.param.name); });

// ================================================================================
// Painted geometry, with solid glyphs so the title's cells show

TEST_F(WindowTest, WindowWithCloseBoxPaintsFrameTitleBarCutTitleAndCross) {
    ctltest::SolidFontDir fonts;
    ASSERT_TRUE(fonts.ok());
    VL_POPUPWINDOW w;
    // 30 characters of 8 pixels: only 27 (216 pixels) fit the limit.
    Create(&w, 32, 16, 256, 208, VL_FONTSIZE_16, 0, "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
    w.OnPaint = nullptr;
    Show(&w);
    const vltest::Image img = vltest::CaptureScreen();

    EXPECT_TRUE(RaisedEdges(img, 32, 16, 256, 208));
    // Window colour between the frame and the title bar / client area.
    EXPECT_TRUE(img.all(33, 17, 254, 3, kWindow));
    EXPECT_TRUE(img.all(33, 20, 3, 203, kWindow));
    EXPECT_TRUE(img.all(284, 20, 3, 203, kWindow));
    EXPECT_TRUE(img.all(36, 220, 248, 3, kWindow));
    // Title bar (36, 20, 248, 16): blue, title ink 44..259, cross in 268..283.
    EXPECT_TRUE(img.all(36, 20, 8, 16, kTitle));
    EXPECT_TRUE(img.all(44, 20, 216, 16, kTitleInk));
    // The 8 pixels between the last title cell and the close box stay plain. A 28th character
    // would fill exactly this gap, so the check fails if the title is cut one character too late.
    EXPECT_TRUE(img.all(260, 20, 8, 16, kTitle));
    // Every pixel of the box is compared, so a diagonal that is a pixel too long, too short or
    // shifted fails. In box coordinates the two lines run from 2 to 13, which leaves a margin of 2
    // on each side.
    for (int j = 0; j < 16; ++j) {
        for (int i = 0; i < 16; ++i) {
            const int px = 268 + i, py = 20 + j;
            // (270,22)-(281,33) and (281,22)-(270,33) are exact diagonals.
            const bool onCross = j >= 2 && j <= 13 && (i == j || i == 15 - j);
            EXPECT_EQ(img.at(px, py), onCross ? kTitleInk : kTitle) << px << "," << py;
        }
    }
    // Client area right below the title bar.
    EXPECT_TRUE(img.all(36, 36, 248, 184, kWindow));
    // Background pixels must number exactly the screen less the window. This catches both a stray
    // pixel outside the frame and a hole left unpainted inside it.
    EXPECT_EQ(img.count(0, 0, 320, 240, kBack), 320 * 240 - 256 * 208);
}

// Without a close box the limit is W - 24 = 232. 38 characters take 228 pixels and a 39th would
// need 234, so only whole characters are drawn and the last 4 pixels of the limit stay in the
// bar's colour.
TEST_F(WindowTest, WindowWithoutCloseBoxUsesTheFullTitleWidth) {
    ctltest::SolidFontDir fonts;
    ASSERT_TRUE(fonts.ok());
    VL_POPUPWINDOW w;
    // 50 characters of 6 pixels: 38 (228 pixels) fit the limit of 232.
    static const std::string title(50, 'A');  // held by reference: must outlive the window
    Create(&w, 32, 16, 256, 208, VL_FONTSIZE_12, VL_WINDOWSTYLE_NOCLOSEBOX, title.c_str());
    w.OnPaint = nullptr;
    Show(&w);
    const vltest::Image img = vltest::CaptureScreen();
    EXPECT_TRUE(RaisedEdges(img, 32, 16, 256, 208));
    EXPECT_TRUE(img.all(36, 20, 8, 12, kTitle));
    EXPECT_TRUE(img.all(44, 20, 228, 12, kTitleInk));
    EXPECT_TRUE(img.all(272, 20, 12, 12, kTitle));  // no cross
    EXPECT_TRUE(img.all(36, 32, 248, 188, kWindow));
    EXPECT_TRUE(SameRect(w.ClientRect, 36, 32, 248, 188));
}

// Separates what is painted from what is called. A window can be drawn without a title bar, and
// OnPaint can run even where the client area is empty.
struct SizeCase {
    const char *name;
    INT16 w, h;
    UINT8 style;
    bool drawn;     // frame and interior
    bool titleBar;
    bool paints;    // OnPaint runs
};
PRINTS_AS_NAME(SizeCase)

class WindowSizeTest : public WindowTest, public ::testing::WithParamInterface<SizeCase> {};

// A window that is too small to draw still becomes visible and still sends OnShow; it just paints
// nothing, runs no OnPaint and leaves the refresh mark unset.
TEST_P(WindowSizeTest, SmallWindowsLeaveOutWhatDoesNotFit) {
    const SizeCase &tc = GetParam();
    VL_POPUPWINDOW w;
    Create(&w, 32, 16, tc.w, tc.h, VL_FONTSIZE_16, tc.style);
    gPaintFillsScreen = true;
    Show(&w);
    EXPECT_EQ(w.Visible, TRUE);
    const vltest::Image img = vltest::CaptureScreen();
    EXPECT_NE(Find("W.OnShow"), -1);
    EXPECT_EQ(Find("W.OnPaint") != -1, tc.paints);
    EXPECT_EQ(LastRefreshed(&w), tc.drawn ? TRUE : FALSE);
    if (!tc.drawn) {
        EXPECT_TRUE(img.all(0, 0, 320, 240, kBack));
        return;
    }
    EXPECT_TRUE(RaisedEdges(img, 32, 16, tc.w, tc.h));
    EXPECT_EQ(img.count(0, 0, 320, 240, kTitle) > 0, tc.titleBar);
    const VL_RECT &c = w.ClientRect;
    // OnPaint painted the whole screen red, but only the client area took it.
    EXPECT_EQ(img.count(0, 0, 320, 240, kRed), c.Width * c.Height);
    EXPECT_TRUE(SameRect(gClipInPaint, c.x, c.y, c.Width, c.Height));
}

// The pairs 39/40 and 23/24 straddle the width limits for a title bar. With TH 16 the close box
// style needs 16 + 24 = 40, and the plain style needs 24.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowSizeTest,
    ::testing::Values(SizeCase{"SevenWide", 7, 100, 0, false, false, false},
                      SizeCase{"SevenHigh", 100, 7, 0, false, false, false},
                      SizeCase{"EightByEight", 8, 8, VL_WINDOWSTYLE_NOCLOSEBOX, true, false, true},
                      // 20 high with a 16-pixel title: frame only, and a clip
                      // region that admits no pixel.
                      SizeCase{"TwentyHigh", 256, 20, 0, true, false, true},
                      SizeCase{"TwentyHighNoCloseBox", 256, 20, VL_WINDOWSTYLE_NOCLOSEBOX, true, false, true},
                      // The close box needs W >= TH + 24, the plain title W >= 24.
                      SizeCase{"TooNarrowForCloseBox", 39, 100, 0, true, false, true},
                      SizeCase{"JustWideEnoughForCloseBox", 40, 100, 0, true, true, true},
                      SizeCase{"TooNarrowForTitle", 23, 100, VL_WINDOWSTYLE_NOCLOSEBOX, true, false, true},
                      SizeCase{"JustWideEnoughForTitle", 24, 100, VL_WINDOWSTYLE_NOCLOSEBOX, true, true, true}),
    [](const ::testing::TestParamInfo<SizeCase> &info) { return std::string(info.param.name); });

// Covers the clip in three phases: the one selected beforehand must not cut the frame, the one
// during OnPaint is the client area, and that same one is still selected after SetVisible returns.
// Code that draws elsewhere afterwards has to change the region first.
TEST_F(WindowTest, OnPaintRunsClippedToTheClientAreaWhichStaysSelected) {
    VL_POPUPWINDOW w;
    Create(&w, 32, 16, 256, 208, VL_FONTSIZE_16, 0);
    gPaintFillsScreen = true;
    VL_RECT tiny = {0, 0, 1, 1};
    VL_SelectRegion(&tiny, nullptr);  // the frame is drawn against the whole screen all the same
    Show(&w);
    const vltest::Image img = vltest::CaptureScreen();
    EXPECT_TRUE(img.all(36, 36, 248, 184, kRed));
    EXPECT_EQ(img.count(0, 0, 320, 240, kRed), 248 * 184);
    EXPECT_TRUE(RaisedEdges(img, 32, 16, 256, 208));
    EXPECT_EQ(img.at(36, 20), kTitle);
    EXPECT_TRUE(SameRect(gClipInPaint, 36, 36, 248, 184));
    EXPECT_TRUE(SameRect(CurrentClip(), 36, 36, 248, 184));
    EXPECT_EQ(Log(), (std::vector<std::string>{"W.OnPaint", "W.OnShow"}));
}

// The client rectangle is kept as computed, not trimmed: it would end at x 395 and y 295 on a
// 320x240 screen. OnPaint then runs with the whole screen as its clip, so a handler in such a
// window can draw outside the client area.
TEST_F(WindowTest, AClientAreaPastTheScreenEdgeLeavesTheWholeScreenAsClip) {
    VL_POPUPWINDOW w;
    Create(&w, 200, 100, 200, 200, VL_FONTSIZE_16, 0);
    ASSERT_TRUE(SameRect(w.ClientRect, 204, 120, 192, 176));
    Show(&w);
    EXPECT_TRUE(SameRect(gClipInPaint, 0, 0, 320, 240));
}

// The title bar's drawing and the close box's hit test have separate conditions, so leaving out
// the bar must not disable the square. The presses take two opposite corners of the square and one
// point just past each of its four sides.
TEST_F(WindowTest, TitleLowerThanSixHasNoBarButItsCloseBoxSquareStillCloses) {
    // Font size 4: TH = 4, close box x 280..283, y 20..23.
    struct Press {
        INT16 x, y;
        bool closes;
    };
    for (const Press &p : {Press{280, 20, true}, Press{283, 23, true}, Press{279, 20, false},
                           Press{280, 24, false}, Press{284, 23, false}, Press{283, 19, false}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        // A case that does not close leaves its window on the screen, so each round needs a clean
        // background for the colour count below.
        VL_ClearGraph(VL_CC_Cyan);
        VL_POPUPWINDOW w;
        Create(&w, 32, 16, 256, 208, 4, 0);
        EXPECT_TRUE(SameRect(w.ClientRect, 36, 24, 248, 196));
        Show(&w);
        const vltest::Image img = vltest::CaptureScreen();
        EXPECT_TRUE(RaisedEdges(img, 32, 16, 256, 208));
        EXPECT_EQ(img.count(0, 0, 320, 240, kTitle), 0);
        EXPECT_EQ(Process(&w, PointerMsg(VL_MSG_PDBUTTONDOWN, p.x, p.y)), p.closes ? TRUE : FALSE);
        EXPECT_EQ(w.Visible, p.closes ? FALSE : TRUE);
    }
}

// ================================================================================
// Closing

struct CloseCase {
    const char *name;
    UINT8 style;
    VL_MSG msg;
    bool closes;
};
PRINTS_AS_NAME(CloseCase)

class WindowCloseTest : public WindowTest, public ::testing::WithParamInterface<CloseCase> {};

// ProcessMessage returns TRUE only for a message that closed the window. For any other message the
// screen must stay identical and no event may be sent, so a press on the title or a release in the
// box has no side effect.
TEST_P(WindowCloseTest, OnlyAPressInTheCloseBoxOrAltF4Closes) {
    const CloseCase &tc = GetParam();
    VL_POPUPWINDOW w;
    Create(&w, 32, 16, 256, 208, VL_FONTSIZE_16, tc.style);
    Show(&w);
    // Drops the OnPaint and OnShow entries from Show(), so the log holds only what the message
    // itself caused.
    Log().clear();
    const vltest::Image before = vltest::CaptureScreen();
    EXPECT_EQ(Process(&w, tc.msg), tc.closes ? TRUE : FALSE);
    EXPECT_EQ(w.Visible, tc.closes ? FALSE : TRUE);
    const vltest::Image after = vltest::CaptureScreen();
    if (tc.closes) {
        // Erased to the background; OnHide's own pixel lies on top.
        EXPECT_EQ(after.count(0, 0, 320, 240, kBack), 320 * 240 - 1);
        EXPECT_EQ(after.at(40, 40), kRed);
        EXPECT_EQ(Log(), (std::vector<std::string>{"W.OnHide"}));
    } else {
        EXPECT_EQ(after.index, before.index);
        EXPECT_TRUE(Log().empty());
    }
}

// For this window the box covers x 268..283 and y 20..35. Two opposite corners are pressed, then
// one point just outside each side, so an edge that is off by one fails. Alt+F4 works in both
// styles; the missing close box only takes away the pointer's way to close.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowCloseTest,
    ::testing::Values(
        CloseCase{"PressBottomRightOfBox", 0, PointerMsg(VL_MSG_PDBUTTONDOWN, 283, 35), true},
        CloseCase{"PressTopLeftOfBox", 0, PointerMsg(VL_MSG_PDBUTTONDOWN, 268, 20), true},
        CloseCase{"PressRightOfBox", 0, PointerMsg(VL_MSG_PDBUTTONDOWN, 284, 20), false},
        CloseCase{"PressLeftOfBox", 0, PointerMsg(VL_MSG_PDBUTTONDOWN, 267, 20), false},
        CloseCase{"PressBelowBox", 0, PointerMsg(VL_MSG_PDBUTTONDOWN, 283, 36), false},
        CloseCase{"PressAboveBox", 0, PointerMsg(VL_MSG_PDBUTTONDOWN, 268, 19), false},
        CloseCase{"PressOnTitle", 0, PointerMsg(VL_MSG_PDBUTTONDOWN, 100, 25), false},
        CloseCase{"ReleaseInBox", 0, PointerMsg(VL_MSG_PDBUTTONUP, 270, 22), false},
        CloseCase{"MoveInBox", 0, PointerMsg(VL_MSG_PDMOVE, 270, 22), false},
        CloseCase{"AltF4", 0, KeyMsg(VL_VK_ALTF4), true},
        CloseCase{"Escape", 0, KeyMsg(VL_VK_ESCAPE, 0x1B), false},
        CloseCase{"Enter", 0, KeyMsg(VL_VK_ENTER, 0x0D), false},
        CloseCase{"AltF4WithoutCloseBox", VL_WINDOWSTYLE_NOCLOSEBOX, KeyMsg(VL_VK_ALTF4), true},
        CloseCase{"PressWhereTheBoxWouldBe", VL_WINDOWSTYLE_NOCLOSEBOX, PointerMsg(VL_MSG_PDBUTTONDOWN, 275, 27),
                  false}),
    [](const ::testing::TestParamInfo<CloseCase> &info) { return std::string(info.param.name); });

// The close box x + W - TH - 4 .. x + W - 5, y + 4 .. y + TH + 3 against
// wide arithmetic for windows at the ends of the coordinate range, of every
// kind of width, where those edges lie past -32768 or 32767.
TEST_F(WindowTest, CloseBoxHitTestIsExactAtTheEndsOfTheRange) {
    const long xs[] = {-32768, -32767, -100, 0, 32700, 32767};
    const long ws[] = {-32768, -1, 0, 4, 5, 6, 20, 32767};
    const long ys[] = {-32768, -5, 0, 32760, 32767};
    for (int size : {4, 16}) {
        for (long x : xs) {
            for (long wd : ws) {
                for (long y : ys) {
                    const long th = size;
                    const long right = x + wd - 5;
                    // right is the box's last column and right - th + 1 its first, so the list
                    // holds both edges with a neighbour on each side. The entries shifted by 65536
                    // aim at where a wrapped edge would lie.
                    std::vector<long> pxs = {-32768, 32767, right - th - 1, right - th, right - th + 1,
                                             right - 1, right, right + 1, right + 65536 - th, right - 65536};
                    std::vector<long> pys = {-32768, 32767, y + 3, y + 4, y + th + 3, y + th + 4, y + 65540};
                    for (long px : pxs) {
                        for (long py : pys) {
                            // A message carries 16-bit coordinates, so a press outside that range
                            // cannot be sent. Without this skip the casts below would turn it into
                            // a different point than the one in was worked out for.
                            if (px < -32768 || px > 32767 || py < -32768 || py > 32767) continue;
                            SCOPED_TRACE("window x " + std::to_string(x) + " width " + std::to_string(wd) + " y " +
                                         std::to_string(y) + " title " + std::to_string(th) + ", press (" +
                                         std::to_string(px) + ", " + std::to_string(py) + ")");
                            const bool in = px >= x + wd - th - 4 && px <= x + wd - 5 && py >= y + 4 &&
                                            py <= y + th + 3;
                            VL_POPUPWINDOW w;
                            Create(&w, static_cast<INT16>(x), static_cast<INT16>(y), static_cast<INT16>(wd), 100,
                                   static_cast<VL_FONTSIZE>(size), 0);
                            w.OnHide = nullptr;
                            w.OnShow = nullptr;
                            w.OnPaint = nullptr;
                            // The flag is set directly, without a paint, because a hidden window
                            // takes no messages and every press would otherwise return FALSE. A
                            // new window is needed for each press since a hit hides it.
                            w.Visible = TRUE;
                            ASSERT_EQ(Process(&w, PointerMsg(VL_MSG_PDBUTTONDOWN, static_cast<int>(px),
                                                             static_cast<int>(py))),
                                      in ? TRUE : FALSE);
                            ASSERT_EQ(w.Visible, in ? FALSE : TRUE);
                        }
                    }
                }
            }
        }
    }
}

// The second round repeats the checks on a window that has been shown and hidden, so hiding must
// bring back the same inert state as creation. The red pixel from OnHide and the logged events are
// cleared at the start of each round.
TEST_F(WindowTest, AHiddenWindowTakesNothingAndDrawsNothing) {
    VL_POPUPWINDOW w;
    Create(&w, 32, 16, 256, 208, VL_FONTSIZE_16, 0);
    for (int round = 0; round < 2; ++round) {  // never shown, then shown and hidden
        SCOPED_TRACE(round);
        VL_ClearGraph(VL_CC_Cyan);
        Log().clear();
        EXPECT_EQ(Process(&w, KeyMsg(VL_VK_ALTF4)), FALSE);
        EXPECT_EQ(Process(&w, PointerMsg(VL_MSG_PDBUTTONDOWN, 275, 27)), FALSE);
        Refresh(&w);
        EXPECT_EQ(LastRefreshed(&w), FALSE);
        EXPECT_TRUE(vltest::CaptureScreen().all(0, 0, 320, 240, kBack));
        EXPECT_TRUE(Log().empty());
        Show(&w);
        (void)LastRefreshed(&w);  // clears the mark of that paint
        Show(&w, FALSE);
    }
}

// ================================================================================
// SetVisible, events and the refresh mark

TEST_F(WindowTest, SetVisibleChangesOnlyWhenTheStateChanges) {
    VL_BASECONTROLMANAGER parent;
    VL_CreateBaseControlManager(&parent, nullptr, 0);
    VL_POPUPWINDOW w;
    Create(&w, 32, 16, 256, 208, VL_FONTSIZE_16, 0, "T", &parent.ControlManagerIntf);
    parent.OnPaint = [](void *, void *, void *) { Note("P.OnPaint"); };

    Show(&w);
    EXPECT_EQ(Log(), (std::vector<std::string>{"W.OnPaint", "W.OnShow"}));
    VL_DeleteRegion();
    // A marker inside the window: a redraw would cover it with the window colour, so its survival
    // shows that the second Show() painted nothing. The same trick below shows that hiding twice
    // does not erase twice.
    VL_DrawPixel(100, 100, VL_CC_Red);
    Show(&w);  // already shown: no redraw, no OnShow
    EXPECT_EQ(Log().size(), 2u);
    EXPECT_EQ(VL_HostGetPixel(100, 100), kRed);

    Show(&w, 2);  // anything but TRUE hides
    EXPECT_EQ(w.Visible, FALSE);
    EXPECT_EQ(Log(), (std::vector<std::string>{"W.OnPaint", "W.OnShow", "P.OnPaint", "W.OnHide"}));
    vltest::Image img = vltest::CaptureScreen();
    EXPECT_EQ(img.count(32, 16, 256, 208, kBack), 256 * 208 - 1);  // erased; OnHide's own pixel on top
    EXPECT_EQ(img.at(40, 40), kRed);

    VL_DrawPixel(100, 100, VL_CC_Red);
    Show(&w, FALSE);  // already hidden: no erase, no parent refresh, no OnHide
    EXPECT_EQ(Log().size(), 4u);
    EXPECT_EQ(VL_HostGetPixel(100, 100), kRed);
}

// Hiding runs in a fixed order: erase, refresh the parent, which paints its page and then its
// controls, and last OnHide. A handler may thus draw on the finished page.
TEST_F(WindowTest, HidingRepaintsTheParentBeforeOnHideOrOnlyNotesItInItsDelayedSpan) {
    ctltest::TestControl c;
    ctltest::InitTestControl(&c, "C0");
    VL_IControl *arr[1] = {ctltest::Intf(&c)};
    VL_BASECONTROLMANAGER parent;
    VL_CreateBaseControlManager(&parent, arr, 1);
    parent.OnPaint = P_OnPaint;
    VL_POPUPWINDOW w;
    Create(&w, 32, 16, 256, 208, VL_FONTSIZE_16, 0, "T", &parent.ControlManagerIntf);

    Show(&w);
    Log().clear();
    EXPECT_EQ(Process(&w, KeyMsg(VL_VK_ALTF4)), TRUE);
    EXPECT_EQ(Log(), (std::vector<std::string>{"P.OnPaint", "C0.Refresh", "W.OnHide"}));
    const vltest::Image img = vltest::CaptureScreen();
    EXPECT_EQ(img.at(40, 40), kRed);  // OnHide drew over the repainted page
    EXPECT_EQ(img.count(0, 0, 320, 240, 2), 320 * 240 - 1);

    // In the parent's delayed span the repaint is only noted.
    Show(&w);
    Log().clear();
    // Puts the parent into its delayed span by hand. Hiding must then only set RefreshDelayed, and
    // as no page is painted, the erased background shows where the window was.
    parent.RefreshDelayedNeeded = TRUE;
    Show(&w, FALSE);
    EXPECT_EQ(Log(), (std::vector<std::string>{"W.OnHide"}));
    EXPECT_EQ(parent.RefreshDelayed, TRUE);
    EXPECT_EQ(vltest::CaptureScreen().count(32, 16, 256, 208, kBack), 256 * 208 - 1);
}

// The mark belongs to a paint, not to being visible: Show() and Refresh() each set it once, and a
// refresh while hidden does not.
TEST_F(WindowTest, GetLastRefreshedIsTrueExactlyOnceAfterAPaint) {
    VL_POPUPWINDOW w;
    Create(&w, 32, 16, 256, 208, VL_FONTSIZE_16, 0);
    EXPECT_EQ(LastRefreshed(&w), FALSE);
    Refresh(&w);  // hidden: no paint, no mark
    EXPECT_EQ(LastRefreshed(&w), FALSE);
    Show(&w);
    EXPECT_EQ(LastRefreshed(&w), TRUE);
    EXPECT_EQ(LastRefreshed(&w), FALSE);
    // Wipes the window off the screen while it still counts as visible, so the frame found
    // afterwards can only come from Refresh().
    VL_ClearGraph(VL_CC_Cyan);
    Refresh(&w);
    EXPECT_TRUE(RaisedEdges(vltest::CaptureScreen(), 32, 16, 256, 208));
    EXPECT_EQ(LastRefreshed(&w), TRUE);
    EXPECT_EQ(LastRefreshed(&w), FALSE);
    // Two paints but one OnShow: Refresh() runs OnPaint again without reporting a change of
    // visibility.
    EXPECT_EQ(Log(), (std::vector<std::string>{"W.OnPaint", "W.OnShow", "W.OnPaint"}));
}

}  // namespace

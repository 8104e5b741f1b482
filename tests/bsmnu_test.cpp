// bsmnu_test.cpp - the base menu: geometry of list box and radio menu, colours
// by focus, keyboard table, presses and scrolling, pop-up show/hide, pop-up
// routing under a manager and cascades, and the calls that must be ignored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

VL_MSG Press(int x, int y) { return PointerMsg(VL_MSG_PDBUTTONDOWN, x, y); }

// --- click handler log ----------------------------------------------------------

struct ClickLog {
    // A fresh ClickLog has a count of 0 and null pointers, except for params. Tests restore this
    // state by assigning ClickLog{} to gClicks, or compare against a count taken earlier.
    int count = 0;
    void *container = nullptr;
    void *sender = nullptr;
    // Starts non-null on purpose of the checks: the handler is expected to receive a null
    // EventParams, and a null default could not be told apart from a handler that was not called.
    void *params = reinterpret_cast<void *>(1);
};
ClickLog gClicks;

// Overwrites the three pointers at each call and adds to count, so gClicks holds the total number
// of clicks but the arguments of the latest one alone.
void RecordClick(void *Container, void *Sender, void *EventParams) {
    ++gClicks.count;
    gClicks.container = Container;
    gClicks.sender = Sender;
    gClicks.params = EventParams;
}

// --- a focusable test control that logs what it sees ---------------------------
// It paints its rectangle green, takes presses inside it (focusing itself as
// the real controls do) and passes every other message on.

struct Probe {
    // Must stay the first member. The callbacks receive a VL_IControl pointer and cast it straight
    // back to Probe, which works only while the interface sits at offset 0.
    VL_IControl ControlIntf;
    UINT8 Activated;
    INT16 x, y, w, h;
    int Refreshes;
    // Number of valid entries in the two arrays below. Setting it to 0 starts a new log; the old
    // bytes stay in the arrays, but ProbeSaw reads no further than this count.
    int SeenCount;
    UINT8 SeenMessage[64];
    UINT8 SeenVK[64];
};

// Counts the repaint and fills the whole rectangle, so a test can tell from the screen as well as
// from Refreshes that the probe was drawn.
void ProbeRefresh(VL_IControl *This) {
    Probe *p = reinterpret_cast<Probe *>(This);
    ++p->Refreshes;
    VL_FillRectangle(p->x, p->y, p->w, p->h, VL_CC_Green);
}
UINT8 ProbeGetActivated(VL_IControl *This) { return reinterpret_cast<Probe *>(This)->Activated; }
// Accepts 0 and 1 and drops anything larger without a repaint. An accepted value repaints through
// the method table even if it equals the old one, which is the behaviour the menu itself is tested
// for further down.
void ProbeSetActivated(VL_IControl *This, UINT8 v) {
    if (v > 1) return;
    reinterpret_cast<Probe *>(This)->Activated = v;
    This->VPTR->Refresh(This);
}
// Logs the message first and decides afterwards, so a refused message is in the log too. That lets
// the tests tell "reached the probe and was passed on" from "was taken by an earlier control".
BOOL ProbeProcessMessage(VL_IControl *This, VL_MSG *pMsg) {
    Probe *p = reinterpret_cast<Probe *>(This);
    // A full log drops further entries but the message is still handled, so focus and return value
    // do not depend on how much was logged.
    if (p->SeenCount < 64) {
        p->SeenMessage[p->SeenCount] = pMsg->Message;
        // The key field is copied for every message type. It has a meaning for key messages alone,
        // which is why ProbeSaw compares it just for VL_MSG_KEYDOWN.
        p->SeenVK[p->SeenCount] = pMsg->MsgParams.KDMsgParams.VKCode;
        ++p->SeenCount;
    }
    if (pMsg->Message != VL_MSG_PDBUTTONDOWN) return FALSE;
    const int px = pMsg->MsgParams.PDMsgParams.x;
    const int py = pMsg->MsgParams.PDMsgParams.y;
    // Both edges are inclusive: with x 10 and w 40 the probe takes presses from x 10 to x 49 and
    // refuses x 50.
    if (px < p->x || px > p->x + p->w - 1 || py < p->y || py > p->y + p->h - 1) return FALSE;
    // A probe that already has the focus takes the press without another SetActivated, hence
    // without a repaint. A test that wants to see the focus arrive has to deactivate the probe
    // beforehand.
    if (p->Activated == VL_ACT_DEACTIVATED) This->VPTR->SetActivated(This, VL_ACT_ACTIVATED);
    return TRUE;
}
// Filled by position, so the order has to match the method table: refresh, get focus state, set
// focus state, process message.
VL_IControlVTBL gProbeVTBL = {ProbeRefresh, ProbeGetActivated, ProbeSetActivated, ProbeProcessMessage};

// Clears the whole struct before setting it up, which leaves the probe unfocused with an empty
// log. Nothing is painted here; the first drawing comes from a Refresh or a SetActivated call.
void MakeProbe(Probe *p, int x, int y, int w, int h) {
    *p = Probe{};
    p->ControlIntf.VPTR = &gProbeVTBL;
    p->x = static_cast<INT16>(x);
    p->y = static_cast<INT16>(y);
    p->w = static_cast<INT16>(w);
    p->h = static_cast<INT16>(h);
}

// Searches the valid part of the log for a message. The vk argument matters for VL_MSG_KEYDOWN
// alone, so pointer messages can be looked up without it.
bool ProbeSaw(const Probe &p, UINT8 message, UINT8 vk = 0) {
    for (int i = 0; i < p.SeenCount; ++i) {
        if (p.SeenMessage[i] == message && (message != VL_MSG_KEYDOWN || p.SeenVK[i] == vk)) return true;
    }
    return false;
}

// --- a stand-in manager that only counts its repaints ---------------------------

struct CountingManager {
    // First member for the same reason as in Probe: CountingRefresh casts the interface pointer
    // back to the whole struct.
    VL_IControlManager ControlManagerIntf;
    int Refreshes;
};
// Draws nothing, so whatever a hidden menu leaves on the screen stays there for the pixel checks,
// while the count shows how often the menu asked for a repaint.
void CountingRefresh(VL_IControlManager *This) { ++reinterpret_cast<CountingManager *>(This)->Refreshes; }
BOOL CountingProcess(VL_IControlManager *, VL_MSG *) { return FALSE; }
INT8 CountingRun(VL_IControlManager *) { return 0; }
void CountingExit(VL_IControlManager *, INT8) {}
VL_IControlManagerVTBL gCountingVTBL = {CountingRefresh, CountingProcess, CountingRun, CountingExit};

// Sets both fields, since the tests declare the struct without an initialiser and Refreshes would
// otherwise start with an undefined value.
void MakeCountingManager(CountingManager *m) {
    m->ControlManagerIntf.VPTR = &gCountingVTBL;
    m->Refreshes = 0;
}

// --- menu helpers ------------------------------------------------------------------

VL_IControl *Ctl(VL_BASEMENU *m) { return &m->ControlIntf; }
void Refresh(VL_BASEMENU *m) { m->ControlIntf.VPTR->Refresh(Ctl(m)); }
void SetActivated(VL_BASEMENU *m, UINT8 v) { m->ControlIntf.VPTR->SetActivated(Ctl(m), v); }
UINT8 Activated(VL_BASEMENU *m) { return m->ControlIntf.VPTR->GetActivated(Ctl(m)); }
// The message is taken by value, so a test can pass a temporary and the menu works on the address
// of this function's own copy. The overload below does the same for a manager, where the message
// is routed through the table of controls.
BOOL Process(VL_BASEMENU *m, VL_MSG msg) { return m->ControlIntf.VPTR->ProcessMessage(Ctl(m), &msg); }
BOOL Process(VL_BASECONTROLMANAGER *mgr, VL_MSG msg) {
    return mgr->ControlManagerIntf.VPTR->ProcessMessage(&mgr->ControlManagerIntf, &msg);
}

TEXTCHAR kI0[] = "Item0";
TEXTCHAR kI1[] = "Item1";
TEXTCHAR kI2[] = "Item2";
TEXTCHAR kI3[] = "Item3";
TEXTCHAR kI4[] = "Item4";
TEXTCHAR kI5[] = "Item5";
TEXTCHAR kI6[] = "Item6";
TEXTCHAR kI7[] = "Item7";
// The digit in each text equals its index, so a selected index can be read directly as the item
// name. The texts have static storage and stay valid for as long as any menu points at them.
PTEXTSTR gEight[8] = {kI0, kI1, kI2, kI3, kI4, kI5, kI6, kI7};

class BaseMenuTest : public ::testing::Test {
protected:
    // Starts each test from a reset host and a cyan screen. Cyan is also the colour the tests
    // expect where a pop-up has been erased. gClicks is global, so it has to be cleared here or
    // clicks would carry over from one test to the next.
    void SetUp() override {
        VL_HostReset();
        VL_InitGraph(VL_CC_Cyan);
        gClicks = ClickLog{};
    }
};

// =================================================================================
// List box geometry: (64, 160), 80 x 66, border + scroll, 12-pixel font, 8 items.
// =================================================================================

class ListBoxTest : public BaseMenuTest {
protected:
    // The base set-up has to run first, because it prepares the screen. Border and margin take 4
    // pixels per side, leaving x 68..139 and y 164..221. The arrow bands take 8 rows at the top
    // and bottom, which leaves y 172..213: 42 pixels, or three rows of 14 (12-pixel font plus 2).
    // With 8 items the first visible index can reach 8 - 3 = 5.
    void SetUp() override {
        BaseMenuTest::SetUp();
        VL_CreateBaseMenu(&m_, 64, 160, 80, 66, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12,
                          VL_MENUSTYLE_BORDER | VL_MENUSTYLE_SCROLL, gEight, 8);
        m_.OnClick = RecordClick;
    }
    // Index of the visible row (0..2) drawn in the focused selection colour,
    // -1 if none; fails the test if a row is only partly blue.
    int BlueRow() {
        // Stays -1 when the selected item lies outside the window. If several rows were fully
        // blue, the last one would be returned.
        int found = -1;
        for (int k = 0; k < 3; ++k) {
            // A row is 72 x 14 = 1008 pixels. With no font files installed no text covers the
            // fill, so the count has to be exactly 0 or 1008.
            const int n = CountColour(68, 172 + 14 * k, 72, 14, VL_CC_MenuActivatedSelectedBackC);
            EXPECT_TRUE(n == 0 || n == 72 * 14) << "row " << k << " partly selected (" << n << " px)";
            if (n == 72 * 14) found = k;
        }
        return found;
    }
    VL_BASEMENU m_;
};

TEST_F(ListBoxTest, FrameArrowsAndRowsFollowTheGeometry) {
    SetActivated(&m_, VL_ACT_ACTIVATED);  // item 0 selected, focused colours
    // The picture reaches 4 pixels past the menu on each side (80 + 8 by 66 + 8), so drawing
    // outside the menu's rectangle would fail the comparison as well.
    Picture want(60, 156, 88, 74, VL_CC_Cyan);
    want.Fill(64, 160, 80, 66, VL_CC_MenuColor);
    // border inset one pixel from the outer edge
    want.Fill(65, 161, 78, 1, VL_CC_MenuBorderColor);
    // The far lines sit one pixel inside the last row and column: y 160 + 66 - 2 = 224 and x 64 +
    // 80 - 2 = 142. Each line is 2 shorter than the side it follows.
    want.Fill(65, 224, 78, 1, VL_CC_MenuBorderColor);
    want.Fill(65, 161, 1, 64, VL_CC_MenuBorderColor);
    want.Fill(142, 161, 1, 64, VL_CC_MenuBorderColor);
    // arrows centred on x 103: up in rows 166..169, down in rows 216..219
    for (int i = 0; i <= 3; ++i) {
        // Step i paints 2 * i + 1 pixels: 1, 3, 5, 7. The up arrow has its tip at y 166 and widens
        // downwards, the down arrow has its tip at y 219 and widens upwards, so one loop builds
        // both.
        want.Fill(103 - i, 166 + i, 2 * i + 1, 1, VL_CC_ControlTextColor);
        want.Fill(103 - i, 219 - i, 2 * i + 1, 1, VL_CC_ControlTextColor);
    }
    // the selected row 0 spans the inner width, y 172..185 (no font files:
    // no text pixels)
    want.Fill(68, 172, 72, 14, VL_CC_MenuActivatedSelectedBackC);
    EXPECT_TRUE(want.OnScreen());
    EXPECT_EQ(m_.DisplayedCount, 3);
    EXPECT_EQ(m_.FirstDisplayedIndex, 0);
}

TEST_F(ListBoxTest, EachVisibleRowHasItsOwnBand) {
    SetActivated(&m_, VL_ACT_ACTIVATED);
    struct Case {
        // The expected row is the selected index minus the first visible index, here 0. Indices 3
        // and 7 lie below the window and -1 means no selection, so for these no row may be blue.
        INT16 selected;
        int blueRow;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, -1}, {7, -1}, {-1, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE("selected " + std::to_string(c.selected));
        // The same menu serves all cases. Index 3 follows 0, 1 and 2 and expects no blue row at
        // all, so it also shows that the earlier highlights were painted over.
        VL_SetBaseMenuSelectedIndex(&m_, c.selected);
        EXPECT_EQ(BlueRow(), c.blueRow);
        EXPECT_EQ(m_.FirstDisplayedIndex, 0);  // setting the selection never scrolls
        EXPECT_EQ(m_.DisplayedCount, 3);
        // nothing of the item colours leaks into the arrow bands
        EXPECT_EQ(CountColour(68, 164, 72, 8, VL_CC_MenuActivatedSelectedBackC), 0);
        // Together with the check above this covers both arrow bands, y 164..171 and y 214..221,
        // right up to the edges of the rows at 172 and 213.
        EXPECT_EQ(CountColour(68, 214, 72, 8, VL_CC_MenuActivatedSelectedBackC), 0);
    }
    EXPECT_EQ(gClicks.count, 0);
}

TEST_F(ListBoxTest, PressesOnTheArrowBandsScrollWithinLimits) {
    SetActivated(&m_, VL_ACT_ACTIVATED);
    // Item 3 starts just below the window 0..2, so scrolling brings it into view at the bottom row
    // and later moves it out at the top.
    VL_SetBaseMenuSelectedIndex(&m_, 3);
    // Mark the arrows: a scroll step redraws the rows only, never the frame.
    VL_FillRectangle(68, 164, 72, 8, VL_CC_Red);
    // The marks must come after SetActivated and VL_SetBaseMenuSelectedIndex, since both repaint
    // the menu and would wipe them out.
    VL_FillRectangle(68, 214, 72, 8, VL_CC_Red);

    // The steps share one menu, so each expected value builds on the step before it. Reordering or
    // removing a step changes the values after it.
    struct Step {
        int x, y;
        int firstAfter;
    } steps[] = {
        // down band y 214..221, x 68..139, while FirstDisplayedIndex < 5
        {103, 214, 1}, {68, 221, 2}, {139, 214, 3}, {100, 218, 4}, {103, 221, 5}, {103, 214, 5}, {68, 216, 5},
        // presses beside the bands (margin, border) do not scroll
        {67, 166, 5}, {140, 166, 5}, {103, 163, 5}, {103, 222, 5}, {65, 200, 5},
        // up band y 164..171 while FirstDisplayedIndex > 0
        {103, 171, 4}, {68, 164, 3}, {139, 171, 2}, {103, 166, 1}, {103, 164, 0}, {103, 171, 0},
        {67, 218, 0}, {140, 218, 0}, {103, 222, 0},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE("press at (" + std::to_string(s.x) + "," + std::to_string(s.y) + ")");
        // A press inside the menu is taken even where it does not scroll: on the margin, on the
        // border, or on an arrow band at its limit.
        EXPECT_TRUE(Process(&m_, Press(s.x, s.y)));
        EXPECT_EQ(m_.FirstDisplayedIndex, s.firstAfter);
        EXPECT_EQ(m_.SelectedIndex, 3);  // scrolling keeps the selection
        // Worked through: with first index 1 item 3 is in row 2, with 3 it is in row 0, with 4 the
        // result is -1 and with 0 it is 3. The last two are outside rows 0..2, so BlueRow must
        // give -1.
        const int row = 3 - s.firstAfter;
        EXPECT_EQ(BlueRow(), row >= 0 && row <= 2 ? row : -1);
    }
    EXPECT_EQ(gClicks.count, 0);
    // Both marks have survived every scroll step, so the arrow bands were not touched by any of
    // the redraws.
    EXPECT_TRUE(AllColour(68, 164, 72, 8, VL_CC_Red));
    EXPECT_TRUE(AllColour(68, 214, 72, 8, VL_CC_Red));
}

TEST_F(ListBoxTest, PressOnARowSelectsTheItemShownThere) {
    SetActivated(&m_, VL_ACT_ACTIVATED);
    for (int i = 0; i < 2; ++i) Process(&m_, Press(103, 214));  // items 2..4 shown
    ASSERT_EQ(m_.FirstDisplayedIndex, 2);
    // The item is the first visible index plus (y - 172) / 14. For y 199 that is 2 + 27 / 14 = 3,
    // for y 213 it is 2 + 41 / 14 = 4. The y values are the first and last pixel line of each row.
    struct Case {
        int y;
        INT16 selected;
        int blueRow;
    } cases[] = {{172, 2, 0}, {185, 2, 0}, {186, 3, 1}, {199, 3, 1}, {200, 4, 2}, {213, 4, 2}};
    int clicks = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE("y " + std::to_string(c.y));
        EXPECT_TRUE(Process(&m_, Press(80, c.y)));
        EXPECT_EQ(m_.SelectedIndex, c.selected);
        EXPECT_EQ(BlueRow(), c.blueRow);
        // The expected count grows by one per case, and each row is pressed twice in a row, so the
        // second press of a pair hits an item that is already selected.
        EXPECT_EQ(gClicks.count, ++clicks);  // also when the item was selected already
        EXPECT_EQ(gClicks.sender, static_cast<void *>(&m_));
        EXPECT_EQ(gClicks.params, nullptr);
    }
}

TEST_F(ListBoxTest, KeysBringTheSelectionIntoView) {
    SetActivated(&m_, VL_ACT_ACTIVATED);
    // Puts the selection on the last visible row. The next Down has to scroll by one, because item
    // 3 lies outside the window 0..2.
    VL_SetBaseMenuSelectedIndex(&m_, 2);
    // items 0..2 visible, item 2 selected: Down selects 3 and shows 1..3
    EXPECT_TRUE(Process(&m_, KeyMsg(VL_VK_DOWN)));
    EXPECT_EQ(m_.SelectedIndex, 3);
    EXPECT_EQ(m_.FirstDisplayedIndex, 1);
    EXPECT_EQ(BlueRow(), 2);
    // items 1..3 visible, item 1 selected: Up selects 0 and shows 0..2
    VL_SetBaseMenuSelectedIndex(&m_, 1);
    // The setter leaves the window at 1..3, so item 1 is now in its top row and the next Up has to
    // scroll back.
    EXPECT_EQ(m_.FirstDisplayedIndex, 1);
    EXPECT_EQ(BlueRow(), 0);
    EXPECT_TRUE(Process(&m_, KeyMsg(VL_VK_UP)));
    EXPECT_EQ(m_.SelectedIndex, 0);
    EXPECT_EQ(m_.FirstDisplayedIndex, 0);
    EXPECT_EQ(BlueRow(), 0);
    // all the way down and back: the window follows the selection
    for (int i = 0; i < 9; ++i) Process(&m_, KeyMsg(VL_VK_DOWN));
    // Seven of the nine presses move the selection from 0 to 7 and the last two have no effect.
    // The window stops as soon as item 7 is in its bottom row: 7 - 2 = 5.
    EXPECT_EQ(m_.SelectedIndex, 7);
    EXPECT_EQ(m_.FirstDisplayedIndex, 5);
    EXPECT_EQ(BlueRow(), 2);
    for (int i = 0; i < 3; ++i) Process(&m_, KeyMsg(VL_VK_UP));
    // Up goes 6, 5, 4. Items 6 and 5 are inside the window 5..7, so only the step to 4 scrolls,
    // and it places item 4 in the top row.
    EXPECT_EQ(m_.SelectedIndex, 4);
    EXPECT_EQ(m_.FirstDisplayedIndex, 4);
    EXPECT_EQ(BlueRow(), 0);
    EXPECT_EQ(gClicks.count, 0);  // keyboard selection raises no click
}

// =================================================================================
// Radio menu: (32, 48), 64 x 54, style radio, 16-pixel font, 3 items.
// =================================================================================

TEXTCHAR kLong[] = "ABCDEFGH";  // 64 pixels: cut after 6 characters
TEXTCHAR kAB[] = "AB";
// Seven characters of 8 pixels make 56, which is also over the limit of 48, so this text is cut to
// 6 characters like the longer one, while "AB" keeps its 16 pixels.
TEXTCHAR kLong7[] = "ABCDEFG";
PTEXTSTR gRadioItems[3] = {kLong, kAB, kLong7};

// The radio menu of the widgets screen, painted as expected: rows 48-65,
// 66-83, 84-101, texts from x 40 limited to 48 pixels, solid glyphs.
Picture RadioPicture(int selected, int selText, int selBack, bool diamond) {
    Picture want(32, 48, 64, 54, VL_CC_MenuColor);
    const int widths[3] = {48, 16, 48};
    for (int k = 0; k < 3; ++k) {
        const int top = 48 + 18 * k;
        const bool sel = k == selected;
        // The background of the selected row has to be filled before the text, since later fills
        // replace earlier ones. Filling it afterwards would cover the expected glyphs.
        if (sel) want.Fill(32, top, 64, 18, selBack);
        // A row is 18 pixels high for a 16-pixel font: one line free above the text and one below.
        // The text starts 8 pixels in from the menu's left edge.
        want.Fill(40, top + 1, widths[k], 16, sel ? selText : VL_CC_ControlTextColor);
        if (sel && diamond) {
            const int cy = top + 8;
            // The mark is five lines of 1, 3, 5, 3 and 1 pixels around x 35, drawn in the colour
            // of the text. Its centre line is 8 below the top of the row: 56, 74 or 92.
            want.Fill(33, cy, 5, 1, selText);
            want.Fill(34, cy - 1, 3, 1, selText);
            want.Fill(34, cy + 1, 3, 1, selText);
            want.Put(35, cy - 2, selText);
            want.Put(35, cy + 2, selText);
        }
    }
    return want;
}

TEST_F(BaseMenuTest, RadioMenuRowsTextLimitsAndDiamond) {
    // Has to exist before the menu is drawn and lives until the end of the test. Without font
    // files no text pixels appear, as in the list box tests.
    ctltest::SolidFontDir fonts(ctltest::Padding::Clear);
    VL_BASEMENU m;
    VL_CreateBaseMenu(&m, 32, 48, 64, 54, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, VL_MENUSTYLE_RADIO, gRadioItems, 3);
    SetActivated(&m, VL_ACT_ACTIVATED);
    EXPECT_TRUE(RadioPicture(0, VL_CC_MenuActivatedSelectedTextC, VL_CC_MenuActivatedSelectedBackC, true).OnScreen());
    EXPECT_EQ(m.DisplayedCount, 3);
    // the diamond of row 0: x 33..37, centre on row 56
    EXPECT_EQ(Px(33, 56), VL_CC_MenuActivatedSelectedTextC);
    EXPECT_EQ(Px(37, 56), VL_CC_MenuActivatedSelectedTextC);
    EXPECT_EQ(Px(35, 54), VL_CC_MenuActivatedSelectedTextC);
    // The point beside the upper tip and the two points next to the widest line must keep the
    // row's background, which pins the mark to its diamond shape and to x 33..37.
    EXPECT_EQ(Px(34, 54), VL_CC_MenuActivatedSelectedBackC);
    EXPECT_EQ(Px(32, 56), VL_CC_MenuActivatedSelectedBackC);
    EXPECT_EQ(Px(38, 56), VL_CC_MenuActivatedSelectedBackC);
    // the mark moves with the selection
    EXPECT_TRUE(Process(&m, KeyMsg(VL_VK_DOWN)));
    EXPECT_TRUE(RadioPicture(1, VL_CC_MenuActivatedSelectedTextC, VL_CC_MenuActivatedSelectedBackC, true).OnScreen());
    EXPECT_TRUE(Process(&m, KeyMsg(VL_VK_DOWN)));
    EXPECT_TRUE(RadioPicture(2, VL_CC_MenuActivatedSelectedTextC, VL_CC_MenuActivatedSelectedBackC, true).OnScreen());
}

TEST_F(BaseMenuTest, NewMenuShowsItemZeroUnfocusedThenFocusedOnceTheManagerGivesFocus) {
    ctltest::SolidFontDir fonts(ctltest::Padding::Clear);
    VL_BASEMENU m;
    VL_CreateBaseMenu(&m, 32, 48, 64, 54, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, gRadioItems, 3);
    VL_IControl *controls[1];
    VL_BASECONTROLMANAGER mgr;
    VL_CreateBaseControlManager(&mgr, controls, 1);
    // The controls array is still uninitialised at this point although the manager was created
    // with a size of 1. The table must be cleared and refilled with the menu before Refresh or any
    // message goes through it.
    VL_ClearBaseControlManagerContro(&mgr);
    VL_AddBaseControlManagerControl(&mgr, Ctl(&m));
    mgr.ControlManagerIntf.VPTR->Refresh(&mgr.ControlManagerIntf);
    EXPECT_EQ(m.SelectedIndex, 0);
    // Style 0 draws no diamond, and without focus the selected row uses the pair of unfocused
    // selection colours.
    EXPECT_TRUE(RadioPicture(0, VL_CC_MenuSelectedTextColor, VL_CC_MenuSelectedBackColor, false).OnScreen());
    // Tab with no focus holder focuses the first focusable control
    Process(&mgr, KeyMsg(VL_VK_TAB));
    EXPECT_EQ(Activated(&m), VL_ACT_ACTIVATED);
    EXPECT_TRUE(RadioPicture(0, VL_CC_MenuActivatedSelectedTextC, VL_CC_MenuActivatedSelectedBackC, false).OnScreen());
    // white on light grey, then white on blue, with the standard colours
    EXPECT_EQ(Px(41, 50), 15);
    // The text of row 0 ends at x 87, so x 90 shows the row's background, while (41, 50) above
    // lies inside the first glyph.
    EXPECT_EQ(Px(90, 50), 1);
}

// =================================================================================
// Keyboard
// =================================================================================

TEST_F(BaseMenuTest, UpAndDownAreAlwaysTakenSoTheFocusStays) {
    TEXTCHAR a[] = "a", b[] = "b", c[] = "c";
    PTEXTSTR items[3] = {a, b, c};
    // With no selection Up enters the list from the end and Down from the start, but at either end
    // the selection stops rather than wrapping round.
    struct Case {
        INT16 start;
        UINT8 key;
        INT16 after;
    } cases[] = {
        {0, VL_VK_UP, 0}, {2, VL_VK_DOWN, 2},                              // at the ends: no change
        {1, VL_VK_UP, 0}, {1, VL_VK_DOWN, 2}, {-1, VL_VK_UP, 2}, {-1, VL_VK_DOWN, 0},  // moves
    };
    for (const Case &c0 : cases) {
        SCOPED_TRACE("start " + std::to_string(c0.start) + " key " + std::to_string(c0.key));
        VL_BASEMENU m;
        VL_CreateBaseMenu(&m, 32, 48, 64, 54, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, items, 3);
        Probe next;
        MakeProbe(&next, 200, 200, 20, 20);
        // The probe comes after the menu in the table and can take the focus. Had the menu refused
        // the key, the probe would have logged it and the focus could have moved there.
        VL_IControl *controls[2] = {Ctl(&m), &next.ControlIntf};
        VL_BASECONTROLMANAGER mgr;
        VL_CreateBaseControlManager(&mgr, controls, 2);
        SetActivated(&m, VL_ACT_ACTIVATED);
        VL_SetBaseMenuSelectedIndex(&m, c0.start);
        // Has to follow the two calls above, which repaint. From here on, any red that disappears
        // was painted over by the key.
        VL_FillRectangle(32, 48, 64, 54, VL_CC_Red);
        EXPECT_TRUE(Process(&mgr, KeyMsg(c0.key)));
        EXPECT_EQ(m.SelectedIndex, c0.after);
        EXPECT_EQ(Activated(&m), VL_ACT_ACTIVATED);
        EXPECT_EQ(next.Activated, VL_ACT_DEACTIVATED);
        EXPECT_EQ(next.SeenCount, 0);
        // a key that changes nothing draws nothing; a move redraws the rows
        const int red = CountColour(32, 48, 64, 54, VL_CC_Red);
        // Compares two yes/no values: all 64 * 54 = 3456 pixels are still red exactly when the
        // selection did not change. A partly repainted menu counts as redrawn.
        EXPECT_EQ(red == 64 * 54, c0.after == c0.start);
        EXPECT_EQ(gClicks.count, 0);
    }
}

TEST_F(BaseMenuTest, EnterClicksTheSelectionAndIsRefusedWithoutOne) {
    TEXTCHAR a[] = "a", b[] = "b", c[] = "c";
    PTEXTSTR items[3] = {a, b, c};
    // The value is not used, its address serves as a recognisable Container that the click handler
    // must receive unchanged.
    int context = 0;
    struct Case {
        INT16 selected;
        BOOL taken;
        int clicks;
    } cases[] = {{-1, FALSE, 0}, {0, TRUE, 1}, {2, TRUE, 1}};
    for (const Case &c0 : cases) {
        SCOPED_TRACE("selected " + std::to_string(c0.selected));
        gClicks = ClickLog{};
        VL_BASEMENU m;
        VL_CreateBaseMenu(&m, 32, 48, 64, 54, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, items, 3);
        m.OnClick = RecordClick;
        m.Container = &context;
        SetActivated(&m, VL_ACT_ACTIVATED);
        VL_SetBaseMenuSelectedIndex(&m, c0.selected);
        VL_FillRectangle(32, 48, 64, 54, VL_CC_Red);
        // With selection -1 there is nothing to choose, so Enter is refused and could go on to
        // other controls. Otherwise it is taken and raises one click.
        EXPECT_EQ(Process(&m, KeyMsg(VL_VK_ENTER, 0x0D)), c0.taken);
        EXPECT_EQ(gClicks.count, c0.clicks);
        if (c0.clicks > 0) {
            EXPECT_EQ(gClicks.container, static_cast<void *>(&context));
            EXPECT_EQ(gClicks.sender, static_cast<void *>(&m));
            EXPECT_EQ(gClicks.params, nullptr);
        }
        EXPECT_EQ(m.SelectedIndex, c0.selected);
        EXPECT_TRUE(AllColour(32, 48, 64, 54, VL_CC_Red));  // Enter never redraws
    }
}

// The whole key table, for an unfocused menu, a focused ordinary menu and a
// shown pop-up menu.
TEST_F(BaseMenuTest, KeyTableForOrdinaryAndPopUpMenus) {
    TEXTCHAR a[] = "a", b[] = "b", c[] = "c";
    PTEXTSTR items[3] = {a, b, c};
    struct Case {
        const char *name;
        UINT8 vk, ascii;
        BOOL ordinary;     // result for a focused ordinary menu
        BOOL popup;        // result for a shown pop-up menu
        bool popupHides;   // the pop-up menu closes
        INT16 selAfter;    // selection after, starting from 1
    } cases[] = {
        {"enter", VL_VK_ENTER, 0x0D, TRUE, TRUE, false, 1},
        {"up", VL_VK_UP, 0, TRUE, TRUE, false, 0},
        {"down", VL_VK_DOWN, 0, TRUE, TRUE, false, 2},
        {"escape", VL_VK_ESCAPE, 0x1B, FALSE, TRUE, true, 1},
        {"left", VL_VK_LEFT, 0, FALSE, FALSE, true, 1},
        {"right", VL_VK_RIGHT, 0, FALSE, FALSE, true, 1},
        {"tab", VL_VK_TAB, 0x09, FALSE, FALSE, true, 1},
        {"shift-tab", VL_VK_SHIFTTAB, 0, FALSE, FALSE, true, 1},
        {"backspace", VL_VK_BACKSPACE, 0x08, FALSE, TRUE, false, 1},
        {"pgup", VL_VK_PAGEUP, 0, FALSE, TRUE, false, 1},
        {"pgdn", VL_VK_PAGEDOWN, 0, FALSE, TRUE, false, 1},
        {"home", VL_VK_HOME, 0, FALSE, TRUE, false, 1},
        {"end", VL_VK_END, 0, FALSE, TRUE, false, 1},
        {"alt-f4", VL_VK_ALTF4, 0, FALSE, TRUE, false, 1},
        {"f1", VL_VK_F1, 0, FALSE, TRUE, false, 1},
        {"f10", VL_VK_F10, 0, FALSE, TRUE, false, 1},
        {"char a", VL_VK_NONE, 'a', FALSE, TRUE, false, 1},
        {"space", VL_VK_NONE, ' ', FALSE, TRUE, false, 1},
    };
    for (const Case &c0 : cases) {
        SCOPED_TRACE(c0.name);
        // gClicks is not reset in this loop, because Enter adds clicks from two of the three
        // menus. The checks compare with counts taken beforehand.
        const int clicksBefore = gClicks.count;
        {  // unfocused ordinary menu: every key ignored
            VL_BASEMENU m;
            VL_CreateBaseMenu(&m, 32, 48, 64, 54, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, items, 3);
            m.OnClick = RecordClick;
            VL_SetBaseMenuSelectedIndex(&m, 1);
            // The selection of 1 would allow each key to act, so the refusal comes from the
            // missing focus and not from the state of the list.
            EXPECT_FALSE(Process(&m, KeyMsg(c0.vk, c0.ascii)));
            EXPECT_EQ(m.SelectedIndex, 1);
            EXPECT_EQ(gClicks.count, clicksBefore);
        }
        {  // focused ordinary menu
            VL_BASEMENU m;
            VL_CreateBaseMenu(&m, 32, 48, 64, 54, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, items, 3);
            m.OnClick = RecordClick;
            SetActivated(&m, VL_ACT_ACTIVATED);
            VL_SetBaseMenuSelectedIndex(&m, 1);
            // Enter, Up and Down are the keys an ordinary menu takes. It refuses Escape, Tab and
            // the arrows to the side, so the manager can use them.
            EXPECT_EQ(Process(&m, KeyMsg(c0.vk, c0.ascii)), c0.ordinary);
            EXPECT_EQ(m.SelectedIndex, c0.selAfter);
            EXPECT_EQ(Activated(&m), VL_ACT_ACTIVATED);
            EXPECT_EQ(gClicks.count, clicksBefore + (c0.vk == VL_VK_ENTER ? 1 : 0));
        }
        {  // shown pop-up menu
            VL_BASEMENU p;
            VL_CreateBaseMenu(&p, 150, 40, 64, 54, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16,
                              VL_MENUSTYLE_POPUP | VL_MENUSTYLE_BORDER, items, 3);
            p.OnClick = RecordClick;
            CountingManager cm;
            // The counting manager draws nothing, so the cyan check at the end sees the menu's own
            // erase and not a repaint by a manager.
            MakeCountingManager(&cm);
            VL_ShowBaseMenu(&p, &cm.ControlManagerIntf);
            // Has to come after VL_ShowBaseMenu, because showing a hidden pop-up resets its
            // selection to -1.
            VL_SetBaseMenuSelectedIndex(&p, 1);
            const int clicks = gClicks.count;
            // Result and closing are separate: Escape closes and is taken, the focus keys close
            // but return FALSE so that they travel on, and the remaining keys without a function
            // are taken and leave the menu open.
            EXPECT_EQ(Process(&p, KeyMsg(c0.vk, c0.ascii)), c0.popup);
            EXPECT_EQ(p.PoppedUp, c0.popupHides ? FALSE : TRUE);
            EXPECT_EQ(cm.Refreshes, c0.popupHides ? 1 : 0);
            EXPECT_EQ(p.SelectedIndex, c0.selAfter);
            // Closing changes PoppedUp, not the activation state, which stays VL_ACT_POPUP for a
            // hidden pop-up too.
            EXPECT_EQ(Activated(&p), VL_ACT_POPUP);
            EXPECT_EQ(gClicks.count, clicks + (c0.vk == VL_VK_ENTER ? 1 : 0));
            if (c0.popupHides) {
                EXPECT_TRUE(AllColour(150, 40, 64, 54, VL_CC_Cyan));  // erased to the background
            }
        }
    }
}

// =================================================================================
// Pointer presses
// =================================================================================

// A bordered menu at (64, 160), 80 x 66, 12-pixel font, 2 items: inner area
// (68, 164)-(139, 221), rows 164-177 and 178-191, nothing below.
TEST_F(BaseMenuTest, PressesFocusAndOnlyRowsSelect) {
    TEXTCHAR a[] = "first", b[] = "second";
    PTEXTSTR items[2] = {a, b};
    // The far corner is 64 + 79 = 143 and 160 + 65 = 225, so 144 and 226 are the first coordinates
    // outside. The inner area has room for more rows than there are items, and a press on that
    // empty part gives focus without selecting.
    struct Case {
        int x, y;
        BOOL taken;
        INT16 selAfter;
        int clicks;
    } cases[] = {
        {64, 160, TRUE, 1, 0},    // outer corner
        {143, 225, TRUE, 1, 0},   // opposite outer corner
        {65, 161, TRUE, 1, 0},    // border line
        {142, 200, TRUE, 1, 0},   // border line, right
        {66, 170, TRUE, 1, 0},    // left margin
        {141, 170, TRUE, 1, 0},   // right margin
        {100, 163, TRUE, 1, 0},   // top margin
        {100, 223, TRUE, 1, 0},   // bottom margin
        {100, 192, TRUE, 1, 0},   // just below the last row
        {100, 221, TRUE, 1, 0},   // bottom of the inner area
        {68, 164, TRUE, 0, 1},    // row 0, first pixel
        {139, 177, TRUE, 0, 1},   // row 0, last pixel
        {100, 178, TRUE, 1, 1},   // row 1, already selected: clicks again
        {100, 191, TRUE, 1, 1},
        {63, 170, FALSE, 1, 0},   // outside
        {144, 170, FALSE, 1, 0},
        {100, 159, FALSE, 1, 0},
        {100, 226, FALSE, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("press at (" + std::to_string(c.x) + "," + std::to_string(c.y) + ")");
        gClicks = ClickLog{};
        VL_BASEMENU m;
        VL_CreateBaseMenu(&m, 64, 160, 80, 66, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, VL_MENUSTYLE_BORDER, items, 2);
        m.OnClick = RecordClick;
        // Starting from item 1 separates the two outcomes: a press on row 0 has to change the
        // selection, a press on row 1 has to click without changing it.
        VL_SetBaseMenuSelectedIndex(&m, 1);
        Probe holder;
        MakeProbe(&holder, 0, 0, 20, 20);
        VL_IControl *controls[2] = {&holder.ControlIntf, Ctl(&m)};
        VL_BASECONTROLMANAGER mgr;
        VL_CreateBaseControlManager(&mgr, controls, 2);
        // The holder owns the focus first and lies away from all the tested points, so it passes
        // each press on. A taken press must move the focus from it to the menu, a refused one must
        // leave it where it is.
        holder.ControlIntf.VPTR->SetActivated(&holder.ControlIntf, VL_ACT_ACTIVATED);
        EXPECT_EQ(Process(&mgr, Press(c.x, c.y)), c.taken);
        EXPECT_EQ(Activated(&m), c.taken ? VL_ACT_ACTIVATED : VL_ACT_DEACTIVATED);
        EXPECT_EQ(holder.Activated, c.taken ? VL_ACT_DEACTIVATED : VL_ACT_ACTIVATED);
        EXPECT_EQ(m.SelectedIndex, c.selAfter);
        EXPECT_EQ(gClicks.count, c.clicks);
    }
}

TEST_F(BaseMenuTest, ReleasesAndMovesAreNeverTaken) {
    TEXTCHAR a[] = "a", b[] = "b";
    PTEXTSTR items[2] = {a, b};
    VL_BASEMENU m;
    VL_CreateBaseMenu(&m, 32, 48, 64, 54, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, items, 2);
    m.OnClick = RecordClick;
    SetActivated(&m, VL_ACT_ACTIVATED);
    VL_FillRectangle(32, 48, 64, 54, VL_CC_Red);
    // The point (40, 70) lies in row 1, where a button press would select item 1 and click. The
    // unchanged selection of 0 therefore shows that the message type was rejected.
    EXPECT_FALSE(Process(&m, PointerMsg(VL_MSG_PDBUTTONUP, 40, 70)));
    EXPECT_FALSE(Process(&m, PointerMsg(VL_MSG_PDMOVE, 40, 70)));
    // An all-zero message, passed by address without the Process helper. It must fall through like
    // the other types the menu does not handle.
    VL_MSG none{};
    EXPECT_FALSE(m.ControlIntf.VPTR->ProcessMessage(Ctl(&m), &none));
    EXPECT_EQ(m.SelectedIndex, 0);
    EXPECT_EQ(gClicks.count, 0);
    EXPECT_TRUE(AllColour(32, 48, 64, 54, VL_CC_Red));
}

// =================================================================================
// Pop-up menus
// =================================================================================

TEXTCHAR kP0[] = "Open";
TEXTCHAR kP1[] = "Save";
PTEXTSTR gPopItems[2] = {kP0, kP1};

// A bordered pop-up menu at (100, 50), 60 x 40, 12-pixel font: rows 54-67
// and 68-81.
void MakePopUp(VL_BASEMENU *p, int x = 100, int y = 50) {
    // Inside the 4-pixel frame the menu has x 104..155 and y 54..85. Its two rows use 28 of those
    // 32 lines, and other positions shift all of this by the same offset.
    VL_CreateBaseMenu(p, static_cast<INT16>(x), static_cast<INT16>(y), 60, 40, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12,
                      VL_MENUSTYLE_POPUP | VL_MENUSTYLE_BORDER, gPopItems, 2);
}

TEST_F(BaseMenuTest, PopUpStartsHiddenAndTakesNothingUntilShown) {
    VL_BASEMENU p;
    MakePopUp(&p);
    // The pop-up style gives the menu its own activation state from the start. Whether it is on
    // the screen is kept separately in PoppedUp.
    EXPECT_EQ(Activated(&p), VL_ACT_POPUP);
    EXPECT_EQ(p.PoppedUp, FALSE);
    EXPECT_EQ(p.ControlManager, nullptr);
    Refresh(&p);
    EXPECT_TRUE(AllColour(0, 0, 320, 240, VL_CC_Cyan));
    EXPECT_FALSE(Process(&p, Press(120, 60)));
    EXPECT_FALSE(Process(&p, KeyMsg(VL_VK_ESCAPE)));
    EXPECT_FALSE(Process(&p, KeyMsg(VL_VK_F1)));
    // Creation leaves item 0 selected and the refused messages do not change that. The value
    // differs from the -1 set by showing, so the check below proves the reset.
    EXPECT_EQ(p.SelectedIndex, 0);

    CountingManager cm;
    MakeCountingManager(&cm);
    VL_ShowBaseMenu(&p, &cm.ControlManagerIntf);
    EXPECT_EQ(p.PoppedUp, TRUE);
    EXPECT_EQ(p.SelectedIndex, -1);
    EXPECT_EQ(p.ControlManager, &cm.ControlManagerIntf);
    // Showing draws the menu by itself and does not ask the manager for a repaint; that request
    // belongs to hiding.
    EXPECT_EQ(cm.Refreshes, 0);
    EXPECT_EQ(Px(100, 50), VL_CC_MenuColor);
    EXPECT_EQ(Px(101, 51), VL_CC_MenuBorderColor);
    EXPECT_EQ(Px(158, 88), VL_CC_MenuBorderColor);
    // no selection: no row in the selection colour
    EXPECT_EQ(CountColour(100, 50, 60, 40, VL_CC_MenuActivatedSelectedBackC), 0);
    // a pop-up menu shows its selection in the focused colours
    EXPECT_TRUE(Process(&p, KeyMsg(VL_VK_DOWN)));
    // From -1 Down selects item 0, whose row covers 52 x 14 pixels. The menu has not been given
    // the focus by anyone and still uses the focused colours.
    EXPECT_TRUE(AllColour(104, 54, 52, 14, VL_CC_MenuActivatedSelectedBackC));
}

TEST_F(BaseMenuTest, ShowOnAShownPopUpOnlyReplacesTheManager) {
    VL_BASEMENU p;
    MakePopUp(&p);
    CountingManager first, second;
    MakeCountingManager(&first);
    MakeCountingManager(&second);
    VL_ShowBaseMenu(&p, &first.ControlManagerIntf);
    VL_SetBaseMenuSelectedIndex(&p, 1);
    // Overpaints the shown menu, so that a redraw by the second show call would become visible.
    VL_FillRectangle(100, 50, 60, 40, VL_CC_Red);
    VL_ShowBaseMenu(&p, &second.ControlManagerIntf);
    EXPECT_TRUE(AllColour(100, 50, 60, 40, VL_CC_Red));  // no redraw
    EXPECT_EQ(p.SelectedIndex, 1);                       // selection kept
    EXPECT_EQ(p.PoppedUp, TRUE);
    EXPECT_EQ(p.ControlManager, &second.ControlManagerIntf);
    EXPECT_EQ(first.Refreshes + second.Refreshes, 0);
    // the stored manager is the one that repaints after the menu is hidden
    VL_HideBaseMenu(&p);
    // The first manager was replaced, so it must not hear of the hide at all. Counts checked one
    // by one would catch a repaint sent to both.
    EXPECT_EQ(first.Refreshes, 0);
    EXPECT_EQ(second.Refreshes, 1);
}

TEST_F(BaseMenuTest, HideErasesAndRefreshesOnceAndIsANoOpWhenHidden) {
    VL_BASEMENU p;
    MakePopUp(&p);
    CountingManager cm;
    MakeCountingManager(&cm);
    // Red around the menu makes the cyan left by the erase stand out. On the normal cyan screen an
    // erase that reached too far would go unseen.
    VL_FillRectangle(0, 0, 320, 240, VL_CC_Red);
    VL_ShowBaseMenu(&p, &cm.ControlManagerIntf);
    VL_SetBaseMenuSelectedIndex(&p, 1);
    p.OnClick = RecordClick;
    VL_HideBaseMenu(&p);
    EXPECT_EQ(p.PoppedUp, FALSE);
    // exactly the menu's rectangle, in the background colour
    Picture erased(90, 40, 80, 60, VL_CC_Red);
    // The expected picture has a 10-pixel red margin on each side, which limits the erase to the
    // 60 x 40 rectangle.
    erased.Fill(100, 50, 60, 40, VL_CC_Cyan);
    EXPECT_TRUE(erased.OnScreen());
    EXPECT_EQ(cm.Refreshes, 1);
    EXPECT_EQ(p.SelectedIndex, 1);  // selection and handler untouched
    EXPECT_EQ(p.OnClick, &RecordClick);

    // Painted again after the first hide, since the area is cyan by now and a second erase in the
    // same colour could not be detected.
    VL_FillRectangle(100, 50, 60, 40, VL_CC_Red);
    VL_HideBaseMenu(&p);  // hidden already: no erase, no refresh
    EXPECT_TRUE(AllColour(100, 50, 60, 40, VL_CC_Red));
    EXPECT_EQ(cm.Refreshes, 1);

    // a menu hidden without a manager only erases
    VL_BASEMENU q;
    MakePopUp(&q, 10, 10);
    // A null manager is a valid argument: the menu is still drawn, and hiding it skips the repaint
    // request.
    VL_ShowBaseMenu(&q, nullptr);
    EXPECT_EQ(Px(10, 10), VL_CC_MenuColor);
    VL_HideBaseMenu(&q);
    EXPECT_TRUE(AllColour(10, 10, 60, 40, VL_CC_Cyan));

    // the erase is clipped by the region in force
    VL_ShowBaseMenu(&q, nullptr);
    // The clip covers x 0..39. Of the menu's columns 10..69 the first 30 are erased, and x 40
    // keeps the menu colour although PoppedUp has been cleared.
    VL_RECT clip = {0, 0, 40, 240};
    VL_SelectRegion(&clip, nullptr);
    VL_HideBaseMenu(&q);
    // Removes the clip once the hide is done, so that it does not limit later drawing.
    VL_DeleteRegion();
    EXPECT_TRUE(AllColour(10, 10, 30, 40, VL_CC_Cyan));
    EXPECT_EQ(Px(40, 10), VL_CC_MenuColor);
}

TEST_F(BaseMenuTest, ShowAndHideDoNothingForAnOrdinaryMenu) {
    TEXTCHAR a[] = "a", b[] = "b";
    PTEXTSTR items[2] = {a, b};
    // The second value sets three style bits at once, which shows that no combination of them
    // without the pop-up bit makes show or hide act.
    for (UINT8 style : {UINT8(0), UINT8(VL_MENUSTYLE_BORDER | VL_MENUSTYLE_RADIO | VL_MENUSTYLE_SCROLL)}) {
        SCOPED_TRACE("style " + std::to_string(style));
        VL_BASEMENU m;
        VL_CreateBaseMenu(&m, 32, 48, 64, 54, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, style, items, 2);
        CountingManager cm;
        MakeCountingManager(&cm);
        VL_FillRectangle(0, 0, 320, 240, VL_CC_Red);
        VL_ShowBaseMenu(&m, &cm.ControlManagerIntf);
        EXPECT_EQ(m.ControlManager, nullptr);
        EXPECT_EQ(m.PoppedUp, FALSE);
        EXPECT_EQ(m.SelectedIndex, 0);
        EXPECT_TRUE(AllColour(0, 0, 320, 240, VL_CC_Red));
        // Set by hand because the ignored show left it null. Without a manager here, a count of 0
        // after the hide would prove nothing about hide itself.
        m.ControlManager = &cm.ControlManagerIntf;
        VL_HideBaseMenu(&m);
        EXPECT_TRUE(AllColour(0, 0, 320, 240, VL_CC_Red));
        EXPECT_EQ(cm.Refreshes, 0);
    }
}

// A shown pop-up menu first in a manager's table, a focused probe under it.
class PopUpUnderManagerTest : public BaseMenuTest {
protected:
    // The order matters: the manager paints its controls, the probe gets the focus, and the pop-up
    // is shown last so that it lies on top. The log is cleared at the end, since only messages
    // from the test body should count.
    void SetUp() override {
        BaseMenuTest::SetUp();
        MakePopUp(&popup_);
        popup_.OnClick = RecordClick;
        MakeProbe(&holder_, 10, 150, 40, 20);
        // The probe fills the second place in the table, so the pop-up sees each message first and
        // decides whether the probe gets it.
        controls_[0] = Ctl(&popup_);
        controls_[1] = &holder_.ControlIntf;
        VL_CreateBaseControlManager(&mgr_, controls_, 2);
        Mgr()->VPTR->Refresh(Mgr());
        holder_.ControlIntf.VPTR->SetActivated(&holder_.ControlIntf, VL_ACT_ACTIVATED);
        VL_ShowBaseMenu(&popup_, Mgr());
        holder_.SeenCount = 0;
    }
    VL_IControlManager *Mgr() { return &mgr_.ControlManagerIntf; }
    VL_BASEMENU popup_;
    Probe holder_;
    VL_IControl *controls_[2];
    VL_BASECONTROLMANAGER mgr_;
};

TEST_F(PopUpUnderManagerTest, PressOnThePopUpSelectsAndClicksWhileTheFocusStays) {
    // The row 1 band is y 68..81, so y 70 selects item 1. The press is taken by the first entry of
    // the table and the manager stops there.
    EXPECT_TRUE(Process(&mgr_, Press(120, 70)));  // row 1
    EXPECT_EQ(popup_.SelectedIndex, 1);
    EXPECT_EQ(gClicks.count, 1);
    EXPECT_EQ(gClicks.sender, static_cast<void *>(&popup_));
    EXPECT_EQ(popup_.PoppedUp, TRUE);  // choosing leaves the menu shown
    EXPECT_EQ(Activated(&popup_), VL_ACT_POPUP);
    EXPECT_EQ(holder_.Activated, VL_ACT_ACTIVATED);
    // An empty log means that the press did not travel past the pop-up. The focus check above
    // alone could not show this, because the probe had the focus already.
    EXPECT_EQ(holder_.SeenCount, 0);
    EXPECT_TRUE(AllColour(104, 68, 52, 14, VL_CC_MenuActivatedSelectedBackC));
    // Enter on the pop-up chooses again
    EXPECT_TRUE(Process(&mgr_, KeyMsg(VL_VK_ENTER, 0x0D)));
    EXPECT_EQ(gClicks.count, 2);
    EXPECT_EQ(holder_.Activated, VL_ACT_ACTIVATED);
}

TEST_F(PopUpUnderManagerTest, OutsidePressClosesThePopUpAndReachesTheControlUnderIt) {
    // the holder loses the focus first, so the press below focuses it anew
    holder_.ControlIntf.VPTR->SetActivated(&holder_.ControlIntf, VL_ACT_DEACTIVATED);
    // The point is outside the pop-up and inside the probe's x 10..49, y 150..169. One press does
    // two things: the pop-up hides and returns FALSE, then the probe takes it.
    EXPECT_TRUE(Process(&mgr_, Press(20, 160)));
    EXPECT_EQ(popup_.PoppedUp, FALSE);
    EXPECT_TRUE(ProbeSaw(holder_, VL_MSG_PDBUTTONDOWN));
    EXPECT_EQ(holder_.Activated, VL_ACT_ACTIVATED);
    EXPECT_EQ(gClicks.count, 0);
    EXPECT_TRUE(AllColour(100, 50, 60, 40, VL_CC_Cyan));  // erased, and the repaint left it so
    // Green is back after the repaint requested by the hide and the focus change, so the control
    // under the pop-up is fully visible.
    EXPECT_TRUE(AllColour(10, 150, 40, 20, VL_CC_Green));

    // a press outside everything: the menu is hidden already, nobody takes it
    holder_.SeenCount = 0;
    EXPECT_FALSE(Process(&mgr_, Press(300, 10)));
    // The probe saw the press and refused it, and with no other control left the manager's result
    // is FALSE.
    EXPECT_TRUE(ProbeSaw(holder_, VL_MSG_PDBUTTONDOWN));
}

TEST_F(PopUpUnderManagerTest, AltF4IsTakenByTheShownPopUpButTheManagerHandlerSeesIt) {
    // Static because the lambda is used as a plain handler function and cannot capture a local
    // variable. The line below resets it, as a static would keep its value if the test ran again
    // in the same process.
    static int altF4Seen;
    altF4Seen = 0;
    mgr_.OnMessage = [](void *, void *Sender, void *EventParams) {
        const VL_MSG *msg = static_cast<const VL_MSG *>(EventParams);
        if (msg->Message == VL_MSG_KEYDOWN && msg->MsgParams.KDMsgParams.VKCode == VL_VK_ALTF4) {
            ++altF4Seen;
            VL_IControlManager *m = static_cast<VL_IControlManager *>(Sender);
            // Sender is the manager itself, so the handler can call its Exit. The value 1 has to
            // turn up in ExitCode.
            m->VPTR->Exit(m, 1);
        }
    };
    // The pop-up takes the key, so the probe does not see it, yet OnMessage is called all the
    // same. A program can thus handle Alt-F4 while a pop-up is open.
    EXPECT_TRUE(Process(&mgr_, KeyMsg(VL_VK_ALTF4)));
    EXPECT_EQ(altF4Seen, 1);
    EXPECT_EQ(mgr_.ExitCode, 1);
    EXPECT_EQ(popup_.PoppedUp, TRUE);
    EXPECT_EQ(holder_.SeenCount, 0);
    EXPECT_EQ(holder_.Activated, VL_ACT_ACTIVATED);
}

TEST_F(PopUpUnderManagerTest, SetActivatedIsIgnoredByAPopUp) {
    // 0 and 1 are the values an ordinary menu accepts, so a pop-up has to reject these too and not
    // just the out-of-range ones. The red fill shows that no repaint follows.
    for (UINT8 v : {UINT8(0), UINT8(1), UINT8(2), UINT8(8)}) {
        VL_FillRectangle(100, 50, 60, 40, VL_CC_Red);
        SetActivated(&popup_, v);
        EXPECT_EQ(Activated(&popup_), VL_ACT_POPUP);
        EXPECT_EQ(popup_.Activated, VL_ACT_POPUP);
        EXPECT_TRUE(AllColour(100, 50, 60, 40, VL_CC_Red)) << "value " << int(v);
    }
}

// =================================================================================
// Cascade: three pop-up menus, innermost first in the table, and two
// focusable probes after them.
// =================================================================================

class CascadeTest : public BaseMenuTest {
protected:
    // The click and paint handlers are static functions without access to the fixture, so they
    // reach the running test through this pointer. SetUp must assign it before any handler can
    // run.
    static CascadeTest *self;
    static void OpenSecond(void *, void *, void *) {
        // opens_ is true during SetUp alone. Later presses also raise clicks, and without this
        // switch a press on m2 would show m3 again and spoil the checks on which menus closed.
        if (self->opens_) VL_ShowBaseMenu(&self->m2_, self->Mgr());
    }
    static void OpenThird(void *, void *, void *) {
        if (self->opens_) VL_ShowBaseMenu(&self->m3_, self->Mgr());
    }
    // Records which menus are still shown at each full repaint (bit 0 m1,
    // bit 1 m2, bit 2 m3).
    static void Paint(void *, void *, void *) {
        // The value is a bit mask: 3 means that m1 and m2 are shown and m3 is not, 1 means that m1
        // alone is left, 0 means that none is.
        self->paints_.push_back((self->m1_.PoppedUp ? 1 : 0) | (self->m2_.PoppedUp ? 2 : 0) |
                                (self->m3_.PoppedUp ? 4 : 0));
    }
    void SetUp() override {
        BaseMenuTest::SetUp();
        self = this;
        // The menus are 60 wide and 10 apart, covering x 10..69, 80..139 and 150..209. They do not
        // overlap, so a press hits at most one of them.
        MakePopUp(&m1_, 10, 20);
        MakePopUp(&m2_, 80, 20);
        MakePopUp(&m3_, 150, 20);
        m1_.OnClick = OpenSecond;
        m2_.OnClick = OpenThird;
        MakeProbe(&a_, 10, 150, 40, 20);
        MakeProbe(&b_, 60, 150, 40, 20);
        // Innermost first, because the manager offers a message in table order. With m1 in front,
        // Escape would close the outermost menu and leave the others open.
        controls_[0] = Ctl(&m3_);
        controls_[1] = Ctl(&m2_);
        controls_[2] = Ctl(&m1_);
        controls_[3] = &a_.ControlIntf;
        controls_[4] = &b_.ControlIntf;
        VL_CreateBaseControlManager(&mgr_, controls_, 5);
        mgr_.OnPaint = Paint;
        Mgr()->VPTR->Refresh(Mgr());
        a_.ControlIntf.VPTR->SetActivated(&a_.ControlIntf, VL_ACT_ACTIVATED);
        // open the cascade the way a program does: from the click handlers
        VL_ShowBaseMenu(&m1_, Mgr());
        EXPECT_TRUE(Process(&mgr_, Press(40, 30)));   // m1 row 0 shows m2
        // m3 is still hidden and passes the press on, then m2 takes it. m1 comes later in the
        // table and does not see the press, otherwise it would close itself as for any press
        // outside.
        EXPECT_TRUE(Process(&mgr_, Press(110, 30)));  // m2 row 0 shows m3
        EXPECT_TRUE(m1_.PoppedUp && m2_.PoppedUp && m3_.PoppedUp);
        EXPECT_EQ(a_.Activated, VL_ACT_ACTIVATED);
        // From here the tests start with three open menus, handlers that open nothing, and empty
        // logs for paints and probes.
        opens_ = false;
        paints_.clear();
        a_.SeenCount = b_.SeenCount = 0;
    }
    VL_IControlManager *Mgr() { return &mgr_.ControlManagerIntf; }
    VL_BASEMENU m1_, m2_, m3_;
    Probe a_, b_;
    VL_IControl *controls_[5];
    VL_BASECONTROLMANAGER mgr_;
    bool opens_ = true;
    std::vector<int> paints_;
};
CascadeTest *CascadeTest::self = nullptr;

TEST_F(CascadeTest, EscapeClosesOnlyTheInnermostMenu) {
    EXPECT_TRUE(Process(&mgr_, KeyMsg(VL_VK_ESCAPE, 0x1B)));
    EXPECT_FALSE(m3_.PoppedUp);
    EXPECT_TRUE(m2_.PoppedUp);
    EXPECT_TRUE(m1_.PoppedUp);
    // m3 is marked as hidden before the manager is asked to repaint. If that order were reversed,
    // the entry would be 7 and m3 would be drawn again by the repaint.
    EXPECT_EQ(paints_, std::vector<int>({3}));
    EXPECT_EQ(a_.SeenCount, 0);
    EXPECT_TRUE(AllColour(150, 20, 60, 40, VL_CC_Cyan));
    EXPECT_EQ(Px(80, 20), VL_CC_MenuColor);  // m2 repainted by the manager
    EXPECT_TRUE(Process(&mgr_, KeyMsg(VL_VK_ESCAPE, 0x1B)));
    EXPECT_FALSE(m2_.PoppedUp);
    EXPECT_TRUE(m1_.PoppedUp);
    EXPECT_TRUE(Process(&mgr_, KeyMsg(VL_VK_ESCAPE, 0x1B)));
    EXPECT_FALSE(m1_.PoppedUp);
    // Three key presses give three repaints, one for each menu that closed, each with one menu
    // fewer.
    EXPECT_EQ(paints_, std::vector<int>({3, 1, 0}));
    // nothing shown any more: Escape goes by
    EXPECT_FALSE(Process(&mgr_, KeyMsg(VL_VK_ESCAPE, 0x1B)));
    EXPECT_EQ(a_.Activated, VL_ACT_ACTIVATED);
}

TEST_F(CascadeTest, FocusKeysCloseEveryMenuInTableOrderAndMoveTheFocus) {
    struct Case {
        const char *name;
        UINT8 vk;
    } cases[] = {{"left", VL_VK_LEFT}, {"right", VL_VK_RIGHT}, {"tab", VL_VK_TAB}, {"shift-tab", VL_VK_SHIFTTAB}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // back to the opened cascade, focus on a
        VL_ShowBaseMenu(&m1_, Mgr());
        // In the first round the cascade is open already and these calls change nothing visible.
        // In later rounds they reopen the menus closed by the previous key.
        VL_ShowBaseMenu(&m2_, Mgr());
        VL_ShowBaseMenu(&m3_, Mgr());
        a_.ControlIntf.VPTR->SetActivated(&a_.ControlIntf, VL_ACT_ACTIVATED);
        b_.ControlIntf.VPTR->SetActivated(&b_.ControlIntf, VL_ACT_DEACTIVATED);
        // Cleared after the focus has been set up, so that the logs hold just what the key itself
        // causes.
        paints_.clear();
        a_.SeenCount = b_.SeenCount = 0;
        // FALSE although the focus moves: each menu closes without taking the key, both probes
        // refuse it, and the manager moves the focus without reporting the key as taken.
        EXPECT_FALSE(Process(&mgr_, KeyMsg(c.vk)));
        EXPECT_FALSE(m1_.PoppedUp || m2_.PoppedUp || m3_.PoppedUp);
        EXPECT_EQ(paints_, std::vector<int>({3, 1, 0}));  // m3, then m2, then m1
        // the key went on to the other controls and to the focus movement
        EXPECT_TRUE(ProbeSaw(a_, VL_MSG_KEYDOWN, c.vk));
        EXPECT_TRUE(ProbeSaw(b_, VL_MSG_KEYDOWN, c.vk));
        EXPECT_EQ(a_.Activated, VL_ACT_DEACTIVATED);
        // With two focusable controls, forward and backward from a both end at b, so all four keys
        // share the same expectation.
        EXPECT_EQ(b_.Activated, VL_ACT_ACTIVATED);
        EXPECT_TRUE(AllColour(10, 20, 200, 40, VL_CC_Cyan));
    }
}

TEST_F(CascadeTest, APressClosesEachMenuItFallsOutsideOfUntilOneTakesIt) {
    // on m2's row 1: m3 closes, m2 takes it, m1 never sees it and stays
    EXPECT_TRUE(Process(&mgr_, Press(110, 45)));
    EXPECT_FALSE(m3_.PoppedUp);
    EXPECT_TRUE(m2_.PoppedUp);
    EXPECT_TRUE(m1_.PoppedUp);
    // m2 has its rows at y 24..37 and 38..51, so y 45 selects item 1. The click handler runs too
    // but opens nothing, as opens_ is false.
    EXPECT_EQ(m2_.SelectedIndex, 1);
    EXPECT_EQ(a_.SeenCount, 0);
    EXPECT_EQ(a_.Activated, VL_ACT_ACTIVATED);
    // on probe b: both remaining menus close, in table order, and b takes it
    EXPECT_TRUE(Process(&mgr_, Press(70, 160)));
    EXPECT_FALSE(m2_.PoppedUp || m1_.PoppedUp);
    // The list covers both presses: 3 from closing m3 with the first one, then 1 and 0 from
    // closing m2 and m1 with the second.
    EXPECT_EQ(paints_, std::vector<int>({3, 1, 0}));
    EXPECT_TRUE(ProbeSaw(b_, VL_MSG_PDBUTTONDOWN));
    EXPECT_EQ(b_.Activated, VL_ACT_ACTIVATED);
    EXPECT_EQ(a_.Activated, VL_ACT_DEACTIVATED);
}

// =================================================================================
// Ignored calls and degenerate menus
// =================================================================================

TEST_F(BaseMenuTest, MenuWithoutItemsTakesNoMessage) {
    VL_BASEMENU m;
    VL_CreateBaseMenu(&m, 64, 160, 80, 66, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12,
                      VL_MENUSTYLE_BORDER | VL_MENUSTYLE_SCROLL, gEight, 0);
    m.OnClick = RecordClick;
    // A marker value that the drawing of items would overwrite with its own count. If it is still
    // 7 after Refresh, that step was skipped.
    m.DisplayedCount = 7;
    Refresh(&m);
    EXPECT_EQ(m.DisplayedCount, 7);  // no item drawing took place
    // background, border and arrows only
    Picture want(64, 160, 80, 66, VL_CC_MenuColor);
    want.Fill(65, 161, 78, 1, VL_CC_MenuBorderColor);
    want.Fill(65, 224, 78, 1, VL_CC_MenuBorderColor);
    want.Fill(65, 161, 1, 64, VL_CC_MenuBorderColor);
    want.Fill(142, 161, 1, 64, VL_CC_MenuBorderColor);
    for (int i = 0; i <= 3; ++i) {
        want.Fill(103 - i, 166 + i, 2 * i + 1, 1, VL_CC_ControlTextColor);
        want.Fill(103 - i, 219 - i, 2 * i + 1, 1, VL_CC_ControlTextColor);
    }
    EXPECT_TRUE(want.OnScreen());

    // A press inside the rectangle that a menu with items would take, and that would also give it
    // the focus.
    EXPECT_FALSE(Process(&m, Press(100, 180)));
    EXPECT_EQ(Activated(&m), VL_ACT_DEACTIVATED);  // not even focused by a press
    SetActivated(&m, VL_ACT_ACTIVATED);
    // Even with the focus, Up and Down are refused here, unlike in a menu with items, so the
    // manager can pass these keys to other controls.
    for (UINT8 vk : {VL_VK_UP, VL_VK_DOWN, VL_VK_ENTER, VL_VK_ESCAPE}) EXPECT_FALSE(Process(&m, KeyMsg(vk)));
    EXPECT_EQ(m.SelectedIndex, 0);
    EXPECT_EQ(m.FirstDisplayedIndex, 0);
    EXPECT_EQ(gClicks.count, 0);

    // a shown pop-up menu without items closes neither on Escape nor on a press
    VL_BASEMENU p;
    VL_CreateBaseMenu(&p, 100, 20, 60, 40, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12,
                      VL_MENUSTYLE_POPUP | VL_MENUSTYLE_BORDER, gPopItems, 0);
    CountingManager cm;
    MakeCountingManager(&cm);
    // Showing does not depend on the number of items. The pop-up appears, but the keys and the
    // press that follow pass it by without closing it.
    VL_ShowBaseMenu(&p, &cm.ControlManagerIntf);
    EXPECT_FALSE(Process(&p, KeyMsg(VL_VK_ESCAPE)));
    EXPECT_FALSE(Process(&p, Press(5, 5)));
    EXPECT_FALSE(Process(&p, KeyMsg(VL_VK_F1)));
    EXPECT_EQ(p.PoppedUp, TRUE);
    EXPECT_EQ(cm.Refreshes, 0);
}

TEST_F(BaseMenuTest, SetActivatedStoresZeroOrOneAndRepaintsEvenWithoutChange) {
    TEXTCHAR a[] = "a", b[] = "b";
    PTEXTSTR items[2] = {a, b};
    struct Case {
        UINT8 initial, value, after;
        bool repaints;
    } cases[] = {
        {0, 1, 1, true}, {1, 1, 1, true}, {1, 0, 0, true}, {0, 0, 0, true},
        {0, 2, 0, false}, {1, 2, 1, false}, {0, 4, 0, false}, {1, 8, 1, false}, {0, 255, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.initial) + " <- " + std::to_string(c.value));
        VL_BASEMENU m;
        VL_CreateBaseMenu(&m, 32, 48, 64, 54, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, items, 2);
        // A new menu is unfocused already, so the initial value 0 needs no call.
        if (c.initial) SetActivated(&m, c.initial);
        VL_FillRectangle(32, 48, 64, 54, VL_CC_Red);
        SetActivated(&m, c.value);
        EXPECT_EQ(Activated(&m), c.after);
        // The two sides agree in both directions: an accepted value repaints the whole rectangle
        // and leaves no red, a rejected one leaves red behind.
        EXPECT_EQ(CountColour(32, 48, 64, 54, VL_CC_Red) == 0, c.repaints);
        if (c.repaints) {
            // Row 0 can be checked as one solid block because this test installs no fonts, so the
            // item text leaves no pixels.
            EXPECT_TRUE(AllColour(32, 48, 64, 18, c.after ? VL_CC_MenuActivatedSelectedBackC
                                                          : VL_CC_MenuSelectedBackColor));
        }
    }
}

TEST_F(BaseMenuTest, SetSelectedIndexAcceptsMinusOneToLastAndIgnoresTheRest) {
    TEXTCHAR a[] = "a", b[] = "b", c[] = "c";
    PTEXTSTR items[3] = {a, b, c};
    // With three items the valid range is -1..2. The value 1 equals the starting selection and
    // must still cause a repaint, and the last two cases are the limits of INT16.
    struct Case {
        INT16 value;
        bool stored;
    } cases[] = {{-1, true}, {0, true}, {2, true}, {1, true}, {-2, false}, {3, false}, {100, false},
                 {-32768, false}, {32767, false}};
    for (const Case &c0 : cases) {
        SCOPED_TRACE("value " + std::to_string(c0.value));
        gClicks = ClickLog{};
        VL_BASEMENU m;
        VL_CreateBaseMenu(&m, 32, 48, 64, 54, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, items, 3);
        m.OnClick = RecordClick;
        // Written directly to the field, which avoids the setter under test and any repaint of its
        // own before the red fill.
        m.SelectedIndex = 1;
        m.FirstDisplayedIndex = 0;
        VL_FillRectangle(32, 48, 64, 54, VL_CC_Red);
        VL_SetBaseMenuSelectedIndex(&m, c0.value);
        EXPECT_EQ(VL_GetBaseMenuSelectedIndex(&m), c0.stored ? c0.value : 1);
        EXPECT_EQ(CountColour(32, 48, 64, 54, VL_CC_Red) == 0, c0.stored);  // repainted when stored
        EXPECT_EQ(m.FirstDisplayedIndex, 0);
        EXPECT_EQ(gClicks.count, 0);
    }
    // a hidden pop-up menu stores the value and draws nothing
    VL_BASEMENU p;
    MakePopUp(&p);
    VL_FillRectangle(0, 0, 320, 240, VL_CC_Red);
    VL_SetBaseMenuSelectedIndex(&p, 1);
    // The stored value can be read back, but a later show of this hidden menu would replace it
    // with -1.
    EXPECT_EQ(VL_GetBaseMenuSelectedIndex(&p), 1);
    EXPECT_TRUE(AllColour(0, 0, 320, 240, VL_CC_Red));
}

TEST_F(BaseMenuTest, TooSmallMenusDrawOnlyWhatFits) {
    TEXTCHAR a[] = "a";
    PTEXTSTR items[1] = {a};
    struct Case {
        const char *name;
        int w, h;
        UINT8 style;
        bool border, arrows, rows;
        // Two different results: 0 means that the item step ran and found no room for a row, 9
        // means that it was not entered and left the marker alone. A 13-pixel height gives 0,
        // since a row needs 14, while a 15-pixel width gives 9, as the narrowest width drawn here
        // is 16.
        int displayed;  // DisplayedCount afterwards; 9 = no item drawing took place
    } cases[] = {
        {"bordered, 7 wide", 7, 40, VL_MENUSTYLE_BORDER, false, false, false, 9},
        {"bordered, 7 high", 40, 7, VL_MENUSTYLE_BORDER, false, false, false, 9},
        {"bordered, 8x8", 8, 8, VL_MENUSTYLE_BORDER, true, false, false, 9},
        {"scroll, inner 15 wide", 15, 40, VL_MENUSTYLE_SCROLL, false, false, false, 9},
        {"scroll, inner 15 high", 40, 15, VL_MENUSTYLE_SCROLL, false, false, false, 9},
        {"scroll, 16x16 inner but no row room", 16, 16, VL_MENUSTYLE_SCROLL, false, true, false, 0},
        {"plain, 15 wide", 15, 40, 0, false, false, false, 9},
        {"plain, 16 wide", 16, 40, 0, false, false, true, 1},
        {"plain, 16 wide, 13 high (a row needs 14)", 16, 13, 0, false, false, false, 0},
        {"plain, 16 wide, 0 high", 16, 0, 0, false, false, false, 0},
        {"plain, 16 wide, -1 high (negative inner height)", 16, -1, 0, false, false, false, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case painted, since the cases share one position and a smaller
        // menu would leave old pixels beside it.
        VL_FillRectangle(0, 0, 320, 240, VL_CC_Cyan);
        VL_BASEMENU m;
        VL_CreateBaseMenu(&m, 50, 50, static_cast<INT16>(c.w), static_cast<INT16>(c.h), VL_FONTNAME_DEFAULT,
                          VL_FONTSIZE_12, c.style, items, 1);
        // Set after creation and before SetActivated, the call that paints the menu and may
        // replace the marker.
        m.DisplayedCount = 9;
        SetActivated(&m, VL_ACT_ACTIVATED);  // item 0 selected: its row would be blue
        EXPECT_EQ(CountColour(50, 50, c.w, c.h, VL_CC_Cyan), 0);  // the background is always filled
        // The case with arrows has no border style, yet pixels of the border colour are expected.
        // This holds only while the arrow pixels, drawn in VL_CC_ControlTextColor, also count as
        // VL_CC_MenuBorderColor.
        EXPECT_EQ(CountColour(50, 50, c.w, c.h, VL_CC_MenuBorderColor) > 0, c.border || c.arrows);
        EXPECT_EQ(CountColour(50, 50, c.w, c.h, VL_CC_MenuActivatedSelectedBackC) > 0, c.rows);
        if (c.arrows) {
            // Each arrow has 1 + 3 + 5 + 7 = 16 pixels. An inner area of 16 x 16 just holds both
            // 8-pixel bands and leaves a height of 0 for the rows.
            EXPECT_EQ(CountColour(50, 50, c.w, c.h, VL_CC_ControlTextColor), 2 * 16);
        }
        EXPECT_EQ(m.DisplayedCount, c.displayed);
        // nothing outside the menu's rectangle
        EXPECT_EQ(CountColour(0, 0, 320, 50, VL_CC_Cyan), 320 * 50);
        EXPECT_EQ(CountColour(0, 50, 50, 190, VL_CC_Cyan), 50 * 190);
    }
}

}  // namespace

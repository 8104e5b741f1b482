// bsmnu_range_test.cpp - the base menu at the ends of the 16-bit coordinate
// range: presses, scrolling, the rows that fit and the keys' view-following,
// each against a model in wide arithmetic, for menus that touch or cross
// -32768 and 32767 and for sizes up to 32767. A menu computed with edges
// wrapped to 16 bits (or overflowing where int is 16 bits) fails here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VL.h"
#include "VL_HOST.h"
#include "ctltest.h"
#include "vltest.h"

using ctltest::KeyMsg;
using ctltest::PointerMsg;
using vltest::CountColour;

namespace {

TEXTCHAR kItem[] = "Item";
int gClicks = 0;
void CountClick(void *, void *, void *) { ++gClicks; }

// The menu's behaviour in plain wide integers.
struct Model {
    long x, y, w, h;
    int style;
    long count, first, displayed, selected, ih;
    int clicks = 0;

    long Margin() const { return (style & VL_MENUSTYLE_BORDER) ? 4 : 0; }
    long Arrows() const { return (style & VL_MENUSTYLE_SCROLL) ? 8 : 0; }
    long ItemsY1() const { return y + Margin() + Arrows(); }
    long ItemsY2() const { return y + h - 1 - Margin() - Arrows(); }
    long Rows() const {
        long n = 0;
        while (ih > 0 && ItemsY1() + (n + 1) * ih - 1 <= ItemsY2() && first + n < count) ++n;
        return n;
    }
    static bool In(long px, long py, long x1, long y1, long x2, long y2) {
        return px >= x1 && px <= x2 && py >= y1 && py <= y2;
    }
    // A press; true when the menu takes it.
    bool Press(long px, long py) {
        if (!(w > 0 && h > 0 && In(px, py, x, y, x + w - 1, y + h - 1))) return false;
        const long x1 = x + Margin(), x2 = x + w - 1 - Margin();
        if (style & VL_MENUSTYLE_SCROLL) {
            if (In(px, py, x1, y + Margin(), x2, ItemsY1() - 1) && first > 0) {
                --first;
                displayed = Rows();
            }
            if (In(px, py, x1, ItemsY2() + 1, x2, y + h - 1 - Margin()) && count - displayed > first) {
                ++first;
                displayed = Rows();
            }
        }
        if (In(px, py, x1, ItemsY1(), x2, ItemsY2())) {
            for (long n = 0; ih > 0 && ItemsY1() + (n + 1) * ih - 1 <= ItemsY2() && first + n < count; ++n) {
                const long top = ItemsY1() + n * ih;
                if (py >= top && py <= top + ih - 1) {
                    selected = first + n;
                    displayed = Rows();
                    ++clicks;
                    break;
                }
            }
        }
        return true;
    }
};

struct Geometry {
    long x, y, w, h;
    int style;
};

const UINT8 kListBox = VL_MENUSTYLE_BORDER | VL_MENUSTYLE_SCROLL;

// Menus along the edges of the coordinate range, small and huge.
const Geometry kGeometries[] = {
    {-32768, -32768, 80, 66, kListBox},
    {32687, 32701, 80, 66, kListBox},       // last pixel at 32766
    {32688, 32702, 80, 66, kListBox},       // last pixel at 32767
    {-32768, -32768, 32767, 32767, kListBox},
    {0, 0, 32767, 32767, kListBox},
    {32000, 32000, 32767, 32767, kListBox},  // edges far past 32767
    {-100, 32700, 32767, 32767, VL_MENUSTYLE_SCROLL},
    {32767, 32767, 1, 1, kListBox},
    {-32768, 32760, 32767, 7, 0},
    {100, -32768, 40, 32767, VL_MENUSTYLE_BORDER},
    {-32768, -32768, 16, 30, 0},
};

// Offsets worth pressing at along one side of size `size` (every band edge
// and a few rows), clipped to the 16-bit range.
std::vector<long> Offsets(long size, long margin, long top, long ih) {
    std::vector<long> v = {0,        1,         margin - 1,   margin,    top - 1,        top,
                           top + 1,  top + ih - 1, top + ih,     top + 5 * ih, size / 2,   size - top - 1,
                           size - top, size - top + 1, size - 1 - margin, size - margin, size - 1, size};
    for (long k = 1; k < 40; ++k) v.push_back(size - top - k * ih);
    return v;
}

class BaseMenuRangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        VL_HostReset();
        VL_InitGraph(VL_CC_Cyan);
        gClicks = 0;
        items_.assign(32767, kItem);
    }
    std::vector<PTEXTSTR> items_;
};

TEST_F(BaseMenuRangeTest, PressesAndScrollingMatchWideArithmeticAtTheRangeEnds) {
    const long ih = VL_GetTextHeight(kItem, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16) + 2;
    ASSERT_GT(ih, 2);
    for (const Geometry &g : kGeometries) {
        for (long count : {3L, 32767L}) {
            Model start{g.x, g.y, g.w, g.h, g.style, count, 1, 0, 0, ih};
            start.displayed = start.Rows();
            const long margin = start.Margin(), top = margin + start.Arrows();
            for (long dy : Offsets(g.h, margin, top, ih)) {
                for (long dx : {margin - 1, margin, g.w / 2, g.w - 1 - margin, g.w - margin}) {
                    const long px = g.x + dx, py = g.y + dy;
                    if (px < -32768 || px > 32767 || py < -32768 || py > 32767) continue;
                    SCOPED_TRACE("menu (" + std::to_string(g.x) + ", " + std::to_string(g.y) + ") " +
                                 std::to_string(g.w) + "x" + std::to_string(g.h) + " style " +
                                 std::to_string(g.style) + ", " + std::to_string(count) + " items, press (" +
                                 std::to_string(px) + ", " + std::to_string(py) + ")");
                    VL_BASEMENU m;
                    VL_CreateBaseMenu(&m, static_cast<INT16>(g.x), static_cast<INT16>(g.y), static_cast<INT16>(g.w),
                                      static_cast<INT16>(g.h), VL_FONTNAME_DEFAULT, VL_FONTSIZE_16,
                                      static_cast<UINT8>(g.style), items_.data(), static_cast<INT16>(count));
                    m.OnClick = CountClick;
                    m.Activated = VL_ACT_ACTIVATED;  // no repaint on the press's focusing
                    m.FirstDisplayedIndex = 1;
                    m.DisplayedCount = static_cast<INT16>(start.displayed);
                    gClicks = 0;
                    Model want = start;
                    const bool taken = want.Press(px, py);
                    VL_MSG msg = PointerMsg(VL_MSG_PDBUTTONDOWN, static_cast<int>(px), static_cast<int>(py));
                    ASSERT_EQ(m.ControlIntf.VPTR->ProcessMessage(&m.ControlIntf, &msg), taken ? TRUE : FALSE);
                    ASSERT_EQ(m.FirstDisplayedIndex, want.first);
                    ASSERT_EQ(m.SelectedIndex, want.selected);
                    ASSERT_EQ(m.DisplayedCount, want.displayed);
                    ASSERT_EQ(gClicks, want.clicks);
                }
            }
        }
    }
}

TEST_F(BaseMenuRangeTest, RowsThatFitAreCountedExactlyForEveryPositionAndSize) {
    const long ih = VL_GetTextHeight(kItem, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16) + 2;
    const long positions[] = {-32768, -32767, -20000, -1, 0, 1, 20000, 32700, 32766, 32767};
    const long sizes[] = {-32768, -1, 0, 1, 17, 18, 30, 34, 35, 1000, 32766, 32767};
    for (int style : {0, int{VL_MENUSTYLE_BORDER}, int{VL_MENUSTYLE_SCROLL}, int{kListBox}}) {
        for (long y : positions) {
            for (long h : sizes) {
                SCOPED_TRACE("y " + std::to_string(y) + ", height " + std::to_string(h) + ", style " +
                             std::to_string(style));
                VL_BASEMENU m;
                VL_CreateBaseMenu(&m, 0, static_cast<INT16>(y), 100, static_cast<INT16>(h), VL_FONTNAME_DEFAULT,
                                  VL_FONTSIZE_16, static_cast<UINT8>(style), items_.data(), 32767);
                m.FirstDisplayedIndex = 2;
                // A key repaints the rows alone, past the size checks of a whole repaint; the top
                // row stays, as the last shown row is far below the selection.
                m.Activated = VL_ACT_ACTIVATED;
                m.SelectedIndex = 5;
                m.DisplayedCount = 1000;
                VL_MSG up = KeyMsg(VL_VK_UP);
                ASSERT_EQ(m.ControlIntf.VPTR->ProcessMessage(&m.ControlIntf, &up), TRUE);
                ASSERT_EQ(m.FirstDisplayedIndex, 2);
                Model want{0, y, 100, h, style, 32767, 0, 0, 0, ih};
                want.first = 2;
                ASSERT_EQ(m.DisplayedCount, want.Rows());
            }
        }
    }
}

TEST_F(BaseMenuRangeTest, KeysFollowTheSelectionAtTheEndOfTheLongestList) {
    struct Case {
        const char *name;
        long count, selected, first, displayed;
        UINT8 vk;
        long wantSelected, wantFirst;
    } cases[] = {
        {"down to the last item", 32767, 32765, 32760, 3, VL_VK_DOWN, 32766, 32764},
        {"down at the last item stays", 32767, 32766, 32764, 3, VL_VK_DOWN, 32766, 32764},
        {"the shown rows would run past 32767", 32767, 32765, 32760, 20, VL_VK_DOWN, 32766, 32760},
        {"down from none", 32767, -1, 32000, 3, VL_VK_DOWN, 0, 0},
        {"up from none to the last item", 32767, -1, 0, 5, VL_VK_UP, 32766, 32762},
        {"up brings the top row along", 32767, 100, 100, 7, VL_VK_UP, 99, 99},
        {"down with no row shown", 32767, 200, 0, 0, VL_VK_DOWN, 201, 202},
        {"up from none with a negative count", -32768, -1, 0, 4, VL_VK_UP, 32767, 32764},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VL_BASEMENU m;
        // Off the screen and too short for a row: the repaint draws nothing.
        VL_CreateBaseMenu(&m, -32768, -32768, 100, 10, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, items_.data(),
                          static_cast<INT16>(c.count));
        m.Activated = VL_ACT_ACTIVATED;
        m.SelectedIndex = static_cast<INT16>(c.selected);
        m.FirstDisplayedIndex = static_cast<INT16>(c.first);
        m.DisplayedCount = static_cast<INT16>(c.displayed);
        VL_MSG msg = KeyMsg(c.vk);
        EXPECT_EQ(m.ControlIntf.VPTR->ProcessMessage(&m.ControlIntf, &msg), TRUE);
        EXPECT_EQ(m.SelectedIndex, c.wantSelected);
        EXPECT_EQ(m.FirstDisplayedIndex, c.wantFirst);
    }
}

// The arrows sit on the inner area's centre column, the sum of its edges
// halved toward zero: a menu left of the screen shows the odd half rounded
// up, so one more column of each arrow is on the screen.
TEST_F(BaseMenuRangeTest, ArrowsCentreHalvesTowardZeroLeftOfTheScreen) {
    struct Case {
        long x, w;
        int visible;  // arrow pixels at x >= 0, both arrows
    } cases[] = {
        {-40, 81, 2 * (1 + 2 + 3 + 4)},          // centre 0
        {-41, 80, 2 * (0 + 1 + 2 + 3)},          // sum -3: centre -1, not -2
        {-42, 81, 2 * (0 + 0 + 1 + 2)},          // centre -2
        {-43, 80, 2 * (0 + 0 + 0 + 1)},          // sum -7: centre -3, not -4
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x) + ", width " + std::to_string(c.w));
        VL_FillRectangle(0, 0, 320, 240, VL_CC_Cyan);
        VL_BASEMENU m;
        VL_CreateBaseMenu(&m, static_cast<INT16>(c.x), 50, static_cast<INT16>(c.w), 60, VL_FONTNAME_DEFAULT,
                          VL_FONTSIZE_16, kListBox, items_.data(), 0);
        m.ControlIntf.VPTR->Refresh(&m.ControlIntf);
        EXPECT_EQ(CountColour(0, 52, 8, 56, VL_CC_ControlTextColor), c.visible);  // inside the border lines
    }
}

}  // namespace

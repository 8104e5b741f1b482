// panels_test.cpp - the three panel programs run headless under input
// scripts: how they end (Alt+F4, the close box, OK, Cancel, Enter), what
// leaves them running, and the screen they show on the way.
#include <gtest/gtest.h>

#include <unistd.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "VL.h"
#include "VL_HOST.h"
#include "vltest.h"

using vltest::RaisedEdges;

namespace {

const int kCyan = 3;
const int kWindow = 7;
const int kTitle = 1;
const int kWhite = 15;
const int kDark = 8;
const int kBlack = 0;
const int kFocus = 9;

// One run of a program: screenshots go into a directory of its own.
struct PanelRun {
    vltest::TempDir dir;
    vltest::RunResult result;
    std::string Shot(const std::string &name) const { return dir.file(name + ".png"); }
    vltest::Image Load(const std::string &name) const { return vltest::LoadScreenshot(Shot(name)); }
};

// Runs `program` with the script; lines "shot NAME" become screenshot lines
// into the run's directory; the final screen is saved as "final".
void RunPanel(PanelRun *run, const std::string &program, const std::vector<std::string> &lines) {
    std::string script;
    for (const std::string &l : lines) {
        if (l.rfind("shot ", 0) == 0) {
            script += "screenshot " + run->Shot(l.substr(5)) + "\n";
        } else {
            script += l + "\n";
        }
    }
    run->result = vltest::RunProgram(program, &script, run->Shot("final"));
}

// --- what the screen shows ---------------------------------------------------------

// The texts of the programs, GB2312 bytes.
const char *const kTitleText[3] = {
    "\xBB\xF9\xB1\xBE\xB4\xB0\xBF\xDA 1",  // "基本窗口 1"
    "\xBB\xF9\xB1\xBE\xB4\xB0\xBF\xDA 2",  // "基本窗口 2"
    "\xBB\xF9\xB1\xBE\xB4\xB0\xBF\xDA 3",  // "基本窗口 3"
};
const char *const kPanel2Text = "<Alt>+<F4>\xA3\xBA\xCD\xCB\xB3\xF6";  // "<Alt>+<F4>：退出"
const char *const kPanel3Text =
    "\xB4\xF8\xD3\xD0\xBF\xD8\xBC\xFE\xB5\xC4\xBB\xF9\xB1\xBE\xB4\xB0\xBF\xDA";  // "带有控件的基本窗口"
const char *const kOKText = "\xC8\xB7\xB6\xA8";      // "确定"
const char *const kCancelText = "\xC8\xA1\xCF\xFB";  // "取消"

// The pixels that a text in the 16-pixel font covers when drawn at (x, y)
// from the programs' own font files: a reference made in this process with
// the same text output, so the check does not depend on the glyph shapes
// (and is empty when there are no font files, as the programs' ink is).
using Ink = std::set<std::pair<int, int>>;
Ink TextInk(const char *text, int x, int y) {
    char cwd[4096];
    const bool haveCwd = getcwd(cwd, sizeof cwd) != nullptr;
    Ink ink;
    if (chdir(vltest::BinDir().c_str()) != 0) {
        ADD_FAILURE() << "cannot enter " << vltest::BinDir();
        return ink;
    }
    VL_HostReset();
    VL_InitGraph(VL_CC_Black);
    VL_TextOut(x, y, VL_CC_White, const_cast<PTEXTSTR>(reinterpret_cast<const UINT8 *>(text)), VL_FONTNAME_DEFAULT,
               VL_FONTSIZE_16);
    for (int yy = 0; yy < 240; ++yy) {
        for (int xx = 0; xx < 320; ++xx) {
            if (VL_HostGetPixel(xx, yy) == kWhite) ink.insert({xx, yy});
        }
    }
    if (haveCwd && chdir(cwd) != 0) ADD_FAILURE() << "cannot return to " << cwd;
    return ink;
}

// Inside the rectangle, the ink pixels have colour `color` and all others
// colour `back`; returns the number of pixels that differ.
int InkMismatches(const vltest::Image &img, int x, int y, int w, int h, const Ink &ink, int color, int back) {
    int bad = 0;
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            if (img.at(xx, yy) != (ink.count({xx, yy}) ? color : back)) ++bad;
        }
    }
    return bad;
}

// A button's look: raised, its fill, and its caption centred: a 32 x 16
// caption at (x + 16, 184).
void ExpectButton(const vltest::Image &img, int x, int fill, const char *caption, const char *what) {
    SCOPED_TRACE(what);
    EXPECT_TRUE(RaisedEdges(img, x, 176, 64, 32));
    const Ink ink = TextInk(caption, x + 16, 184);
    EXPECT_EQ(InkMismatches(img, x + 1, 177, 62, 30, ink, kBlack, fill), 0);
    if (vltest::ProgramFontsPresent()) {
        EXPECT_GT(ink.size(), 0u);
    }
}

// The window as the panels show it. focus: -1 no buttons (panel1, panel2),
// 0 OK focused, 1 Cancel focused.
void ExpectWindow(const vltest::Image &img, const std::string &program, int focus) {
    SCOPED_TRACE(program + " window");
    const int n = program[5] - '1';  // 0, 1, 2
    EXPECT_EQ(img.count(0, 0, 320, 240, kCyan), 320 * 240 - 256 * 208);  // cyan all around
    EXPECT_TRUE(RaisedEdges(img, 32, 16, 256, 208));
    EXPECT_TRUE(img.all(33, 17, 254, 3, kWindow));
    EXPECT_TRUE(img.all(33, 20, 3, 203, kWindow));
    EXPECT_TRUE(img.all(284, 20, 3, 203, kWindow));
    EXPECT_TRUE(img.all(36, 220, 248, 3, kWindow));

    // Title bar at y 20..35: blue, the white title from (44, 20), the close
    // box at 268..283 with its white cross.
    const Ink title = TextInk(kTitleText[n], 44, 20);
    EXPECT_EQ(InkMismatches(img, 36, 20, 232, 16, title, kWhite, kTitle), 0);
    if (vltest::ProgramFontsPresent()) {
        EXPECT_GT(title.size(), 0u);
    }
    for (int j = 0; j < 16; ++j) {
        for (int i = 0; i < 16; ++i) {
            const bool onCross = j >= 2 && j <= 13 && (i == j || i == 15 - j);
            EXPECT_EQ(img.at(268 + i, 20 + j), onCross ? kWhite : kTitle) << 268 + i << "," << 20 + j;
        }
    }

    // Client area (36, 36, 248, 184): light grey, the paint handler's black
    // line from (68, 52), and the buttons.
    const Ink line = n == 0 ? Ink{} : TextInk(n == 1 ? kPanel2Text : kPanel3Text, 68, 52);
    if (n > 0 && vltest::ProgramFontsPresent()) {
        EXPECT_GT(line.size(), 0u);
    }
    int bad = 0;
    for (int yy = 36; yy < 220; ++yy) {
        for (int xx = 36; xx < 284; ++xx) {
            const bool inButton =
                n == 2 && yy >= 176 && yy <= 207 && ((xx >= 64 && xx <= 127) || (xx >= 192 && xx <= 255));
            if (inButton) continue;
            if (img.at(xx, yy) != (line.count({xx, yy}) ? kBlack : kWindow)) ++bad;
        }
    }
    EXPECT_EQ(bad, 0);
    if (n == 2) {
        ExpectButton(img, 64, focus == 0 ? kFocus : kWindow, kOKText, "OK");
        ExpectButton(img, 192, focus == 1 ? kFocus : kWindow, kCancelText, "Cancel");
    }
}

// ================================================================================
// Ways to end a program

struct EndCase {
    const char *name;
    const char *program;
    std::vector<std::string> input;
};
void PrintTo(const EndCase &c, std::ostream *os) { *os << c.name; }

class PanelEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(PanelEndTest, EndsWithStatusZeroAndTheWindowAreaBackToCyan) {
    const EndCase &tc = GetParam();
    PanelRun run;
    std::vector<std::string> lines = {"shot start"};
    lines.insert(lines.end(), tc.input.begin(), tc.input.end());
    RunPanel(&run, tc.program, lines);
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    ExpectWindow(run.Load("start"), tc.program, std::string(tc.program) == "panel3" ? 0 : -1);
    EXPECT_TRUE(run.Load("final").all(0, 0, 320, 240, kCyan));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PanelEndTest,
    ::testing::Values(
        EndCase{"Panel1AltF4", "panel1", {"key alt-f4"}},
        EndCase{"Panel1CloseBoxBottomRight", "panel1", {"click 283 35"}},
        EndCase{"Panel1CloseBoxPressAlone", "panel1", {"press 268 20"}},
        EndCase{"Panel2AltF4", "panel2", {"key alt-f4"}},
        EndCase{"Panel2CloseBox", "panel2", {"click 275 27"}},
        EndCase{"Panel3AltF4", "panel3", {"key alt-f4"}},
        EndCase{"Panel3AltF4WithCancelFocused", "panel3", {"key tab", "key alt-f4"}},
        EndCase{"Panel3CloseBox", "panel3", {"click 283 20"}},
        EndCase{"Panel3ClickOK", "panel3", {"press 96 192", "release 96 192"}},
        EndCase{"Panel3ClickCancel", "panel3", {"click 224 192"}},
        EndCase{"Panel3EnterClicksOK", "panel3", {"key enter"}},
        EndCase{"Panel3EnterAfterTabClicksCancel", "panel3", {"key tab", "key enter"}},
        EndCase{"Panel3OKAfterLeavingAndComingBack", "panel3",
                {"press 64 176", "move 10 10", "move 127 207", "release 127 207"}}),
    [](const ::testing::TestParamInfo<EndCase> &info) { return std::string(info.param.name); });

// ================================================================================
// Input that does not end a program: the script runs out (status 3) with the
// window still shown as it was.

struct StayCase {
    const char *name;
    const char *program;
    std::vector<std::string> input;
    int focus;  // focus at the end (panel3)
};
void PrintTo(const StayCase &c, std::ostream *os) { *os << c.name; }

class PanelStayTest : public ::testing::TestWithParam<StayCase> {};

TEST_P(PanelStayTest, KeepsRunningUntilTheScriptRunsOut) {
    const StayCase &tc = GetParam();
    PanelRun run;
    std::vector<std::string> lines = {"shot start"};
    lines.insert(lines.end(), tc.input.begin(), tc.input.end());
    RunPanel(&run, tc.program, lines);
    ASSERT_EQ(run.result.status, 3) << run.result.err;
    EXPECT_NE(run.result.err.find("input script ended"), std::string::npos) << run.result.err;
    const vltest::Image start = run.Load("start");
    const vltest::Image final = run.Load("final");
    ExpectWindow(final, tc.program, tc.focus);
    if (std::string(tc.program) != "panel3") {
        EXPECT_EQ(final.index, start.index);
    }
}

const std::vector<std::string> kKeysThatDoNothing = {"key tab",   "key shift-tab", "key up",  "key down",
                                                     "key left",  "key right",     "key enter", "key esc",
                                                     "type x y",  "key f1",        "key pgdn"};
const std::vector<std::string> kPressesOutsideTheBox = {
    "click 100 25",   // title bar
    "click 267 20",   // just left of the close box
    "click 284 20",   // just right of it
    "click 283 36",   // just below it
    "click 268 19",   // just above it
    "click 150 100",  // client area
    "click 32 16",    // frame corner
    "click 287 223",  // other frame corner
    "click 5 5",      // outside the window
    "press 150 100",  // a drag that ends on the close box
    "move 275 27",
    "release 275 27",
};

INSTANTIATE_TEST_SUITE_P(
    Cases, PanelStayTest,
    ::testing::Values(
        StayCase{"Panel1Keys", "panel1", kKeysThatDoNothing, -1},
        StayCase{"Panel1Presses", "panel1", kPressesOutsideTheBox, -1},
        StayCase{"Panel2Keys", "panel2", kKeysThatDoNothing, -1},
        StayCase{"Panel2Presses", "panel2", kPressesOutsideTheBox, -1},
        StayCase{"Panel3PressesElsewhere", "panel3", kPressesOutsideTheBox, 0},
        StayCase{"Panel3PressOKReleaseOutside", "panel3", {"press 96 192", "move 96 150", "release 96 150"}, 0},
        StayCase{"Panel3PressOKReleaseOnCancel", "panel3", {"press 96 192", "release 224 192"}, 0},
        StayCase{"Panel3PressCancelReleaseOutsideTakesFocus", "panel3",
                 {"press 224 192", "release 224 100"}, 1},
        StayCase{"Panel3KeysThatAreNoFocusKeys", "panel3", {"key esc", "type x y", "key pgdn", "key home"}, 0}),
    [](const ::testing::TestParamInfo<StayCase> &info) { return std::string(info.param.name); });

// ================================================================================
// panel3: the focus walks between OK and Cancel and wraps both ways

TEST(PanelFocusTest, TabRightDownAndShiftTabLeftUpMoveTheFocusBetweenTheButtons) {
    const std::vector<std::pair<std::string, int>> steps = {
        {"tab", 1}, {"tab", 0}, {"right", 1}, {"down", 0}, {"down", 1},
        {"shift-tab", 0}, {"shift-tab", 1}, {"left", 0}, {"up", 1}, {"up", 0},
    };
    PanelRun run;
    std::vector<std::string> lines = {"shot s0"};
    for (size_t i = 0; i < steps.size(); ++i) {
        lines.push_back("key " + steps[i].first);
        lines.push_back("shot s" + std::to_string(i + 1));
    }
    RunPanel(&run, "panel3", lines);
    ASSERT_EQ(run.result.status, 3) << run.result.err;
    ExpectWindow(run.Load("s0"), "panel3", 0);
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("after key " + steps[i].first + " (step " + std::to_string(i + 1) + ")");
        ExpectWindow(run.Load("s" + std::to_string(i + 1)), "panel3", steps[i].second);
    }
}

TEST(PanelFocusTest, APressOnOKShowsItSunkenUntilTheRelease) {
    PanelRun run;
    RunPanel(&run, "panel3", {"key tab", "press 96 192", "shot pressed", "move 10 10", "shot out"});
    ASSERT_EQ(run.result.status, 3) << run.result.err;
    const vltest::Image pressed = run.Load("pressed");
    // OK took the focus back (light blue) and sank; Cancel lost the focus.
    EXPECT_EQ(pressed.at(64, 176), kDark);
    EXPECT_EQ(pressed.at(127, 207), kWhite);
    EXPECT_TRUE(pressed.all(65, 177, 62, 7, kFocus));
    EXPECT_TRUE(pressed.all(193, 177, 62, 7, kWindow));
    // Moved out while held: raised again, still focused.
    ExpectWindow(run.Load("out"), "panel3", 0);
}

}  // namespace

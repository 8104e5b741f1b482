// widgets_test.cpp - the widgets program end to end, driven by input scripts:
// the first screen, focus and typing, choosing a mode by keys and pointer,
// the result line written by OK, and Cancel as the only way out.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "VL.h"
#include "VL_HOST.h"
#include "vltest.h"

namespace {

// Colours of the widgets screen, standard VGA palette indices.
constexpr int kCyan = 3;   // screen background
constexpr int kGrey = 7;   // menu, text boxes, buttons
constexpr int kBlack = 0;  // text, borders
constexpr int kBlue = 1;   // focused menu selection
constexpr int kWhite = 15;
constexpr int kDark = 8;   // dark 3D edge

// "模式1 文本：" .. "模式3 文本：" (mode n text:), as written on the result line
const char *const kLabels[3] = {
    "\xC4\xA3\xCA\xBD" "1 " "\xCE\xC4\xB1\xBE\xA3\xBA",
    "\xC4\xA3\xCA\xBD" "2 " "\xCE\xC4\xB1\xBE\xA3\xBA",
    "\xC4\xA3\xCA\xBD" "3 " "\xCE\xC4\xB1\xBE\xA3\xBA",
};

struct ProgramRun {
    vltest::RunResult result;
    vltest::Image screen;  // the screenshot taken when the program ended or the script ran out
};

// Runs widgets under the script; shots named in the script with
// "screenshot @name" are written into dir as name.png.
ProgramRun RunWidgets(const std::string &text, const vltest::TempDir &dir) {
    std::istringstream in(text);
    std::string script, line;
    while (std::getline(in, line)) {
        const std::string tag = "screenshot @";
        if (line.rfind(tag, 0) == 0) line = "screenshot " + dir.file(line.substr(tag.size()) + ".png");
        script += line + "\n";
    }
    ProgramRun run;
    const std::string shot = dir.file("end.png");
    run.result = vltest::RunProgram("widgets", &script, shot);
    EXPECT_TRUE(vltest::ReadScreenshot(shot, &run.screen)) << run.result.err;
    return run;
}

vltest::Image Shot(const vltest::TempDir &dir, const std::string &name) {
    return vltest::LoadScreenshot(dir.file(name + ".png"));
}

// A reference picture drawn here, in this process, with the toolkit's own
// drawing and text output and the program's font files: the texts of the
// widgets screen must come out exactly like this.
template <typename Draw>
vltest::Image Reference(Draw draw) {
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(vltest::BinDir());
    VL_HostReset();
    VL_InitGraph(VL_CC_Cyan);
    draw();
    std::filesystem::current_path(old);
    return vltest::CaptureScreen();
}

PTEXTSTR Bytes(const char *s) { return reinterpret_cast<PTEXTSTR>(const_cast<char *>(s)); }

// The result line as the program should leave it: the label at x 32, the
// box text at x 128.
vltest::Image ExpectedResultLine(int mode, const std::string &text) {
    return Reference([&] {
        VL_TextOut(32, 208, VL_CC_Black, Bytes(kLabels[mode]), VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
        VL_TextOut(128, 208, VL_CC_Black, Bytes(text.c_str()), VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
    });
}

::testing::AssertionResult SameRegion(const vltest::Image &got, const vltest::Image &want, int x, int y, int w,
                                      int h) {
    std::ostringstream diff;
    int n = 0;
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            if (got.at(xx, yy) != want.at(xx, yy)) {
                if (n < 8) diff << " (" << xx << "," << yy << ")=" << got.at(xx, yy) << " want " << want.at(xx, yy);
                ++n;
            }
        }
    }
    if (n == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << n << " pixels differ:" << diff.str();
}

// Result line check: the expected rendering, and (with fonts) ink where text
// belongs.
void ExpectResultLine(const vltest::Image &img, int mode, const std::string &text) {
    EXPECT_TRUE(SameRegion(img, ExpectedResultLine(mode, text), 0, 208, 320, 16)) << "mode " << mode + 1;
    EXPECT_TRUE(img.all(0, 208, 32, 16, kCyan));
    if (vltest::ProgramFontsPresent()) {
        EXPECT_GT(img.count(32, 208, 96, 16, kBlack), 0) << "label ink";
        EXPECT_EQ(img.count(128, 208, 192, 16, kBlack) > 0, !text.empty()) << "text ink";
    }
    EXPECT_TRUE(img.all(128 + 8 * static_cast<int>(text.size()), 208, 320 - 128 - 8 * static_cast<int>(text.size()),
                        16, kCyan));
}

// Which mode row (0..2) of the menu is shown in the focused selection
// colour; -1 if none. Rows are y 48-65, 66-83, 84-101; x 88-95 lies right of
// every item text.
int BlueModeRow(const vltest::Image &img) {
    int found = -1;
    for (int k = 0; k < 3; ++k) {
        if (img.all(88, 48 + 18 * k, 8, 18, kBlue) && img.all(32, 48 + 18 * k, 64, 1, kBlue)) found = k;
    }
    return found;
}

// The radio diamond of mode row k in colour c, and no mark in the other rows.
void ExpectDiamond(const vltest::Image &img, int k, int c) {
    const int cy = 48 + 18 * k + 8;
    for (int dy = -2; dy <= 2; ++dy) {
        const int half = 2 - (dy < 0 ? -dy : dy);
        for (int x = 33; x <= 37; ++x) {
            const bool on = x >= 35 - half && x <= 35 + half;
            if (on) {
                EXPECT_EQ(img.at(x, cy + dy), c) << "diamond pixel (" << x << "," << cy + dy << ")";
            } else {
                EXPECT_NE(img.at(x, cy + dy), c) << "outside the diamond (" << x << "," << cy + dy << ")";
            }
        }
    }
    for (int r = 0; r < 3; ++r) {
        if (r == k) continue;
        EXPECT_TRUE(img.all(32, 48 + 18 * r, 8, 18, kGrey)) << "mark in row " << r;
    }
}

// Text box b (0..2) holding len characters: its text area starts at
// (132, 52 + 32 b), 16 pixels high. With the focus a black caret column
// stands right after the text; without it that column is empty. Nothing
// black lies further right in either case.
void ExpectCaret(const vltest::Image &img, int b, int len, bool focused) {
    const int top = 52 + 32 * b;
    const int x = 132 + 8 * len;
    if (focused) {
        EXPECT_TRUE(img.all(x, top, 1, 16, kBlack)) << "caret of box " << b + 1 << " at x " << x;
    } else {
        EXPECT_TRUE(img.all(x, top, 1, 16, kGrey)) << "no caret in box " << b + 1 << " at x " << x;
    }
    EXPECT_EQ(img.count(x + 1, top, 291 - x, 16, kBlack), 0) << "box " << b + 1 << " right of the caret";
}

class WidgetsTest : public ::testing::Test {
protected:
    vltest::TempDir dir_;
};

TEST_F(WidgetsTest, FirstScreenShowsTitleMenuBoxesAndButtons) {
    ProgramRun run = RunWidgets("", dir_);
    EXPECT_EQ(run.result.status, 3) << run.result.err;
    EXPECT_NE(run.result.err.find("input script ended"), std::string::npos) << run.result.err;
    const vltest::Image &s = run.screen;
    ASSERT_EQ(s.width, 320);

    // menu: focused, "模式 1" selected in white on blue with the diamond
    EXPECT_EQ(BlueModeRow(s), 0);
    ExpectDiamond(s, 0, kWhite);
    EXPECT_EQ(s.count(32, 66, 64, 36, kBlue), 0);
    EXPECT_TRUE(s.all(88, 66, 8, 36, kGrey));
    EXPECT_TRUE(s.all(32, 102, 64, 1, kCyan));

    // three bordered, empty, unfocused text boxes
    for (int b = 0; b < 3; ++b) {
        SCOPED_TRACE("box " + std::to_string(b + 1));
        const int y = 48 + 32 * b;
        EXPECT_TRUE(s.all(128, y, 168, 1, kBlack));
        EXPECT_TRUE(s.all(128, y + 23, 168, 1, kBlack));
        EXPECT_TRUE(s.all(128, y, 1, 24, kBlack));
        EXPECT_TRUE(s.all(295, y, 1, 24, kBlack));
        EXPECT_TRUE(s.all(129, y + 1, 166, 22, kGrey));
        EXPECT_TRUE(s.all(128, y + 24, 168, 8, kCyan));
    }

    // OK and Cancel: raised 3D buttons, unfocused, captions centred
    for (int x : {64, 192}) {
        SCOPED_TRACE("button at x " + std::to_string(x));
        EXPECT_TRUE(s.all(x, 160, 64, 1, kWhite));      // top
        EXPECT_TRUE(s.all(x, 160, 1, 32, kWhite));      // left
        EXPECT_TRUE(s.all(x + 1, 191, 63, 1, kDark));   // bottom
        EXPECT_TRUE(s.all(x + 63, 161, 1, 31, kDark));  // right
        EXPECT_TRUE(s.all(x + 1, 161, 62, 7, kGrey));   // above the caption
        EXPECT_TRUE(s.all(x + 1, 184, 62, 7, kGrey));   // below it
        EXPECT_TRUE(s.all(x + 1, 168, 15, 16, kGrey));  // left of it (caption x + 16 to x + 47)
        EXPECT_TRUE(s.all(x + 48, 168, 15, 16, kGrey));
        if (vltest::ProgramFontsPresent()) {
            EXPECT_GT(s.count(x + 16, 168, 32, 16, kBlack), 0) << "caption ink";
        }
    }

    // the texts, compared with the same texts drawn here
    const vltest::Image texts = Reference([] {
        // "Velmora-GUI基本控件示例程序" (base controls sample program)
        VL_TextOut(32, 16, VL_CC_Black,
                   Bytes("Velmora-GUI" "\xBB\xF9\xB1\xBE\xBF\xD8\xBC\xFE\xCA\xBE\xC0\xFD\xB3\xCC\xD0\xF2"),
                   VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
        // "模式 1" .. "模式 3" (mode 1 to 3), the first one selected and focused
        VL_FillRectangle(32, 48, 64, 18, VL_CC_Blue);
        VL_FillRectangle(32, 66, 64, 36, VL_CC_LightGray);
        VL_TextOut(40, 49, VL_CC_White, Bytes("\xC4\xA3\xCA\xBD" " 1"), VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
        VL_TextOut(40, 67, VL_CC_Black, Bytes("\xC4\xA3\xCA\xBD" " 2"), VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
        VL_TextOut(40, 85, VL_CC_Black, Bytes("\xC4\xA3\xCA\xBD" " 3"), VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
        // "确定" (OK) and "取消" (Cancel), centred on grey
        VL_FillRectangle(64, 160, 192, 32, VL_CC_LightGray);
        VL_TextOut(80, 168, VL_CC_Black, Bytes("\xC8\xB7\xB6\xA8"), VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
        VL_TextOut(208, 168, VL_CC_Black, Bytes("\xC8\xA1\xCF\xFB"), VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
    });
    EXPECT_TRUE(SameRegion(s, texts, 32, 16, 216, 16)) << "title";
    EXPECT_TRUE(SameRegion(s, texts, 40, 49, 48, 16)) << "mode 1";
    EXPECT_TRUE(SameRegion(s, texts, 40, 67, 48, 16)) << "mode 2";
    EXPECT_TRUE(SameRegion(s, texts, 40, 85, 48, 16)) << "mode 3";
    EXPECT_TRUE(SameRegion(s, texts, 80, 168, 32, 16)) << "OK";
    EXPECT_TRUE(SameRegion(s, texts, 208, 168, 32, 16)) << "Cancel";

    // title at (32, 16), 216 pixels wide; empty result line
    EXPECT_TRUE(s.all(0, 0, 320, 16, kCyan));
    EXPECT_TRUE(s.all(0, 16, 32, 16, kCyan));
    EXPECT_TRUE(s.all(248, 16, 72, 16, kCyan));
    EXPECT_TRUE(s.all(0, 32, 320, 16, kCyan));
    if (vltest::ProgramFontsPresent()) {
        EXPECT_GT(s.count(32, 16, 88, 16, kBlack), 0) << "Latin part of the title";
        EXPECT_GT(s.count(120, 16, 128, 16, kBlack), 0) << "Chinese part of the title";
        EXPECT_GT(s.count(40, 49, 48, 16, kWhite), 0) << "selected item text";
        EXPECT_GT(s.count(40, 67, 48, 16, kBlack), 0) << "item text";
        EXPECT_GT(s.count(40, 85, 48, 16, kBlack), 0) << "item text";
    }
    EXPECT_TRUE(s.all(0, 192, 320, 48, kCyan));
}

TEST_F(WidgetsTest, TypingGoesToTheFocusedBoxAndPressesMoveTheFocus) {
    ProgramRun run = RunWidgets(
        "key tab\n"        // menu -> box 1
        "type abc\n"
        "key tab\n"        // box 2
        "type de\n"
        "key tab\n"        // box 3
        "type f\n"
        "screenshot @typed\n"
        "key shift-tab\n"  // back to box 2, then box 1
        "key shift-tab\n"
        "screenshot @back\n"
        "click 200 90\n"   // a press on box 2 focuses it
        "type g\n"
        "screenshot @pressed\n"
        "key backspace\n"
        "key backspace\n"
        "screenshot @erased\n",
        dir_);
    EXPECT_EQ(run.result.status, 3) << run.result.err;

    const vltest::Image typed = Shot(dir_, "typed");
    ExpectCaret(typed, 0, 3, false);
    ExpectCaret(typed, 1, 2, false);
    ExpectCaret(typed, 2, 1, true);
    EXPECT_EQ(BlueModeRow(typed), -1);  // the menu lost the focus
    EXPECT_EQ(typed.count(32, 48, 64, 54, kBlue), 0);
    if (vltest::ProgramFontsPresent()) {
        EXPECT_GT(typed.count(132, 52, 24, 16, kBlack), 0);
        EXPECT_EQ(typed.count(156, 52, 136, 16, kBlack), 0);
        EXPECT_GT(typed.count(132, 84, 16, 16, kBlack), 0);
        EXPECT_EQ(typed.count(148, 84, 144, 16, kBlack), 0);
        EXPECT_GT(typed.count(132, 116, 8, 16, kBlack), 0);
    }

    const vltest::Image back = Shot(dir_, "back");
    ExpectCaret(back, 0, 3, true);
    ExpectCaret(back, 1, 2, false);
    ExpectCaret(back, 2, 1, false);

    const vltest::Image pressed = Shot(dir_, "pressed");
    ExpectCaret(pressed, 0, 3, false);
    ExpectCaret(pressed, 1, 3, true);  // "deg"
    ExpectCaret(pressed, 2, 1, false);

    const vltest::Image erased = Shot(dir_, "erased");
    ExpectCaret(erased, 1, 1, true);  // "d"
    // the other boxes kept their texts
    EXPECT_TRUE(SameRegion(erased, pressed, 128, 48, 168, 24));
    EXPECT_TRUE(SameRegion(erased, pressed, 128, 112, 168, 24));
}

TEST_F(WidgetsTest, FocusCyclesThroughAllControlsAndUpStaysInTheMenu) {
    ProgramRun run = RunWidgets(
        "key up\n"          // menu at mode 1: Up changes nothing, focus stays
        "screenshot @up\n"
        "key tab\n"
        "key up\n"          // box 1: Up moves the focus back to the menu
        "screenshot @back\n"
        "key right\n"       // the menu passes Right on: box 1
        "key down\n"        // box 1 passes Down on: box 2
        "screenshot @box2\n"
        "key tab\n"         // box 3
        "key tab\n"         // OK
        "screenshot @ok\n"
        "key tab\n"         // Cancel
        "screenshot @cancel\n"
        "key tab\n"         // wraps to the menu
        "screenshot @wrapped\n"
        "key shift-tab\n"   // and back to Cancel
        "key left\n"        // OK
        "screenshot @left\n",
        dir_);
    EXPECT_EQ(run.result.status, 3) << run.result.err;

    const vltest::Image up = Shot(dir_, "up");
    EXPECT_EQ(BlueModeRow(up), 0);
    ExpectCaret(up, 0, 0, false);

    const vltest::Image back = Shot(dir_, "back");
    EXPECT_EQ(BlueModeRow(back), 0);
    ExpectCaret(back, 0, 0, false);

    const vltest::Image box2 = Shot(dir_, "box2");
    EXPECT_EQ(BlueModeRow(box2), -1);
    ExpectCaret(box2, 0, 0, false);
    ExpectCaret(box2, 1, 0, true);

    // focused buttons are filled light blue; the other one stays grey
    const int kLightBlue = 9;
    const vltest::Image ok = Shot(dir_, "ok");
    EXPECT_TRUE(ok.all(65, 161, 62, 7, kLightBlue));
    EXPECT_TRUE(ok.all(193, 161, 62, 7, kGrey));
    ExpectCaret(ok, 2, 0, false);

    const vltest::Image cancel = Shot(dir_, "cancel");
    EXPECT_TRUE(cancel.all(65, 161, 62, 7, kGrey));
    EXPECT_TRUE(cancel.all(193, 161, 62, 7, kLightBlue));

    const vltest::Image wrapped = Shot(dir_, "wrapped");
    EXPECT_EQ(BlueModeRow(wrapped), 0);
    EXPECT_TRUE(wrapped.all(193, 161, 62, 7, kGrey));

    const vltest::Image left = Shot(dir_, "left");
    EXPECT_EQ(BlueModeRow(left), -1);
    EXPECT_TRUE(left.all(65, 161, 62, 7, kLightBlue));
    EXPECT_TRUE(left.all(193, 161, 62, 7, kGrey));
}

TEST_F(WidgetsTest, ModesAreChosenByUpDownAndByPressesOnTheirRows) {
    ProgramRun run = RunWidgets(
        "key down\n"
        "screenshot @down1\n"
        "key down\n"
        "screenshot @down2\n"
        "key down\n"          // last mode: taken, nothing changes
        "screenshot @down3\n"
        "click 60 50\n"       // press on mode 1's row
        "screenshot @click1\n"
        "key tab\n"           // focus to box 1, then a press on mode 2's row
        "click 95 83\n"
        "screenshot @click2\n"
        "click 32 84\n"       // first pixel of mode 3's row
        "screenshot @click3\n",
        dir_);
    EXPECT_EQ(run.result.status, 3) << run.result.err;
    struct Case {
        const char *shot;
        int row;
    } cases[] = {{"down1", 1}, {"down2", 2}, {"down3", 2}, {"click1", 0}, {"click2", 1}, {"click3", 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shot);
        const vltest::Image img = Shot(dir_, c.shot);
        EXPECT_EQ(BlueModeRow(img), c.row);
        ExpectDiamond(img, c.row, kWhite);
        ExpectCaret(img, 0, 0, false);
        EXPECT_TRUE(img.all(0, 208, 320, 16, kCyan));  // choosing a mode writes nothing yet
    }
}

TEST_F(WidgetsTest, OkWritesTheChosenModesLabelAndText) {
    ProgramRun run = RunWidgets(
        "click 60 50\n"       // OK right after start: mode 1, empty box 1
        "click 96 176\n"
        "screenshot @empty\n"
        "click 140 60\n"      // box 1
        "type hello\n"
        "click 140 92\n"      // box 2
        "type abcdefghij\n"
        "click 140 124\n"     // box 3
        "type xy\n"
        "click 60 70\n"       // mode 2, OK by pointer
        "press 64 160\n"
        "release 64 160\n"
        "screenshot @mode2\n"
        "click 140 92\n"      // a later edit does not touch the result line
        "type Q\n"
        "screenshot @edited\n"
        "click 60 90\n"       // mode 3, OK at its far corner: the line is cleared first
        "click 127 191\n"
        "screenshot @mode3\n"
        "click 60 50\n"       // mode 1, then Tab to OK and Enter
        "key tab\n"
        "key tab\n"
        "key tab\n"
        "key tab\n"
        "key enter\n"
        "screenshot @mode1\n",
        dir_);
    EXPECT_EQ(run.result.status, 3) << run.result.err;

    SCOPED_TRACE(vltest::ProgramFontsPresent() ? "with font files" : "without font files: no ink checks");
    {
        SCOPED_TRACE("empty");
        ExpectResultLine(Shot(dir_, "empty"), 0, "");
    }
    const vltest::Image mode2 = Shot(dir_, "mode2");
    {
        SCOPED_TRACE("mode2");
        ExpectResultLine(mode2, 1, "abcdefghij");
    }
    {
        SCOPED_TRACE("edited");
        const vltest::Image edited = Shot(dir_, "edited");
        EXPECT_TRUE(SameRegion(edited, mode2, 0, 208, 320, 16));
    }
    {
        SCOPED_TRACE("mode3");
        ExpectResultLine(Shot(dir_, "mode3"), 2, "xy");
    }
    {
        SCOPED_TRACE("mode1");
        const vltest::Image mode1 = Shot(dir_, "mode1");
        ExpectResultLine(mode1, 0, "hello");
        // Enter clicked OK while it had the focus
        EXPECT_TRUE(mode1.all(65, 161, 62, 7, 9));
    }
    // the line survives to the end
    ExpectResultLine(run.screen, 0, "hello");
}

TEST_F(WidgetsTest, OnlyCancelEndsTheProgram) {
    struct Case {
        const char *name;
        const char *script;
        int status;
    } cases[] = {
        {"click on Cancel", "type zz\nclick 224 176\n", 0},
        {"click on Cancel's corner", "click 192 160\n", 0},
        {"Enter on Cancel", "key tab\nkey tab\nkey tab\nkey tab\nkey tab\nkey enter\n", 0},
        {"Cancel after OK", "click 96 176\nclick 255 191\n", 0},
        {"press on Cancel, release outside", "press 224 176\nrelease 224 200\n", 3},
        {"Alt+F4 and Escape", "key alt-f4\nkey esc\n", 3},
        {"Escape and Alt+F4 in a text box", "key tab\nkey esc\nkey alt-f4\n", 3},
        {"Enter on the menu", "key enter\n", 3},
    };
    ProgramRun first = RunWidgets("", dir_);
    ASSERT_EQ(first.result.status, 3);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run = RunWidgets(c.script, dir_);
        EXPECT_EQ(run.result.status, c.status) << run.result.err;
        // the screen is not cleared at the end
        EXPECT_TRUE(run.screen.all(128, 48, 168, 1, kBlack));
        EXPECT_TRUE(run.screen.all(64, 160, 64, 1, kWhite));
    }
    // Alt+F4 and Escape leave the first screen exactly as it was
    ProgramRun keys = RunWidgets("key alt-f4\nkey esc\n", dir_);
    EXPECT_TRUE(SameRegion(keys.screen, first.screen, 0, 0, 320, 240));
}

}  // namespace

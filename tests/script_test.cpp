// script_test.cpp - input scripts and the port's environment, proven by
// running build/bin/vlkit_scriptprobe headless: every verb, comments, the
// order of replay, screenshots, and the exit statuses 0, 2, 3 and 4.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "VL_HOSTDEV.h"
#include "VL_HOSTKEYS.h"
#include "vltest.h"

namespace {

const char kProbe[] = "vlkit_scriptprobe";
// Sought as a substring of stderr in the cases that expect status 3, so text around it does not
// matter.
const char kRanOut[] = "input script ended while the program was waiting for input";

// Colours the probe draws with.
constexpr int kBackground = 1;
// KeySquares takes a square as drawn only when all of its 6 by 6 pixels have this colour.
constexpr int kKeyColour = 15;
constexpr int kDownColour = 14;
constexpr int kUpColour = 12;
constexpr int kMoveColour = 10;

// Splits at each newline and drops it. A final newline adds no empty last entry, so "a\n" and "a"
// both give one line, while a blank line inside the text stays as an empty string: "a\n\nb" gives
// three entries. Empty text gives an empty list.
std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        // A last line without a newline ends where the text ends. pos then becomes size + 1, which
        // also ends the loop.
        if (nl == std::string::npos) nl = text.size();
        out.push_back(text.substr(pos, nl - pos));
        pos = nl + 1;
    }
    return out;
}

// Builds the line the probe is expected to print for one keystroke: virtual key, then character,
// each in lower-case hex padded to two digits. Key(0x81, 0x0d) gives "key 81 0d", and a plain
// character has virtual key 0, so Key(0, 'x') gives "key 00 78".
std::string Key(int vk, int ch) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "key %02x %02x", vk, ch);
    return buf;
}

// The script is passed by address even when it is empty, so an empty script still counts as a
// script. A run without one has to call vltest::RunProgram directly with nullptr, as the
// environment test does.
vltest::RunResult RunProbe(const std::string &script, const std::string &screenshot = "",
                      const std::map<std::string, std::string> &env = {}) {
    return vltest::RunProgram(kProbe, &script, screenshot, env);
}

// Puts the exit status and both output streams into the failure message, since the probe runs as a
// separate program and its output would otherwise not be seen.
std::string Explain(const vltest::RunResult &r) {
    return "status " + std::to_string(r.status) + "\n--- stdout\n" + r.out + "--- stderr\n" + r.err;
}

// Number of key squares the probe has drawn (they fill the top row in order).
int KeySquares(const vltest::Image &img) {
    // Counts from the left and stops at the first square that is not wholly in the key colour, so
    // one beyond a gap is not counted. Square n starts at x = 4 + 8 * n; the last one looked at, n
    // = 37, covers x 300 to 305 and so stays inside the 320 pixel width. The bound is tested
    // before the pixels are read.
    int n = 0;
    while (n < 38 && img.all(4 + 8 * n, 4, 6, 6, kKeyColour)) ++n;
    return n;
}

vltest::Image LoadShot(const std::string &path) {
    vltest::Image img;
    std::string error;
    // EXPECT rather than ASSERT, because the ASSERT macros need a function that returns void.
    // After a failed read the image is still returned, and the caller's own checks run on it.
    EXPECT_TRUE(vltest::ReadPng(path, &img, &error)) << path << ": " << error;
    EXPECT_EQ(img.width, 320);
    EXPECT_EQ(img.height, 240);
    return img;
}

// --- every verb reaches the program as the right input, in script order ------

struct VerbCase {
    const char *name;
    std::string script;
    // The whole of stdout, line by line, starting with the probe's "pointer yes" or "pointer no".
    std::vector<std::string> output;
};

// Builds the table in a function because the expected output of the "type" case is computed in a
// loop instead of being written out.
std::vector<VerbCase> VerbCases() {
    std::vector<VerbCase> cases;

    // The script names 26 keys but only 24 key lines are expected, as insert and delete print
    // nothing. f1 to f10 are expected as 0xc1 to 0xca, and esc comes last because it ends the
    // probe.
    cases.push_back({"every key name",
                     "key enter\nkey backspace\nkey tab\nkey shift-tab\nkey up\nkey down\nkey left\n"
                     "key right\nkey pgup\nkey pgdn\nkey home\nkey end\nkey insert\nkey delete\n"
                     "key alt-f4\nkey f1\nkey f2\nkey f3\nkey f4\nkey f5\nkey f6\nkey f7\nkey f8\n"
                     "key f9\nkey f10\nkey esc\n",
                     {"pointer yes", Key(0x81, 0x0d), Key(0x83, 0x08), Key(0x8c, 0x09), Key(0x8d, 0),
                      Key(0x84, 0), Key(0x85, 0), Key(0x86, 0), Key(0x87, 0), Key(0x88, 0), Key(0x89, 0),
                      Key(0x8a, 0), Key(0x8b, 0),
                      // insert and delete: no virtual key, no character, no message
                      Key(0x8e, 0), Key(0xc1, 0), Key(0xc2, 0), Key(0xc3, 0), Key(0xc4, 0), Key(0xc5, 0),
                      Key(0xc6, 0), Key(0xc7, 0), Key(0xc8, 0), Key(0xc9, 0), Key(0xca, 0), Key(0x82, 0x1b)}});

    {
        // type: every printable character, one keystroke each ('#' included:
        // the text of 'type' has no comment).
        std::string text;
        // Covers 0x21 to 0x7e, which is 94 characters. The space is left to the second "type"
        // line.
        for (int c = 0x21; c <= 0x7e; ++c) text += static_cast<char>(c);
        // One space ends the verb and whatever follows is text. "type  a b" has two spaces after
        // the verb, so it must yield four keystrokes: space, a, space, b.
        VerbCase c{"type every printable character", "type " + text + "\ntype  a b\nkey esc\n", {"pointer yes"}};
        for (char ch : text) c.output.push_back(Key(0, static_cast<unsigned char>(ch)));
        for (char ch : std::string(" a b")) c.output.push_back(Key(0, static_cast<unsigned char>(ch)));
        c.output.push_back(Key(0x82, 0x1b));
        cases.push_back(c);
    }

    // Ten lines give eight keys: "0 0" and "0x00 0x52" print nothing. The first number decides how
    // the second is used: scan code 0x48 with character 0 is the up key (0x84), but with 0xE0 it
    // is the plain character e0. 255 is the highest value accepted; BadCase has 256.
    cases.push_back({"keystroke in hex and decimal",
                     "keystroke 0x0d 0x1c\nkeystroke 13 28\nkeystroke 0 0x48\nkeystroke 0 72\n"
                     "keystroke 0x61 30\nkeystroke 0 0\nkeystroke 0x00 0x52\nkeystroke 255 255\n"
                     "keystroke 0xE0 0x48\nkeystroke 0X1B 0X01\n",
                     {"pointer yes", Key(0x81, 0x0d), Key(0x81, 0x0d), Key(0x84, 0), Key(0x84, 0), Key(0, 0x61),
                      Key(0, 0xff), Key(0, 0xe0), Key(0x82, 0x1b)}});

    // The probe prints changes of state. Mask 2 leaves bit 0 clear, so "pointer 50 60 2" is a move
    // with button 0, and mask 3 at the same place then sets bit 0 and gives "down". "release 55
    // 60" changes place and button together but prints only "up", with no move before it.
    // Positions off the 320 by 240 screen, such as 400,300 and -5,-6, arrive unclipped.
    cases.push_back({"pointer verbs",
                     "move 10 20\npress 10 20\nmove 15 25\nrelease 15 25\nclick 30 40\n"
                     "pointer 50 60 2\npointer 50 60 3\nrelease 55 60\npress 55 60\npointer 55 60 0\n"
                     "pointer 400 300 0\nmove -5 -6\npointer 0x10 0x20 0x1\nkey esc\n",
                     {"pointer yes", "move 10 20 0", "down 10 20", "move 15 25 1", "up 15 25", "down 30 40",
                      "up 30 40", "move 50 60 0", "down 50 60", "up 55 60", "down 55 60", "up 55 60",
                      "move 400 300 0", "move -5 -6 0", "down 16 32", Key(0x82, 0x1b)}});

    // Keys and pointer lines alternate here, so replaying all of one kind before the other would
    // change the expected list.
    cases.push_back({"keys and pointer lines replay in the order written",
                     "move 1 1\nkey enter\nmove 2 2\ntype a\nclick 3 3\nkey tab\nkey esc\n",
                     {"pointer yes", "move 1 1 0", Key(0x81, 0x0d), "move 2 2 0", Key(0, 0x61), "down 3 3", "up 3 3",
                      Key(0x8c, 0x09), Key(0x82, 0x1b)}});

    // The commented-out "#key esc" matters: if it were obeyed, the probe would end before the
    // keystroke and move lines. A carriage return is accepted here only right before the newline;
    // the bad scripts have one in mid-line.
    cases.push_back({"comments, blank lines, spacing and CRLF",
                     "# a script\n\n   \n\t\nkey enter # trailing comment\n  key   tab  \n#key esc\n"
                     "keystroke 0x61 0x1e#glued comment\n\tmove\t7\t8\t\r\nkey esc\r\n",
                     {"pointer yes", Key(0x81, 0x0d), Key(0x8c, 0x09), Key(0, 0x61), "move 7 8 0", Key(0x82, 0x1b)}});

    // Bytes above 7F are accepted after a '#'. The bad scripts use them outside a comment and
    // expect status 2.
    cases.push_back({"comments may hold UTF-8 text",
                     "# \xe6\x8c\x89\xe5\x9b\x9e\xe8\xbd\xa6 (press Enter)\nkey enter # \xe7\xa1\xae\xe5\xae\x9a\nkey esc\n",
                     {"pointer yes", Key(0x81, 0x0d), Key(0x82, 0x1b)}});

    // Case is ignored in verbs, key names and the 0x prefix, but kept in the text of "type": "TYPE
    // Ab" gives 'A' and then 'b'.
    cases.push_back({"names are case-insensitive",
                     "KEY ENTER\nKey PgDn\nkEy F10\nKEY Shift-Tab\nMOVE 3 4\nPrEsS 3 4\nRELEASE 3 4\nCLICK 5 5\n"
                     "Pointer 6 6 0\nKeyStroke 0X0D 0x1C\nTYPE Ab\nWAIT 10\nKEY Esc\n",
                     {"pointer yes", Key(0x81, 0x0d), Key(0x89, 0), Key(0xca, 0), Key(0x8d, 0), "move 3 4 0",
                      "down 3 4", "up 3 4", "down 5 5", "up 5 5", "move 6 6 0", Key(0x81, 0x0d), Key(0, 'A'),
                      Key(0, 'b'), Key(0x82, 0x1b)}});

    // Two hours of script time: a real wait would hit the run's time-out.
    cases.push_back({"waits are virtual when headless", "wait 3600000\nkey enter\nwait 0\nwait 3600000\nkey esc\n",
                     {"pointer yes", Key(0x81, 0x0d), Key(0x82, 0x1b)}});

    cases.push_back({"nopointer", "# no mouse\nnopointer\nkey enter\nkey esc\n",
                     {"pointer no", Key(0x81, 0x0d), Key(0x82, 0x1b)}});
    // A wait may come before nopointer because it is no input event; a key or a type line before
    // it is refused with status 2.
    cases.push_back({"nopointer after a wait and a comment", "wait 5\nNOPOINTER # keyboard only\nkey esc\n",
                     {"pointer no", Key(0x82, 0x1b)}});
    return cases;
}

TEST(InputScript, EveryVerbReachesTheProgram) {
    for (const VerbCase &c : VerbCases()) {
        SCOPED_TRACE(c.name);
        vltest::RunResult r = RunProbe(c.script);
        EXPECT_EQ(r.status, 0) << Explain(r);
        // Compares the complete list, so an extra, missing or reordered line fails as well as a
        // wrong one.
        EXPECT_EQ(Lines(r.out), c.output) << Explain(r);
        EXPECT_EQ(r.err, "");
    }
}

// Calls vlhost::UsScanCode directly instead of running the probe, whose key lines show the virtual
// key and the character but no scan code.
TEST(InputScript, TypeUsesUsLayoutScanCodes) {
    // The scan code of every printable character, as a US keyboard gives it.
    const struct {
        const char *chars;
        // Scan code of the first character in the row. Each row lists neighbouring keys, so
        // character i has firstScan + i: 'e' is at index 2 of "qwertyuiop[]", giving 0x10 + 2 =
        // 0x12. Shifted rows repeat the same start, since '!' and '1' are one key.
        uint8_t firstScan;
    } rows[] = {
        {"1234567890-=", 0x02}, {"!@#$%^&*()_+", 0x02}, {"qwertyuiop[]", 0x10}, {"QWERTYUIOP{}", 0x10},
        {"asdfghjkl;'`", 0x1E}, {"ASDFGHJKL:\"~", 0x1E}, {"\\", 0x2B},          {"|", 0x2B},
        {"zxcvbnm,./", 0x2C},   {"ZXCVBNM<>?", 0x2C},   {" ", 0x39},
    };
    int covered = 0;
    for (const auto &row : rows) {
        for (int i = 0; row.chars[i] != '\0'; ++i) {
            SCOPED_TRACE(std::string("character '") + row.chars[i] + "'");
            EXPECT_EQ(vlhost::UsScanCode(row.chars[i]), row.firstScan + i);
            ++covered;
        }
    }
    // 0x7F - 0x20 is 95, the printable characters from space to '~'. Dropping a character from a
    // row by mistake shows up here.
    EXPECT_EQ(covered, 0x7F - 0x20) << "every printable ASCII character has a row";
    // Characters outside that range give 0, even the tab, which does have a key.
    EXPECT_EQ(vlhost::UsScanCode('\0'), 0);
    EXPECT_EQ(vlhost::UsScanCode('\t'), 0);
}

// --- screenshots ---------------------------------------------------------

TEST(InputScript, ScreenshotLinesCaptureTheScreenWhenTheInputReachesThem) {
    vltest::TempDir dir;
    const std::string a = dir.file("a.png"), b = dir.file("b.png"), c = dir.file("c.png"), d = dir.file("d.png"),
                      end = dir.file("end.png");
    // All five pictures come from one run, so each one shows everything drawn up to its point. The
    // last is not in the script but goes to RunProbe as the screenshot path.
    const std::string script = "screenshot " + a + "\nkey enter\nscreenshot " + b + "\nclick 100 100\nscreenshot " + c +
                               "\nmove 200 50\nkey enter\nscreenshot " + d + "\nkey esc\n";
    vltest::RunResult r = RunProbe(script, end);
    ASSERT_EQ(r.status, 0) << Explain(r);

    // Before any input: the cleared screen.
    vltest::Image img = LoadShot(a);
    EXPECT_TRUE(img.all(0, 0, 320, 240, kBackground));

    // After the first key has been handled.
    img = LoadShot(b);
    EXPECT_EQ(KeySquares(img), 1);
    EXPECT_EQ(img.at(100, 100), kBackground);

    // After the click's release has been handled, not just its press.
    img = LoadShot(c);
    EXPECT_EQ(KeySquares(img), 1);
    EXPECT_TRUE(img.all(99, 99, 3, 3, kUpColour)) << "colour at the click: " << img.at(100, 100);
    // None of the press colour is left anywhere, so the release mark has covered the press mark.
    EXPECT_EQ(img.count(0, 0, 320, 240, kDownColour), 0);

    img = LoadShot(d);
    EXPECT_EQ(KeySquares(img), 2);
    EXPECT_TRUE(img.all(199, 49, 3, 3, kMoveColour));

    // VL_SCREENSHOT: the screen as the program ends its graphics.
    img = LoadShot(end);
    // The third square belongs to the final esc: the probe draws that key before it ends.
    EXPECT_EQ(KeySquares(img), 3);
    EXPECT_TRUE(img.all(99, 99, 3, 3, kUpColour));
}

// --- how a run ends ----------------------------------------------------------

struct EndCase {
    const char *name;
    std::string script;
    int status;
    const char *stderrHas;  // "" = stderr empty
    int keySquares;         // in the VL_SCREENSHOT file
    std::vector<std::string> output;
};

// The number of squares shows how far the script was read. With "key esc" before "key enter" only
// one is drawn, as the program ends with a line left over. The picture is expected for status 3 as
// well as for 0.
TEST(InputScript, RunEndsWithTheDefinedStatus) {
    const EndCase cases[] = {
        {"program ends by itself", "key enter\nkey esc\n", 0, "", 2, {"pointer yes", Key(0x81, 0x0d), Key(0x82, 0x1b)}},
        {"program ends with script lines left", "key esc\nkey enter\n", 0, "", 1, {"pointer yes", Key(0x82, 0x1b)}},
        {"script runs out", "key enter\ntype x\n", 3, kRanOut, 2, {"pointer yes", Key(0x81, 0x0d), Key(0, 'x')}},
        {"script runs out after a pointer line", "key enter\nmove 50 50\nwait 10\n", 3, kRanOut, 1,
         {"pointer yes", Key(0x81, 0x0d), "move 50 50 0"}},
        {"empty script", "", 3, kRanOut, 0, {"pointer yes"}},
        {"only comments and blank lines", "# nothing\n\n   \n", 3, kRanOut, 0, {"pointer yes"}},
    };
    for (const EndCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so an existing picture can only come from this run.
        vltest::TempDir dir;
        const std::string shot = dir.file("shot.png");
        vltest::RunResult r = RunProbe(c.script, shot);
        EXPECT_EQ(r.status, c.status) << Explain(r);
        // Needs its own branch: searching for an empty string succeeds in any text and would prove
        // nothing.
        if (*c.stderrHas == '\0') {
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_NE(r.err.find(c.stderrHas), std::string::npos) << Explain(r);
        }
        EXPECT_EQ(Lines(r.out), c.output) << Explain(r);
        // ASSERT, because the next line would only read a file that is not there.
        ASSERT_TRUE(vltest::FileExists(shot));
        EXPECT_EQ(KeySquares(LoadShot(shot)), c.keySquares);
    }
}

// --- bad scripts: exit 2, file and line named, nothing run -------------------

struct BadCase {
    const char *name;
    // A std::string, so that a script can hold a NUL byte. That case passes the length 9
    // explicitly, as the literal would otherwise end after "key".
    std::string script;  // the bad line is line 3
};

TEST(InputScript, BadLinesStopTheProgramBeforeAnythingIsDrawn) {
    const std::string pre = "# leading comment\nkey enter\n";
    const std::string post = "\nkey esc\n";
    // Several values lie just past a limit: 256 for a byte, 32768 for a signed 16-bit position,
    // 3600001 for the wait, whose longest accepted value 3600000 is used in VerbCases.
    // 18446744073709551616 is 2 to the power 64, which would wrap to 0 in 64-bit arithmetic and
    // look like a valid wait.
    const BadCase cases[] = {
        {"unknown verb", pre + "jump 1 2" + post},
        {"verb with a comment glued on", pre + "keyx# enter" + post},
        {"unknown key name", pre + "key return" + post},
        {"key name of another spelling", pre + "key escape" + post},
        {"key without name", pre + "key" + post},
        {"key with two names", pre + "key enter esc" + post},
        {"type without text", pre + "type" + post},
        {"type with only a comment", pre + "type# nothing" + post},
        {"type with a tab", pre + "type a\tb" + post},
        {"keystroke missing scan code", pre + "keystroke 13" + post},
        {"keystroke extra argument", pre + "keystroke 13 28 0" + post},
        {"keystroke code above 255", pre + "keystroke 256 0" + post},
        {"keystroke negative code", pre + "keystroke -1 0" + post},
        {"keystroke bad hex", pre + "keystroke 0x1G 0" + post},
        {"keystroke bare 0x", pre + "keystroke 0x 0" + post},
        {"keystroke hex without 0x", pre + "keystroke 1C 0" + post},
        {"move missing y", pre + "move 10" + post},
        {"move extra argument", pre + "move 10 20 30" + post},
        {"move x beyond 16 bits", pre + "move 32768 0" + post},
        {"move huge number", pre + "move 99999999999999999999999999 0" + post},
        {"move fraction", pre + "move 1.5 2" + post},
        {"press not a number", pre + "press x 2" + post},
        {"release extra argument", pre + "release 1 2 3" + post},
        {"click missing y", pre + "click 1" + post},
        {"pointer missing mask", pre + "pointer 1 2" + post},
        {"pointer mask above 255", pre + "pointer 1 2 256" + post},
        {"wait without time", pre + "wait" + post},
        {"wait longer than an hour", pre + "wait 3600001" + post},
        {"wait negative", pre + "wait -1" + post},
        {"wait with unit", pre + "wait 10ms" + post},
        {"wait huge", pre + "wait 18446744073709551616" + post},
        {"screenshot without path", pre + "screenshot" + post},
        {"nopointer with argument", "nopointer\n# c\nnopointer now" + post},
        {"control byte", pre + "key enter\x01" + post},
        {"lone carriage return", pre + "key enter\rkey esc" + post},
        {"NUL byte", pre + std::string("key\0enter", 9) + post},
        {"bytes above 7F", pre + "\xff\xfe" + post},
        {"UTF-8 text", pre + "type caf\xc3\xa9" + post},
        {"nopointer after an event", "# c\nkey enter\nnopointer\nkey esc\n"},
        {"nopointer after a type line", "type a\n\nnopointer\nkey esc\n"},
        {"pointer line in a nopointer script", "nopointer\n# c\nmove 1 1\nkey esc\n"},
        {"click in a nopointer script", "NoPointer\nkey enter\nclick 1 1\nkey esc\n"},
    };
    for (const BadCase &c : cases) {
        SCOPED_TRACE(c.name);
        vltest::TempDir dir;
        const std::string shot = dir.file("shot.png");
        vltest::RunResult r = RunProbe(c.script, shot);
        EXPECT_EQ(r.status, 2) << Explain(r);
        EXPECT_NE(r.err.find("input.vls:3:"), std::string::npos) << Explain(r);
        EXPECT_EQ(r.out, "") << "the program must not get past VL_InitGraph";
        EXPECT_FALSE(vltest::FileExists(shot));
    }
}

// --- the environment -------------------------------------------------------

struct EnvCase {
    const char *name;
    // False for the rows that set VL_INPUT themselves.
    bool withScript;
    std::map<std::string, std::string> env;
    int status;
    // Looked for only when status is not 0; a successful run must leave stderr empty.
    const char *stderrHas;
};

TEST(InputScript, EnvironmentProblemsEndTheRunWithStatusTwo) {
    vltest::TempDir dir;
    const std::string missing = dir.file("no-such-script.vls");
    const EnvCase cases[] = {
        {"input script that does not exist", false, {{"VL_INPUT", missing}}, 2, "no-such-script.vls"},
        {"input script that is a directory", false, {{"VL_INPUT", dir.path()}}, 2, dir.path().c_str()},
        {"VL_SCALE not a number", true, {{"VL_SCALE", "big"}}, 2, "VL_SCALE"},
        {"VL_SCALE zero", true, {{"VL_SCALE", "0"}}, 2, "VL_SCALE"},
        {"VL_SCALE with a unit", true, {{"VL_SCALE", "3x"}}, 2, "VL_SCALE"},
        {"VL_SCALE huge", true, {{"VL_SCALE", "99999999999999999999"}}, 2, "VL_SCALE"},
        {"VL_DISPLAY unknown", true, {{"VL_DISPLAY", "terminal"}}, 2, "VL_DISPLAY"},
        {"valid VL_SCALE headless", true, {{"VL_SCALE", "2"}}, 0, ""},
        {"VL_DISPLAY in capitals", true, {{"VL_DISPLAY", "HEADLESS"}}, 0, ""},
    };
    for (const EnvCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shot = dir.file("shot.png");
        const std::string script = "key esc\n";
        // Calls RunProgram itself, since RunProbe has no way to leave the script out.
        vltest::RunResult r = vltest::RunProgram(kProbe, c.withScript ? &script : nullptr, shot, c.env);
        EXPECT_EQ(r.status, c.status) << Explain(r);
        if (c.status == 0) {
            EXPECT_EQ(r.err, "");
            EXPECT_TRUE(vltest::FileExists(shot));
            // The directory is shared by all cases. A picture left behind would satisfy the next
            // successful case even if that run wrote none, and would fail a later case that
            // expects no file.
            std::remove(shot.c_str());
        } else {
            EXPECT_NE(r.err.find(c.stderrHas), std::string::npos) << Explain(r);
            EXPECT_EQ(r.out, "");
            EXPECT_FALSE(vltest::FileExists(shot));
        }
    }
}

TEST(InputScript, UnwritableScreenshotEndsWithStatusFour) {
    vltest::TempDir dir;
    // The parent directory is not created, so the picture cannot be written there.
    const std::string bad = dir.file("missing-dir/shot.png");
    const struct {
        const char *name;
        std::string script;
        std::string envShot;
        std::string stderrHas;
        std::vector<std::string> output;
    } cases[] = {
        {"VL_SCREENSHOT as the program ends", "key esc\n", bad, "cannot write the screenshot",
         {"pointer yes", Key(0x82, 0x1b)}},
        {"VL_SCREENSHOT as the script runs out", "key enter\n", bad, "cannot write the screenshot",
         {"pointer yes", Key(0x81, 0x0d)}},
        {"screenshot line", "key enter\nscreenshot " + bad + "\nkey esc\n", "", "input.vls:2:",
         {"pointer yes", Key(0x81, 0x0d)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        vltest::RunResult r = RunProbe(c.script, c.envShot);
        // Status 4 also takes the place of 3 when the script has run out and the final picture
        // cannot be written.
        EXPECT_EQ(r.status, 4) << Explain(r);
        EXPECT_NE(r.err.find(c.stderrHas), std::string::npos) << Explain(r);
        EXPECT_NE(r.err.find(bad), std::string::npos) << "the message names the path\n" << Explain(r);
        EXPECT_EQ(Lines(r.out), c.output) << Explain(r);
    }
    // The failed write must not have created the missing directory.
    EXPECT_FALSE(vltest::FileExists(dir.file("missing-dir")));
}

}  // namespace

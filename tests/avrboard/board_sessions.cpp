// board_sessions.cpp - the AVR firmwares in avrboard against the PC port:
// every scripted session of the PC tests (tests/sessions, the showcase tour
// with a screenshot after each wait) gives byte-identical screenshots and
// the same exit status; plus the board's own faults and statuses with the
// test firmware avrcheck (whose PC build gives the reference screens).
//
// Run as: vlkit_avrboard_tests --firmware-dir DIR [gtest options], where DIR
// holds widgets.elf, panel1.elf, panel2.elf, panel3.elf, showcase.elf and
// avrcheck.elf. A missing firmware fails its tests.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "vltest.h"

// POSIX leaves it to the program to declare this variable.
extern char **environ;

namespace {

namespace fs = std::filesystem;

// Filled in by main before the tests run. While it is empty, RequireFirmware fails.
std::string gFirmwareDir;

struct Result {
    // Stays -1 if the program could not be started, a value no finished process gives: exits yield
    // 0 to 255 and signals 128 plus their number.
    int status = -1;
    std::string out;
    std::string err;
};

// Runs argv[0] (an absolute path) in dir with the VL_ variables of env only.
Result Spawn(const std::vector<std::string> &args, const std::map<std::string, std::string> &env,
             const std::string &dir) {
    // Output is collected in files, not pipes, so a talkative child can't block on a full pipe
    // while the parent sits in waitpid.
    vltest::TempDir tmp;
    std::vector<std::string> envStrings;
    for (char **e = environ; *e != nullptr; ++e) {
        // Inherited VL_ variables are left out so that the settings of whoever runs the tests
        // can't change a result. Here rfind with position 0 is a "starts with" test.
        if (std::string(*e).rfind("VL_", 0) != 0) envStrings.push_back(*e);
    }
    for (const auto &kv : env) envStrings.push_back(kv.first + "=" + kv.second);
    std::vector<char *> envp;
    // The pointers refer into envStrings, so that vector must be complete before this loop;
    // growing it later would move the strings and leave the pointers dangling. The same holds for
    // argStrings below.
    for (std::string &s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);
    // A copy, because argv wants pointers to writable characters and args is const.
    std::vector<std::string> argStrings = args;
    std::vector<char *> argv;
    for (std::string &s : argStrings) argv.push_back(s.data());
    argv.push_back(nullptr);
    const std::string outPath = tmp.file("out"), errPath = tmp.file("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Changes the directory of the child alone; the test process keeps its own. This is also why
    // argv[0] has to be absolute.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t pid = -1;
    Result r;
    // posix_spawn takes the path as it is and doesn't search PATH.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int ws = 0;
        waitpid(pid, &ws, 0);
        // Follows the shell's convention for a process killed by a signal: signal 11 becomes 139.
        r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
    }
    posix_spawn_file_actions_destroy(&actions);
    // Read only after waitpid, when the child has written everything.
    r.out = vltest::ReadFile(outPath);
    r.err = vltest::ReadFile(errPath);
    return r;
}

// Each search resumes behind the inserted text, so a replacement that contains the pattern isn't
// replaced again. The pattern must not be empty, as it would match without end. Example:
// "screenshot @/a.png" with "@/" and "/t/pc/" gives "screenshot /t/pc/a.png".
std::string Replace(std::string text, const std::string &from, const std::string &to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Builds the path only; RequireFirmware checks that the file is there.
std::string Firmware(const std::string &name) { return gFirmwareDir + "/" + name + ".elf"; }
std::string Avrboard() { return vltest::BinDir() + "/avrboard"; }

// One script run on the PC program and on the board; "@/" in the script
// stands for each run's own screenshot directory.
struct Pair {
    // Each Pair has a directory of its own, so screenshots of different tests or loop rounds don't
    // mix.
    vltest::TempDir dir;
    Result pc, board;
    // The slash at the end is needed: this string replaces "@/" as a whole, and file names are
    // appended to it directly.
    std::string pcDir() const { return dir.path() + "/pc/"; }
    std::string boardDir() const { return dir.path() + "/board/"; }

    // Runs the PC program and then the board, and stores both results without judging them;
    // ExpectSameScreens does the comparing and has to be called afterwards.
    void Run(const std::string &pcProgram, const std::string &firmware, const std::string &script,
             const std::vector<std::string> &boardOptions = {}) {
        fs::create_directories(pcDir());
        fs::create_directories(boardDir());
        vltest::WriteFile(dir.file("pc.vls"), Replace(script, "@/", pcDir()));
        vltest::WriteFile(dir.file("board.vls"), Replace(script, "@/", boardDir()));
        // VL_SCREENSHOT adds a final.png to each run, so even a script without a screenshot
        // command leaves one picture to compare. The atLeast counts of the tests include it.
        pc = Spawn({pcProgram}, {{"VL_DISPLAY", "headless"}, {"VL_INPUT", dir.file("pc.vls")},
                                 {"VL_SCREENSHOT", pcDir() + "final.png"}},
                   vltest::BinDir());
        std::vector<std::string> args = {Avrboard()};
        // Options go between the program name and the firmware path, as in "--corrupt 1 --stats
        // avrcheck.elf".
        args.insert(args.end(), boardOptions.begin(), boardOptions.end());
        args.push_back(firmware);
        board = Spawn(args, {{"VL_INPUT", dir.file("board.vls")}, {"VL_SCREENSHOT", boardDir() + "final.png"}},
                      dir.path());
    }

    // Same status, same screenshot files, every one byte-identical.
    void ExpectSameScreens(size_t atLeast) const {
        // The error output of both sides is printed on a mismatch, since a wrong status often
        // explains missing screenshots further down.
        EXPECT_EQ(board.status, pc.status) << "board: " << board.err << "\nPC: " << pc.err;
        std::vector<std::string> names;
        for (const auto &e : fs::directory_iterator(pcDir())) names.push_back(e.path().filename().string());
        // A directory is listed in no fixed order; sorting makes failures appear in the same order
        // on each run.
        std::sort(names.begin(), names.end());
        size_t boardCount = 0;
        // Adds 1 for each .png file, the comparison being used as a number. The loop below goes
        // through the PC's names only, so this count is what reveals extra pictures from the
        // board.
        for (const auto &e : fs::directory_iterator(boardDir())) boardCount += e.path().extension() == ".png";
        // Keeps the test from passing on nothing: with no PC screenshots the loop would compare no
        // files.
        EXPECT_GE(names.size(), atLeast) << "the PC run wrote too few screenshots";
        EXPECT_EQ(boardCount, names.size());
        for (const std::string &n : names) {
            const std::string want = vltest::ReadFile(pcDir() + n);
            ASSERT_TRUE(fs::exists(boardDir() + n)) << n << " missing; board: " << board.err;
            // The contents are compared inside EXPECT_TRUE because EXPECT_EQ would print both
            // binary files into the log.
            EXPECT_TRUE(vltest::ReadFile(boardDir() + n) == want) << n << " differs from the PC port's";
        }
    }
};

// A failed ASSERT returns from this helper only: the calling test is marked as failed but
// continues with its next statement.
void RequireFirmware(const std::string &name) {
    ASSERT_FALSE(gFirmwareDir.empty()) << "no --firmware-dir given";
    ASSERT_TRUE(fs::exists(Firmware(name))) << "firmware missing: " << Firmware(name) << " (make avr builds it)";
}

// --- the PC tests' sessions ---------------------------------------------------

struct SessionCase {
    // One name used three times: for the PC program, for the firmware's .elf file and for the .vls
    // script in tests/sessions.
    const char *program;
    size_t shots;  // screenshots the session writes at least
};

// GoogleTest finds this overload by argument type and prints the name in place of the raw bytes of
// the structure.
void PrintTo(const SessionCase &c, std::ostream *os) { *os << c.program; }

class BoardSession : public ::testing::TestWithParam<SessionCase> {};

TEST_P(BoardSession, ScreensAreTheProgramsOnThePc) {
    const SessionCase &c = GetParam();
    RequireFirmware(c.program);
    Pair p;
    p.Run(vltest::BinDir() + "/" + c.program, Firmware(c.program),
          vltest::ReadFile(std::string(VLKIT_SOURCE_DIR) + "/tests/sessions/" + c.program + ".vls"));
    p.ExpectSameScreens(c.shots);
}

// The lambda turns the program name into the last part of the test name, so a single program can
// be picked with a filter. Such names must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Programs, BoardSession,
                         ::testing::Values(SessionCase{"widgets", 4}, SessionCase{"panel1", 3},
                                           SessionCase{"panel2", 3}, SessionCase{"panel3", 5},
                                           SessionCase{"showcase", 10}),
                         [](const ::testing::TestParamInfo<SessionCase> &i) { return std::string(i.param.program); });

// Without a pointer (the script says so) the program sees none on the board
// either, and the script running out is status 3 on both.
TEST(BoardSessionExtra, NoPointerAndScriptEnd) {
    RequireFirmware("widgets");
    Pair p;
    // Nothing in this script ends the program, so it is still waiting for input when the lines run
    // out. The two pictures expected are typed.png and final.png.
    p.Run(vltest::BinDir() + "/widgets", Firmware("widgets"),
          "nopointer\nkey tab\ntype ab\nscreenshot @/typed.png\nkey down\nwait 250\n");
    // Only the PC's status is checked against 3; ExpectSameScreens then holds the board to the
    // same value.
    EXPECT_EQ(p.pc.status, 3);
    p.ExpectSameScreens(2);
}

// The tour's idle animation draws one frame per message-loop iteration: a
// screenshot after every wait shows that the board's waits leave exactly
// the PC port's iterations.
TEST(BoardTour, EveryWaitEndsOnThePcsFrame) {
    RequireFirmware("showcase");
    std::string tour = vltest::ReadFile(std::string(VLKIT_SOURCE_DIR) + "/samples/showcase/tour.vls");
    std::string script;
    int n = 0;
    size_t pos = 0;
    while (pos < tour.size()) {
        size_t nl = tour.find('\n', pos);
        // Lets the last line count even if the file doesn't end with a newline.
        if (nl == std::string::npos) nl = tour.size();
        const std::string line = tour.substr(pos, nl - pos);
        script += line + "\n";
        // Numbering starts at 1, so a difference in wait7.png points to the seventh wait of the
        // tour.
        if (line.rfind("wait", 0) == 0) script += "screenshot @/wait" + std::to_string(++n) + ".png\n";
        pos = nl + 1;
    }
    // Stops here if the tour has too few waits for the comparison to mean much.
    ASSERT_GT(n, 10);
    Pair p;
    p.Run(vltest::BinDir() + "/showcase", Firmware("showcase"), script);
    EXPECT_EQ(p.pc.status, 0);
    // One picture for each wait plus final.png; any screenshots the tour takes itself come on top.
    p.ExpectSameScreens(static_cast<size_t>(n) + 1);
}

// --- the port's pixel operations, with the test firmware ------------------------

TEST(BoardDrawing, ClearsLinesPixelsAndPointerMatchThePc) {
    RequireFirmware("avrcheck");
    Pair p;
    // The script names eight screenshots, and final.png makes nine. The pointer moves try the
    // edges of the 320 by 240 screen: 319 239 is the last pixel, while -1 5 and 100 240 lie just
    // outside.
    p.Run(vltest::BinDir() + "/vlkit_avrcheck", Firmware("avrcheck"),
          "screenshot @/start.png\n"
          "type c\nscreenshot @/clear.png\n"
          "type l\nscreenshot @/lines.png\n"
          "type p\nscreenshot @/pixels.png\n"
          "type f\nkey up\nkey f10\nkey pgdn\nscreenshot @/keys.png\n"
          "type c\ntype v\nscreenshot @/verticals.png\n"
          "type c\ntype g\nscreenshot @/glyphs.png\n"
          "press 0 0\nmove 319 239\nmove -1 5\nmove 100 240\nrelease 7 7\nmove 8 8\n"
          "pointer 50 60 1\npointer 51 60 3\npointer 52 60 2\nscreenshot @/pointer.png\n"
          "type w\nwait 20\ntype cc\nkey esc\n");
    EXPECT_EQ(p.pc.status, 0) << p.pc.err;
    p.ExpectSameScreens(9);
}

// A damaged frame is dropped and counted, the frame after it read, and the
// count reported at the end.
TEST(BoardSerial, MalformedFrameIsDroppedCountedAndReported) {
    RequireFirmware("avrcheck");
    // Damages a different frame in each round, to cover the first one and later ones. SCOPED_TRACE
    // puts the number into any failure message.
    for (const char *nth : {"1", "2", "4"}) {
        SCOPED_TRACE(nth);
        Pair p;
        p.Run(vltest::BinDir() + "/vlkit_avrcheck", Firmware("avrcheck"),
              "type c\nclick 10 10\ntype f\nkey down\nkey esc\n", {"--corrupt", nth, "--stats"});
        // The PC run gets no damage, so equal pictures show that losing one frame doesn't change
        // the outcome. The one picture is final.png.
        p.ExpectSameScreens(1);
        // The newline belongs to the searched text, so that a count such as 10 or 12 doesn't
        // match.
        EXPECT_NE(p.board.out.find("dropped-frames 1\n"), std::string::npos) << p.board.out;
        EXPECT_NE(p.board.err.find("the firmware dropped 1 malformed frame"), std::string::npos) << p.board.err;
    }
}

// --- exit statuses ---------------------------------------------------------------

struct StatusCase {
    const char *name;
    std::string script;
    std::vector<std::string> options;
    int status;
    // A "@" in it is replaced by the script's path before the search. An empty message is found in
    // any output, so such a case checks nothing about stderr.
    std::string message;  // stderr must contain it
    bool finalShot;       // VL_SCREENSHOT written
};

void PrintTo(const StatusCase &c, std::ostream *os) { *os << c.name; }

class BoardStatus : public ::testing::TestWithParam<StatusCase> {};

// Runs the board alone; the expected results come from the table and not from a PC run.
TEST_P(BoardStatus, StatusAndMessage) {
    const StatusCase &c = GetParam();
    RequireFirmware("avrcheck");
    vltest::TempDir dir;
    const std::string script = dir.file("in.vls");
    vltest::WriteFile(script, c.script);
    std::vector<std::string> args = {Avrboard()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(Firmware("avrcheck"));
    const Result r = Spawn(args, {{"VL_INPUT", script}, {"VL_SCREENSHOT", dir.file("final.png")}}, dir.path());
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(Replace(c.message, "@", script)), std::string::npos) << r.err;
    EXPECT_EQ(fs::exists(dir.file("final.png")), c.finalShot);
}

// The cases group by status: 0 for a normal end, 2 for a bad script or option, 3 for a script that
// runs out, 4 for a screenshot that can't be written, 5 for a firmware fault. The final screenshot
// is expected for 0 and 3 only. In the "@:3:" message the number is the script line, here the one
// with jump.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardStatus,
    ::testing::Values(
        StatusCase{"ProgramEnds", "type c\nkey esc\n", {}, 0, "", true},
        StatusCase{"ScriptEndsWhileWaiting", "type c\n", {}, 3,
                   "input script ended while the program was waiting for input", true},
        StatusCase{"BadScriptLine", "type c\nkey enter\njump 3 4\n", {}, 2, "@:3: unknown command 'jump'", false},
        StatusCase{"BadScriptArgument", "wait soon\n", {}, 2, "@:1: wait 'soon'", false},
        StatusCase{"ScreenshotCannotBeWritten", "type c\nscreenshot /nonexistent-dir/x.png\nkey esc\n", {}, 4,
                   "@:2: cannot write the screenshot '/nonexistent-dir/x.png'", false},
        StatusCase{"Runaway", "type r\n", {"--timeout", "2"}, 5, "runaway: no input request", false},
        StatusCase{"Crash", "type k\n", {}, 5, "the firmware crashed", false},
        StatusCase{"StackOverflow", "type o\n", {}, 5, "stack overflow", false},
        StatusCase{"NullCall", "type z\n", {}, 5, "the firmware jumped to the reset vector", false},
        StatusCase{"UnknownOption", "", {"--fast"}, 2, "unknown option '--fast'", false},
        StatusCase{"UnknownPart", "", {"--mcu", "attiny13"}, 2, "the part 'attiny13' is not supported", false}),
    [](const ::testing::TestParamInfo<StatusCase> &i) { return std::string(i.param.name); });

// Without a script there is no input: status 2 when the program first waits.
TEST(BoardStatusNoInput, NoScriptIsStatus2) {
    RequireFirmware("avrcheck");
    vltest::TempDir dir;
    // The empty map is enough to leave VL_INPUT unset, because Spawn has already dropped any
    // inherited one.
    const Result r = Spawn({Avrboard(), Firmware("avrcheck")}, {}, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("VL_INPUT names no input script"), std::string::npos) << r.err;
}

// Same firmware, same script: the same cycles, SPI bytes and stack depth.
TEST(BoardDeterminism, TwoRunsCountTheSame) {
    RequireFirmware("widgets");
    vltest::TempDir dir;
    const std::string script = dir.file("in.vls");
    // Both runs write their pictures to the same directory, the second over the first; only the
    // counters matter in this test.
    vltest::WriteFile(script, Replace(vltest::ReadFile(std::string(VLKIT_SOURCE_DIR) + "/tests/sessions/widgets.vls"),
                                      "@/", dir.path() + "/"));
    const Result a = Spawn({Avrboard(), "--stats", Firmware("widgets")}, {{"VL_INPUT", script}}, dir.path());
    const Result b = Spawn({Avrboard(), "--stats", Firmware("widgets")}, {{"VL_INPUT", script}}, dir.path());
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_NE(a.out.find("cycles "), std::string::npos);
    // Compares the whole statistics output, so a difference in any counter fails. The search for
    // "cycles " above makes sure there is something to compare.
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out.find("spi-collisions 0\n"), std::string::npos) << a.out;
    EXPECT_NE(a.out.find("foreign-pixels 0\n"), std::string::npos) << a.out;
}

}  // namespace

int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already removed its own flags from argv. Other unknown arguments are
    // ignored, a repeated --firmware-dir takes the last value, and one without a value leaves the
    // directory empty.
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--firmware-dir" && i + 1 < argc) gFirmwareDir = argv[++i];
    }
    return RUN_ALL_TESTS();
}

// doctools_test.cpp - the documentation tools on small scratch trees:
// tools/docs/tables.py rewrites a page's measured tables only where their
// markers pair up, and tools/docs/test-docs.py runs every shell block or
// says why it cannot. A tool that silently skips part of a page would let
// the docs go stale with every check passing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "vltest.h"

namespace {

namespace fs = std::filesystem;

const std::string kTables = std::string(VLKIT_SOURCE_DIR) + "/tools/docs/tables.py";
const std::string kTestDocs = std::string(VLKIT_SOURCE_DIR) + "/tools/docs/test-docs.py";
const std::string kPortsTable = std::string(VLKIT_SOURCE_DIR) + "/tools/docs/ports-table.py";

struct Ran {
    int status = -1;
    std::string out;  // stdout and stderr
};

// Runs a command (args[0] looked up on PATH) in cwd.
Ran RunCommand(const vltest::TempDir &io, const std::vector<std::string> &args, const std::string &cwd,
        const std::string &tmpDir = "") {
    std::vector<std::string> argv = {"/usr/bin/env"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=" + io.path(), "LC_ALL=C.UTF-8",
                                    "GIT_CONFIG_NOSYSTEM=1"};
    if (!tmpDir.empty()) env.push_back("TMPDIR=" + tmpDir);
    Ran r;
    const pid_t pid = vltest::Spawn(argv, env, cwd, io.file("run.out"), io.file("run.err"));
    if (pid <= 0) return r;
    r.status = vltest::WaitExit(pid, 60);
    r.out = vltest::ReadFile(io.file("run.out")) + vltest::ReadFile(io.file("run.err"));
    return r;
}

// Runs one of the tools with options on the tree at top.
Ran RunScript(const vltest::TempDir &io, const std::string &script, const std::vector<std::string> &options,
              const std::string &top) {
    std::vector<std::string> args = {"python3", script};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(top);
    return RunCommand(io, args, top);
}

// A tree with three tables: "one" and "two", whose commands print fixed
// text, and "silent", whose command prints nothing.
void WriteTablesTree(const std::string &top, const std::string &page) {
    fs::create_directories(top + "/tools/docs");
    fs::create_directories(top + "/docs");
    vltest::WriteFile(top + "/tools/docs/tables.list",
                      "one | fixed | | printf '| a | b |\\n'\n"
                      "two | fixed | | printf 'two\\n'\n"
                      "silent | fixed | | true\n");
    vltest::WriteFile(top + "/README.md", page);
    vltest::WriteFile(top + "/docs/other.md", "# other\n");
}

TEST(DocsTables, RewritesOnlyTablesWhoseMarkersPairUp) {
    struct Case {
        const char *name;
        const char *page;
        std::vector<std::string> options;
        int status;
        const char *says;   // in the tool's output
        const char *after;  // the page afterwards (nullptr: unchanged)
    } cases[] = {
        {"both closed", "x\n<!-- table: one -->\nold\n<!-- end table -->\n<!-- table: two -->\n<!-- end table -->\n",
         {}, 0, "wrote README.md",
         "x\n<!-- table: one -->\n| a | b |\n<!-- end table -->\n<!-- table: two -->\n```text\ntwo\n```\n"
         "<!-- end table -->\n"},
        // Rewriting "one" up to the next end marker would swallow "two".
        {"one runs into two", "<!-- table: one -->\nold\n<!-- table: two -->\nkept\n<!-- end table -->\ntail\n", {},
         1, "README.md:1: \"<!-- table: one -->\" has no end marker before the next table (line 3)", nullptr},
        {"one runs to the end", "<!-- table: two -->\n<!-- end table -->\n<!-- table: one -->\nold\n", {}, 1,
         "README.md:3: \"<!-- table: one -->\" has no end marker", nullptr},
        // A misspelt name must not check nothing and pass.
        {"--only names no table", "<!-- table: one -->\n| a | b |\n<!-- end table -->\n", {"--check", "--only", "onw"},
         1, "--only: no page holds the table onw", nullptr},
        // A command that prints nothing must not blank its table.
        {"a command that prints nothing", "<!-- table: silent -->\n| kept |\n<!-- end table -->\n", {}, 1,
         "tables: silent not made: \"true\" printed nothing", nullptr},
        {"--check of a table that is current", "<!-- table: one -->\n| a | b |\n<!-- end table -->\n", {"--check"}, 0,
         "0 of 1 checked tables differ", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vltest::TempDir dir;
        const std::string top = dir.file("top");
        WriteTablesTree(top, c.page);
        const Ran r = RunScript(dir, kTables, c.options, top);
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        EXPECT_EQ(vltest::ReadFile(top + "/README.md"), c.after != nullptr ? c.after : c.page);
    }
}

// The README's port table comes from the port folders: a row each, in the
// order of PORTS; a port that says nothing of itself is refused, not left
// out of the table.
TEST(DocsPortsTable, ARowForEachPortOfPortsFromItsFolder) {
    const std::string good = "name: B port\nruns on: a board\ninput: keys\nsize: 1 KB\npage: docs/b.md\n";
    struct Case {
        const char *name;
        const char *a;  // SRC/RTL/AL/A/port.txt (nullptr: no file)
        int status;
        const char *says;
    } cases[] = {
        {"both ports described", "name: A port\nruns on: x: y\ninput: a pen\nsize: small\npage: docs/a.md\n", 0,
         "| A port | x: y | a pen | small | [docs/a.md](docs/a.md) |\n| B port | a board | keys | 1 KB | [docs/b.md](docs/b.md) |\n"},
        {"a port without its file", nullptr, 1, "SRC/RTL/AL/A/port.txt is missing"},
        {"a port without a size line", "name: A port\nruns on: x\ninput: keys\npage: docs/a.md\n", 1, "has no size: line"},
        {"a port without an input line", "name: A port\nruns on: x\nsize: small\npage: docs/a.md\n", 1,
         "has no input: line"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vltest::TempDir dir;
        const std::string top = dir.file("top");
        fs::create_directories(top + "/SRC/RTL/AL/A");
        fs::create_directories(top + "/SRC/RTL/AL/B");
        vltest::WriteFile(top + "/SRC/RTL/AL/PORTS", "# the ports\nA\nB\n");
        if (c.a != nullptr) vltest::WriteFile(top + "/SRC/RTL/AL/A/port.txt", c.a);
        vltest::WriteFile(top + "/SRC/RTL/AL/B/port.txt", good);
        const Ran r = RunScript(dir, kPortsTable, {}, top);
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
}

// A page of the given text, committed in a fresh repository at top.
void CommitPage(const vltest::TempDir &dir, const std::string &top, const std::string &page) {
    fs::create_directories(top);
    vltest::WriteFile(top + "/README.md", page);
    ASSERT_EQ(RunCommand(dir, {"git", "init", "-q", top}, "").status, 0);
    ASSERT_EQ(RunCommand(dir, {"git", "-C", top, "add", "README.md"}, "").status, 0);
    const Ran commit =
        RunCommand(dir, {"git", "-C", top, "-c", "user.name=t", "-c", "user.email=t@t", "commit", "-q", "-m", "p"}, "");
    ASSERT_EQ(commit.status, 0) << commit.out;
}

TEST(DocsCommands, EveryShellBlockRunsOrThePageIsRefused) {
    struct Case {
        const char *name;
        const char *page;
        std::vector<std::string> options;
        int status;
        const char *says;
    } cases[] = {
        {"a block that fails", "```sh\ntrue\n```\n\n```sh\nexit 3\n```\n", {}, 1, "FAIL  README.md:5 (status 3)"},
        // ctest matching no test would end with status 0 having run nothing.
        {"ctest that runs no test", "```sh\nmkdir build\nctest --test-dir build -R '^none$'\n```\n", {}, 1,
         "FAIL  README.md:1"},
        // Nor may its tests skip (a tool missing): they ran nothing either.
        {"ctest whose test skips",
         "```sh\nmkdir build\nprintf 'add_test(t sh -c \"exit 77\")\\nset_tests_properties(t PROPERTIES "
         "SKIP_RETURN_CODE 77)\\n' > build/CTestTestfile.cmake\nctest --test-dir build\n```\n",
         {}, 1, "docs test: ctest skipped tests"},
        {"ctest whose test passes",
         "```sh\nmkdir build\nprintf 'add_test(t sh -c \"exit 0\")\\n' > build/CTestTestfile.cmake\n"
         "ctest --test-dir build\n```\n",
         {}, 0, "1 passed, 0 failed"},
        {"blocks that pass", "```sh\ntrue\n```\n\n```text\nnot run\n```\n", {}, 0, "1 passed, 0 failed"},
        // "```sh" does not close the text block, which then runs to the end
        // of the page and hides the shell block.
        {"a text block never closed", "```text\nsample\n\n```sh\nexit 3\n", {}, 2,
         "BAD   README.md:1: a block that is never closed"},
        {"a shell block never closed", "```sh\ntrue\n", {}, 2, "BAD   README.md:1: a block that is never closed"},
        {"--page names no page", "```sh\ntrue\n```\n", {"--page", "docs/nothing.md"}, 2, "no page docs/nothing.md"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vltest::TempDir dir;
        const std::string top = dir.file("top");
        ASSERT_NO_FATAL_FAILURE(CommitPage(dir, top, c.page));
        const Ran r = RunScript(dir, kTestDocs, c.options, top);
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
}

// The scratch clone can hold whole builds, and the blocks make folders of
// their own (`mktemp -d`): a run leaves none of it behind, finished or
// stopped from outside (a timeout, make interrupted; the block stops the
// runner itself here, so the signal comes while the clone exists).
TEST(DocsCommands, RunLeavesNothingBehind) {
    struct Case {
        const char *name;
        const char *page;
        int status;
    } cases[] = {
        {"a block's temporary folder", "```sh\nmktemp -d\n```\n", 0},
        {"stopped by a signal", "```sh\nkill -TERM $PPID\n```\n", 128 + 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vltest::TempDir dir;
        const std::string top = dir.file("top"), tmp = dir.file("tmp");
        ASSERT_NO_FATAL_FAILURE(CommitPage(dir, top, c.page));
        fs::create_directories(tmp);
        const Ran r = RunCommand(dir, {"python3", kTestDocs, top}, top, tmp);
        EXPECT_EQ(r.status, c.status) << r.out;
        std::vector<std::string> left;
        for (const auto &e : fs::directory_iterator(tmp)) left.push_back(e.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>()) << r.out;
    }
}

}  // namespace

// scriptstream_test.cpp - the PC port reads its input script as the
// program takes input: a long script costs no more memory than a short one,
// and a script from a pipe is acted on line by line, without waiting for
// the end of the input (a bad line there is reported when it is reached).
// The program is vlkit_avrcheck, which ends on Esc after typing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "vltest.h"

namespace {

std::vector<std::string> HeadlessEnv(const std::string &script) {
    // No quarantine of freed blocks in a sanitizer build: it would count
    // every line ever read as held.
    return {"VL_DISPLAY=headless", "VL_INPUT=" + script, "ASAN_OPTIONS=quarantine_size_mb=0", "PATH=/usr/bin:/bin"};
}

struct Ended {
    int status = -1;
    long maxRssKb = 0;
};

// Waits for the child and takes its peak resident size (the test's own
// timeout is the safety net for a run that hangs).
Ended Wait(pid_t pid) {
    Ended e;
    int st = 0;
    struct rusage ru {};
    if (wait4(pid, &st, 0, &ru) != pid) return e;
    e.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    e.maxRssKb = ru.ru_maxrss;
    return e;
}

Ended RunScriptFile(const vltest::TempDir &dir, const std::string &name, long waitLines) {
    std::string text = "type c\n";
    for (long i = 0; i < waitLines; ++i) text += "wait 0\n";
    text += "key esc\n";
    const std::string path = dir.file(name);
    vltest::WriteFile(path, text);
    const pid_t pid = vltest::Spawn({vltest::BinDir() + "/vlkit_avrcheck"}, HeadlessEnv(path), "",
                                    dir.file(name + ".out"), dir.file(name + ".err"));
    EXPECT_GT(pid, 0);
    return pid > 0 ? Wait(pid) : Ended();
}

TEST(ScriptStream, LongScriptCostsNoMoreMemoryThanAShortOne) {
    vltest::TempDir dir;
    // 400,000 lines: held whole, at over 100 bytes a line, they cost 40 MB
    // and more; read as the program goes, a line's worth.
    const Ended shortRun = RunScriptFile(dir, "short.vls", 1000);
    const Ended longRun = RunScriptFile(dir, "long.vls", 400000);
    ASSERT_EQ(shortRun.status, 0) << vltest::ReadFile(dir.file("short.vls.err"));
    ASSERT_EQ(longRun.status, 0) << vltest::ReadFile(dir.file("long.vls.err"));
    EXPECT_LT(longRun.maxRssKb - shortRun.maxRssKb, 12 * 1024)
        << "peak " << longRun.maxRssKb << " KB for the long script, " << shortRun.maxRssKb << " KB for the short one";
}

// The writer keeps the pipe open after the script: the program must end on
// the lines it has, or report the bad line it reached, without the end of
// the input ever coming.
TEST(ScriptStream, PipedScriptIsActedOnAsItArrives) {
    struct Case {
        const char *text;
        int status;
        const char *err;  // what stderr must hold
    } cases[] = {
        {"type c\nkey esc\n", 0, ""},
        {"type c\njump 3\nkey esc\n", 2, "in.vls:2: unknown command 'jump'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        vltest::TempDir dir;
        const std::string fifo = dir.file("in.vls");
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        const int writer = open(fifo.c_str(), O_RDWR);  // so that neither side's open waits
        ASSERT_GE(writer, 0);
        const std::string text = c.text;
        ASSERT_EQ(write(writer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        const pid_t pid = vltest::Spawn({vltest::BinDir() + "/vlkit_avrcheck"}, HeadlessEnv(fifo), "",
                                        dir.file("out"), dir.file("err"), writer);
        ASSERT_GT(pid, 0);
        const Ended e = Wait(pid);
        close(writer);
        const std::string err = vltest::ReadFile(dir.file("err"));
        EXPECT_EQ(e.status, c.status) << err;
        EXPECT_NE(err.find(c.err), std::string::npos) << err;
    }
}

}  // namespace

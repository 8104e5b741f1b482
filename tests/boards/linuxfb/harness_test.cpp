// harness_test.cpp - linuxfbboard ended by a signal: its scratch folder is
// removed and the program it started does not run on. The "program" is a
// shell script that sends the harness SIGTERM and then sleeps; this test
// process adopts orphans (a subreaper), so it can tell how the program
// ended without waiting on a clock.
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifndef LINUXFBBOARD
#error "LINUXFBBOARD names the harness"
#endif

namespace {

std::vector<std::string> Entries(const std::string &dir) {
    std::vector<std::string> out;
    for (const auto &e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename());
    return out;
}

TEST(LinuxfbBoardHarness, SignalLeavesNoScratchFolderAndNoProgram) {
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    char tmpl[] = "/tmp/vlkit-lfbharness.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string top = tmpl, scratch = top + "/tmp", program = top + "/program", pidFile = top + "/pid";
    ASSERT_EQ(mkdir(scratch.c_str(), 0700), 0);
    {
        std::ofstream p(program);
        p << "#!/bin/sh\necho $$ > '" << pidFile << "'\nkill -TERM $PPID\nexec sleep 600\n";
    }
    ASSERT_EQ(chmod(program.c_str(), 0700), 0);

    const pid_t harness = fork();
    ASSERT_GE(harness, 0);
    if (harness == 0) {
        setenv("TMPDIR", scratch.c_str(), 1);
        unsetenv("VL_INPUT");
        unsetenv("VL_SCREENSHOT");
        execl(LINUXFBBOARD, LINUXFBBOARD, program.c_str(), static_cast<char *>(nullptr));
        _exit(126);
    }
    int status = 0;
    ASSERT_EQ(waitpid(harness, &status, 0), harness);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    EXPECT_EQ(Entries(scratch), std::vector<std::string>()) << "left in the scratch folder";

    // The program: ended by the kernel when the harness ended (SIGKILL,
    // already on its way), else it is still asleep and ends by this SIGTERM.
    pid_t pid = 0;
    std::ifstream(pidFile) >> pid;
    ASSERT_GT(pid, 0);
    kill(pid, SIGTERM);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the program ran on after the harness";

    std::filesystem::remove_all(top);
}

}  // namespace

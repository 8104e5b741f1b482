// screenshot_test.cpp - saving the PC port's screen as a PNG.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

#include "VL.h"
#include "VL_HOST.h"
#include "vltest.h"

namespace {

// Names in a directory (without . and ..).
std::set<std::string> Listing(const std::string &dir) {
    std::set<std::string> names;
    DIR *d = opendir(dir.c_str());
    if (d == nullptr) return names;
    while (dirent *e = readdir(d)) {
        const std::string n = e->d_name;
        if (n != "." && n != "..") names.insert(n);
    }
    closedir(d);
    return names;
}

// A picture that uses all 16 colours, with neighbours that differ, drawn
// through the toolkit.
void DrawTestPicture() {
    ASSERT_EQ(VL_InitGraph(VL_CC_Black), TRUE);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            VL_DrawPixel(static_cast<INT16>(x), static_cast<INT16>(y), static_cast<VL_COLOR>((x * 7 + y * 3 + x / 16) % 16));
        }
    }
    VL_FillRectangle(100, 100, 40, 30, 0x1E);  // shown as 14
    VL_DrawLine(0, 239, 319, 0, VL_CC_White);
}

TEST(Screenshot, PixelsMapBackToThePalette) {
    VL_HostReset();
    DrawTestPicture();
    const vltest::Image screen = vltest::CaptureScreen();
    vltest::TempDir dir;
    const std::string path = dir.file("shot.png");
    ASSERT_EQ(VL_HostSaveScreenshot(path.c_str()), TRUE);

    vltest::Image img;
    std::string error;
    ASSERT_TRUE(vltest::ReadPng(path, &img, &error)) << error;
    ASSERT_EQ(img.width, 320);
    ASSERT_EQ(img.height, 240);
    std::set<int> seen;
    int wrong = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (img.at(x, y) != screen.at(x, y)) {
                if (wrong < 5) ADD_FAILURE() << "pixel " << x << "," << y << ": " << img.at(x, y) << " want " << screen.at(x, y);
                ++wrong;
            }
            seen.insert(img.at(x, y));
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(seen.size(), 16u);
    EXPECT_EQ(seen.count(-1), 0u) << "a colour outside the VGA palette";
    // Nothing but the file itself is left in the directory.
    EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"shot.png"}));
}

TEST(Screenshot, OverwritesAnExistingFile) {
    VL_HostReset();
    ASSERT_EQ(VL_InitGraph(VL_CC_Red), TRUE);
    vltest::TempDir dir;
    const std::string path = dir.file("shot.png");
    vltest::WriteFile(path, "not a picture");
    ASSERT_EQ(VL_HostSaveScreenshot(path.c_str()), TRUE);
    vltest::Image img;
    ASSERT_TRUE(vltest::ReadPng(path, &img));
    EXPECT_TRUE(img.all(0, 0, 320, 240, 4));
    EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"shot.png"}));
}

TEST(Screenshot, UnwritablePathsFailAndLeaveNothingBehind) {
    VL_HostReset();
    ASSERT_EQ(VL_InitGraph(VL_CC_Green), TRUE);
    vltest::TempDir dir;
    const std::string sub = dir.file("sub");
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    const std::string cases[] = {
        dir.file("missing/shot.png"),  // a directory that does not exist
        sub,                           // an existing directory
        sub + "/",                     // the same, written as a directory
        dir.path(),                    // the temporary directory itself
        "",                            // no name at all
    };
    for (const std::string &path : cases) {
        SCOPED_TRACE("path '" + path + "'");
        EXPECT_EQ(VL_HostSaveScreenshot(path.c_str()), FALSE);
        EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"sub"}));
        EXPECT_TRUE(Listing(sub).empty());
        EXPECT_FALSE(vltest::FileExists(dir.file("missing")));
    }
    EXPECT_EQ(VL_HostSaveScreenshot(nullptr), FALSE);
    EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"sub"}));
}

// A target whose name or path is near the system's limits is written: the
// temporary file has a short name of its own in the target's directory.
TEST(Screenshot, NamesAndPathsAtTheSystemsLimitsAreWritten) {
    VL_HostReset();
    ASSERT_EQ(VL_InitGraph(VL_CC_Cyan), TRUE);
    vltest::TempDir dir;
    // Directories of 200-byte names until the path is a few bytes short of
    // PATH_MAX (4096 with its terminating NUL).
    std::string deep = dir.path();
    while (deep.size() + 201 + 10 < 4095) {
        deep += "/" + std::string(200, 'd');
        ASSERT_EQ(mkdir(deep.c_str(), 0755), 0) << deep.size();
    }
    const struct {
        const char *name;
        std::string path;
    } cases[] = {
        {"250-byte file name", dir.file(std::string(246, 'n') + ".png")},
        {"255-byte file name", dir.file(std::string(251, 'n') + ".png")},
        {"path of 4095 bytes", deep + "/" + std::string(4095 - deep.size() - 1 - 4, 'p') + ".png"},
        {"path of 4095 bytes, short name", deep + "/" + std::string(4095 - deep.size() - 1, 'q')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.path.size(), 4095u);
        EXPECT_EQ(VL_HostSaveScreenshot(c.path.c_str()), TRUE);
        vltest::Image img;
        EXPECT_TRUE(vltest::ReadScreenshot(c.path, &img));
        EXPECT_TRUE(img.all(0, 0, 320, 240, 3));
        const std::string parent = c.path.substr(0, c.path.rfind('/'));
        for (const std::string &n : Listing(parent)) {
            EXPECT_TRUE(n[0] != '.' && n.find("tmp") == std::string::npos) << "left behind: " << n;
        }
    }
}

// A file-size limit of 0 makes the first write raise SIGXFSZ. The signal is
// held back until the temporary file is gone, then ends the process as it
// would have: the target keeps its old bytes and nothing else is left.
TEST(Screenshot, ASignalDuringTheWriteLeavesNoTemporaryFile) {
    VL_HostReset();
    ASSERT_EQ(VL_InitGraph(VL_CC_Blue), TRUE);
    vltest::TempDir dir;
    const std::string path = dir.file("x.png");
    vltest::WriteFile(path, "old");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const rlimit none = {0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
        const BOOL saved = VL_HostSaveScreenshot(path.c_str());
        _exit(saved ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"x.png"}));
    EXPECT_EQ(vltest::ReadFile(path), "old");
}

}  // namespace

// screenshot_test.cpp - saving the PC port's screen as a PNG.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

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

}  // namespace

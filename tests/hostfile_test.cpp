// hostfile_test.cpp - the one atomic whole-file writer (VL_HOSTFILE.h), as
// the font generator and the board harnesses use it; the screenshot tests
// cover it under signals and at the path length limits.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>

#include <set>
#include <string>

#include "VL_HOSTFILE.h"
#include "vltest.h"

namespace {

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

// A new file gets the umask's permissions (not mkstemp's private 0600),
// an existing one is replaced whole, and nothing else is left.
TEST(HostFile, ReplacesWholeWithTheUsualPermissions) {
    vltest::TempDir dir;
    const std::string path = dir.file("out.bin");
    const mode_t old = umask(022);
    std::string error;
    const std::string first(5000, 'a');
    EXPECT_TRUE(vlhost::WriteFileAtomic(path, first.data(), first.size(), &error)) << error;
    EXPECT_TRUE(vlhost::WriteFileAtomic(path, "xyz", 3, &error)) << error;
    umask(old);
    EXPECT_EQ(vltest::ReadFile(path), "xyz");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"out.bin"}));
    // An empty content is a file of no bytes, not a failure.
    EXPECT_TRUE(vlhost::WriteFileAtomic(path, "", 0, &error)) << error;
    EXPECT_EQ(vltest::ReadFile(path), "");
}

// Failures say why, name the place, and leave the directory as it was.
TEST(HostFile, FailuresNameThePlaceAndLeaveNothing) {
    vltest::TempDir dir;
    const struct {
        const char *name;
        std::string path;
        std::string says;
    } cases[] = {
        {"missing directory", dir.file("no/such/out.bin"), "cannot open the directory '" + dir.file("no/such") + "'"},
        {"path ending in a slash", dir.path() + "/", "names no file"},
        {"target is a directory", dir.path() + "/sub", "cannot rename a temporary file to '" + dir.file("sub") + "'"},
    };
    vltest::WriteFile(dir.file("keep"), "k");
    ASSERT_EQ(mkdir(dir.file("sub").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(dir.file("sub/inner").c_str(), 0755), 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(vlhost::WriteFileAtomic(c.path, "abc", 3, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"keep", "sub"}));
    }
    // No message wanted: still false, nothing written.
    EXPECT_FALSE(vlhost::WriteFileAtomic(dir.file("no/x"), "abc", 3, nullptr));
}

}  // namespace

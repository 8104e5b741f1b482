// vltest.h - shared helpers of the test suite: temporary directories, PNG
// screenshots read back as VGA colour indices, the PC port's screen compared
// pixel by pixel, and running the programs headless under an input script.
#ifndef VLTEST_H
#define VLTEST_H

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sys/types.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Ends a test whose tool or data package is not installed, with the reason
// streamed after it: a skip, or a failure where every package list was
// installed first (make test, VLKIT_TESTS_NO_SKIP in cmake/VlkitTestSkip.cmake).
#ifdef VLKIT_TESTS_NO_SKIP
#define VLTEST_SKIP_MISSING() FAIL() << "not run, though make test installs what it needs: "
#else
#define VLTEST_SKIP_MISSING() GTEST_SKIP()
#endif

// Defines gtest's PrintTo for a case type of a parameterised test, so that
// its cases print as their `name`.
#define PRINTS_AS_NAME(Type) \
    void PrintTo(const Type &c, std::ostream *os) { *os << c.name; }

namespace vltest {

// A fresh directory under the system's temporary directory, removed with its
// contents when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &path() const { return path_; }
    std::string file(const std::string &name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A TempDir holding FNT/ with the given font files ("FNT/ASC16" and so on
// to their bytes), which is the working directory while the object lives
// (the font layer reads FNT/ below the working directory).
class FontDir {
public:
    explicit FontDir(const std::map<std::string, std::string> &files = {});
    ~FontDir();
    FontDir(const FontDir &) = delete;
    FontDir &operator=(const FontDir &) = delete;
    // Whether the directory was made and entered.
    bool ok() const { return ok_; }
    // Writes (or replaces) one file, by its path below the directory.
    void Write(const std::string &name, const std::string &bytes) const;
    const std::string &path() const { return dir_.path(); }

private:
    TempDir dir_;
    std::string old_;
    bool ok_ = false;
};

void WriteFile(const std::string &path, const std::string &bytes);
std::string ReadFile(const std::string &path);
bool FileExists(const std::string &path);

// A screenshot read back: one VGA palette index per pixel (-1 for a colour
// outside the palette).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<int> index;
    int at(int x, int y) const { return index[static_cast<size_t>(y) * width + x]; }
    // Number of pixels of colour c in the rectangle (x, y, w, h).
    int count(int x, int y, int w, int h, int c) const;
    // True if every pixel of the rectangle has colour c.
    bool all(int x, int y, int w, int h, int c) const { return count(x, y, w, h, c) == w * h; }
};
bool ReadPng(const std::string &path, Image *out, std::string *error = nullptr);

// The screen of the PC port as an image (VL_HostGetPixel for every pixel).
Image CaptureScreen();

// Reads a screenshot and checks that it is 320 x 240; the failure says why.
::testing::AssertionResult ReadScreenshot(const std::string &path, Image *out);
// ReadScreenshot that records a test failure and gives an all -1 screen
// when the file is missing, unreadable or of another size.
Image LoadScreenshot(const std::string &path);

// --- the PC port's screen, read in this process --------------------------------

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;

// Colour of one screen pixel.
int Px(int x, int y);
// Number of pixels of colour `colour` in the rectangle (x, y, w, h).
int CountColour(int x, int y, int w, int h, int colour);
// True if every pixel of the rectangle has colour `colour`.
bool AllColour(int x, int y, int w, int h, int colour);
// All screen pixels of colour c, as (x, y) pairs.
std::set<std::pair<int, int>> PixelsOf(int c);

// A whole screen, one colour byte per pixel, row by row.
using Surface = std::vector<uint8_t>;
// The screen as it is now.
Surface Snapshot();
// A screen all of colour c.
Surface Filled(uint8_t c);
// Sets one pixel of a surface; pixels off the screen are ignored.
void Set(Surface *s, int x, int y, uint8_t c);
// Compares the whole screen with `expect` and names the first differing pixels.
::testing::AssertionResult ScreenIs(const Surface &expect);

// The expected picture of a screen region, compared pixel by pixel; drawing
// outside the region is ignored.
class Picture {
public:
    Picture(int x, int y, int w, int h, int colour);
    void Put(int x, int y, int colour);
    void Fill(int x, int y, int w, int h, int colour);
    // One-pixel outline of the rectangle.
    void Frame(int x, int y, int w, int h, int colour);
    // Compares with the screen and names the first differing pixels.
    ::testing::AssertionResult OnScreen() const;

private:
    int x_, y_, w_, h_;
    std::vector<int> c_;
};

// True if the rectangle's edges are those of a raised 3D frame: light (15)
// top and left drawn last over dark (8) bottom and right.
bool RaisedEdges(const Image &img, int x, int y, int w, int h);

struct RunResult {
    int status = -1;  // exit status, or -1 if killed / not run
    std::string out;  // standard output
    std::string err;  // standard error
};

// Starts args[0] with the arguments args and exactly the environment env
// ("NAME=value" entries), stdin from /dev/null, stdout and stderr into the
// two files, in cwd (unless empty), with closeFd closed in the child.
// Returns the process id, or -1 if it could not start.
pid_t Spawn(const std::vector<std::string> &args, const std::vector<std::string> &env, const std::string &cwd,
            const std::string &outPath, const std::string &errPath, int closeFd = -1);

// Waits for the process to end and returns its exit status; -1 when it was
// ended by a signal, or had to be killed after timeoutSeconds (a safety net
// against a hanging run, not a measurement).
int WaitExit(pid_t pid, int timeoutSeconds);

// Runs build/bin/<program> with build/bin as working directory, headless,
// with the given script text as VL_INPUT (unless script is null) and extra
// environment entries; VL_SCREENSHOT is set when screenshot is not empty.
// Killed after timeoutSeconds.
RunResult RunProgram(const std::string &program, const std::string *script, const std::string &screenshot,
                     const std::map<std::string, std::string> &env = {}, int timeoutSeconds = 60);

std::string BinDir();

// This process's environment, less the variables for which drop(name) holds.
std::map<std::string, std::string> EnvironmentWithout(const std::function<bool(const std::string &)> &drop);

// True if build/bin/FNT holds the 16-pixel fonts the programs' texts need.
bool ProgramFontsPresent();

// The text of tests/sessions/PROGRAM-every-screen.vls, the program's
// scripted session that visits every screen, shared by the PC and board
// tests ("@/" in it stands for a screenshot directory).
std::string ReadSession(const std::string &program);

}  // namespace vltest

#endif  // VLTEST_H

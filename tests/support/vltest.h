// vltest.h - shared helpers of the test suite: temporary directories, PNG
// screenshots read back as VGA colour indices, and running the programs
// headless under an input script.
#ifndef VLTEST_H
#define VLTEST_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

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

struct RunResult {
    int status = -1;  // exit status, or -1 if killed / not run
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs build/bin/<program> with build/bin as working directory, headless,
// with the given script text as VL_INPUT (unless script is null) and extra
// environment entries; VL_SCREENSHOT is set when screenshot is not empty.
// Killed after timeoutSeconds.
RunResult RunProgram(const std::string &program, const std::string *script, const std::string &screenshot,
                     const std::map<std::string, std::string> &env = {}, int timeoutSeconds = 60);

std::string BinDir();

}  // namespace vltest

#endif  // VLTEST_H

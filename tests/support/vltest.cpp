// vltest.cpp - shared helpers of the test suite.
#include "vltest.h"

#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "VL_HOST.h"

// Gives tests two ways to look at what is drawn. In the test process, pixels come one at a time
// from VL_HostGetPixel and are compared with a Surface, a Picture or a plain rectangle. For a
// separate program, RunProgram builds an environment, starts the child through Spawn, waits in
// WaitExit and collects its output, while ReadPng turns a PNG file into palette indices. Scratch
// files live in a TempDir, and FontDir builds on one to swap the working directory, which is state
// of the whole process.
extern char **environ;

namespace vltest {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string templ = (fs::temp_directory_path() / "vlkit-test-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in place, so it needs a writable, null-terminated copy of the
    // template. On failure path_ stays empty, which the destructor and FontDir both test for.
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    const char *made = mkdtemp(buf.data());
    path_ = made != nullptr ? made : "";
}

TempDir::~TempDir() {
    std::error_code ec;
    // An empty path means no directory was made, so there is nothing to remove. The error_code
    // overload reports a failed removal through ec instead of throwing a filesystem error out of a
    // destructor.
    if (!path_.empty()) fs::remove_all(path_, ec);
}

FontDir::FontDir(const std::map<std::string, std::string> &files) {
    char buf[4096];
    // The old directory is noted before anything changes, since the destructor has to return to
    // it. If it can't be read, old_ stays empty and the constructor never enters the new
    // directory.
    if (getcwd(buf, sizeof buf) != nullptr) old_ = buf;
    if (dir_.path().empty() || mkdir(dir_.file("FNT").c_str(), 0755) != 0) return;
    for (const auto &f : files) Write(f.first, f.second);
    // ok_ becomes true as the last step, so it also tells the destructor that there is a directory
    // change to undo.
    ok_ = !old_.empty() && chdir(dir_.path().c_str()) == 0;
}

// This body runs before dir_ is destroyed, so the process has left the temporary directory by the
// time TempDir deletes it.
FontDir::~FontDir() {
    if (ok_) (void)chdir(old_.c_str());
}

void FontDir::Write(const std::string &name, const std::string &bytes) const { WriteFile(dir_.file(name), bytes); }

void WriteFile(const std::string &path, const std::string &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that can't be opened gives an empty string, the same result as an empty file.
std::string ReadFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool FileExists(const std::string &path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

int Image::count(int x, int y, int w, int h, int c) const {
    int n = 0;
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            // Pixels outside the image are skipped but still belong to w * h, so all() fails for a
            // rectangle that sticks out. With width 320, count(316, 0, 8, 1, c) is at most 4,
            // never 8.
            if (xx >= 0 && yy >= 0 && xx < width && yy < height && at(xx, yy) == c) ++n;
        }
    }
    return n;
}

namespace {

// The position of a row is the colour index PaletteIndex returns, so the order matters as much as
// the values.
const uint8_t kVga[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// Matches exactly, with no nearest colour: AA 55 00 gives 6, while AA 55 01 gives -1.
int PaletteIndex(const uint8_t *rgb) {
    for (int i = 0; i < 16; ++i) {
        if (kVga[i][0] == rgb[0] && kVga[i][1] == rgb[1] && kVga[i][2] == rgb[2]) return i;
    }
    return -1;
}

}  // namespace

bool ReadPng(const std::string &path, Image *out, std::string *error) {
    png_image image;
    // libpng's simplified API expects a zeroed structure with the version filled in before reading
    // begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        if (error != nullptr) *error = image.message;
        return false;
    }
    // The format is set between the two read calls because it decides both the buffer size from
    // PNG_IMAGE_SIZE and the layout that png_image_finish_read writes.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        if (error != nullptr) *error = image.message;
        png_image_free(&image);
        return false;
    }
    out->width = static_cast<int>(image.width);
    out->height = static_cast<int>(image.height);
    out->index.resize(static_cast<size_t>(out->width) * out->height);
    // A row stride of 0 means tightly packed rows, so pixel i starts at byte i * 3. In a 320-wide
    // image, pixel (2, 1) is i = 322 and its bytes are 966 to 968.
    for (size_t i = 0; i < out->index.size(); ++i) out->index[i] = PaletteIndex(&rgb[i * 3]);
    return true;
}

Image CaptureScreen() {
    Image img;
    img.width = 320;
    img.height = 240;
    img.index.resize(320 * 240);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) img.index[static_cast<size_t>(y) * 320 + x] = VL_HostGetPixel(x, y);
    }
    return img;
}

::testing::AssertionResult ReadScreenshot(const std::string &path, Image *out) {
    std::string error;
    if (!ReadPng(path, out, &error)) return ::testing::AssertionFailure() << "screenshot " << path << ": " << error;
    if (out->width != kScreenWidth || out->height != kScreenHeight) {
        return ::testing::AssertionFailure() << "screenshot " << path << " is " << out->width << "x" << out->height;
    }
    return ::testing::AssertionSuccess();
}

Image LoadScreenshot(const std::string &path) {
    Image img;
    const ::testing::AssertionResult read = ReadScreenshot(path, &img);
    if (!read) {
        ADD_FAILURE() << read.message();
        // The size is set again because a readable PNG of another size has already filled img.
        // With 320 x 240 entries of -1, later at() calls on screen coordinates stay in range and
        // match no palette colour.
        img.width = kScreenWidth;
        img.height = kScreenHeight;
        img.index.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight, -1);
    }
    return img;
}

int Px(int x, int y) { return VL_HostGetPixel(static_cast<INT16>(x), static_cast<INT16>(y)); }

int CountColour(int x, int y, int w, int h, int colour) {
    int n = 0;
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) n += Px(xx, yy) == colour ? 1 : 0;
    }
    return n;
}

// A rectangle of zero width or height counts 0 of 0 pixels and so passes.
bool AllColour(int x, int y, int w, int h, int colour) { return CountColour(x, y, w, h, colour) == w * h; }

// The set is ordered by x first, then y, so a printed list runs down the columns.
std::set<std::pair<int, int>> PixelsOf(int c) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            if (Px(x, y) == c) out.insert({x, y});
        }
    }
    return out;
}

Surface Snapshot() {
    Surface s(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) s[static_cast<size_t>(y) * kScreenWidth + x] = static_cast<uint8_t>(Px(x, y));
    }
    return s;
}

Surface Filled(uint8_t c) { return Surface(static_cast<size_t>(kScreenWidth) * kScreenHeight, c); }

void Set(Surface *s, int x, int y, uint8_t c) {
    // Without the x test a pixel could land on another row: x = 320, y = 0 gives index 320, which
    // is (0, 1).
    if (x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight) (*s)[static_cast<size_t>(y) * kScreenWidth + x] = c;
}

::testing::AssertionResult ScreenIs(const Surface &expect) {
    // The screen is read once up front, and expect must hold kScreenWidth * kScreenHeight entries,
    // as Filled and Snapshot make them, because it is indexed without a size check.
    const Surface got = Snapshot();
    std::ostringstream diff;
    int n = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const size_t i = static_cast<size_t>(y) * kScreenWidth + x;
            if (got[i] != expect[i]) {
                // Lists the first 8 differences to keep the message short, while n goes on
                // counting them all.
                if (n < 8) diff << " (" << x << "," << y << ")=" << int(got[i]) << " want " << int(expect[i]);
                ++n;
            }
        }
    }
    if (n == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << n << " pixels differ:" << diff.str();
}

Picture::Picture(int x, int y, int w, int h, int colour)
    : x_(x), y_(y), w_(w), h_(h), c_(static_cast<size_t>(w) * h, colour) {}

void Picture::Put(int x, int y, int colour) {
    // Callers pass screen coordinates and c_ is stored relative to the region. For a region at
    // (10, 20) that is 8 wide, Put(12, 21, c) writes entry 1 * 8 + 2 = 10. This test also does the
    // clipping for Fill and Frame.
    if (x >= x_ && y >= y_ && x < x_ + w_ && y < y_ + h_) c_[static_cast<size_t>(y - y_) * w_ + (x - x_)] = colour;
}

void Picture::Fill(int x, int y, int w, int h, int colour) {
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) Put(xx, yy, colour);
    }
}

void Picture::Frame(int x, int y, int w, int h, int colour) {
    Fill(x, y, w, 1, colour);
    Fill(x, y + h - 1, w, 1, colour);
    Fill(x, y, 1, h, colour);
    Fill(x + w - 1, y, 1, h, colour);
}

::testing::AssertionResult Picture::OnScreen() const {
    std::ostringstream diff;
    int n = 0;
    for (int y = y_; y < y_ + h_; ++y) {
        for (int x = x_; x < x_ + w_; ++x) {
            const int got = Px(x, y);
            const int want = c_[static_cast<size_t>(y - y_) * w_ + (x - x_)];
            if (got != want) {
                if (n < 8) diff << " (" << x << "," << y << ")=" << got << " want " << want;
                ++n;
            }
        }
    }
    if (n == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << n << " pixels differ:" << diff.str();
}

bool RaisedEdges(const Image &img, int x, int y, int w, int h) {
    const int light = 15, dark = 8;
    for (int i = 0; i < w; ++i) {
        if (img.at(x + i, y) != light) return false;                            // top, all light
        // The light left edge owns the bottom-left corner and the light top edge owns the
        // top-right one, so the dark edges start one pixel in. The bottom-right corner is dark.
        if (img.at(x + i, y + h - 1) != (i == 0 ? light : dark)) return false;  // bottom
    }
    for (int j = 0; j < h; ++j) {
        if (img.at(x, y + j) != light) return false;                            // left, all light
        if (img.at(x + w - 1, y + j) != (j == 0 ? light : dark)) return false;  // right
    }
    return true;
}

std::string BinDir() { return VLKIT_BIN_DIR; }

std::string ReadSession(const std::string &program) {
    return ReadFile(std::string(VLKIT_SOURCE_DIR) + "/tests/sessions/" + program + "-every-screen.vls");
}

std::map<std::string, std::string> EnvironmentWithout(const std::function<bool(const std::string &)> &drop) {
    std::map<std::string, std::string> vars;
    for (char **e = environ; *e != nullptr; ++e) {
        std::string kv = *e;
        // Splits at the first '=', so a value may contain more of them: "A=b=c" becomes A with
        // "b=c". Entries without '=' are dropped, and a repeated name keeps its last value.
        size_t eq = kv.find('=');
        if (eq == std::string::npos) continue;
        std::string k = kv.substr(0, eq);
        if (drop(k)) continue;
        vars[k] = kv.substr(eq + 1);
    }
    return vars;
}

bool ProgramFontsPresent() {
    const std::string fnt = BinDir() + "/FNT/";
    return FileExists(fnt + "ASC16") && FileExists(fnt + "HZK16");
}

// The caller must reap the returned process, normally with WaitExit. args must not be empty, and
// args[0] is used as a path, without a PATH search.
pid_t Spawn(const std::vector<std::string> &args, const std::vector<std::string> &env, const std::string &cwd,
            const std::string &outPath, const std::string &errPath, int closeFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (closeFd >= 0) posix_spawn_file_actions_addclose(&actions, closeFd);
    // posix_spawn_file_actions_addchdir_np is a GNU extension available in glibc 2.29+.
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    // argv and envp need writable char pointers, so the strings are copied. The pointers refer
    // into a and e, which must not change until posix_spawn returns.
    std::vector<std::string> a = args;
    std::vector<char *> argv;
    for (std::string &s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    std::vector<std::string> e = env;
    std::vector<char *> envp;
    for (std::string &s : e) envp.push_back(s.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number instead of -1, so anything but 0 means failure.
    return rc == 0 ? pid : -1;
}

// Polls every 5 ms, since waitpid has no timeout of its own. The -1 result covers a signal, a
// waitpid error and a timeout alike; killed is what singles out the timeout.
int WaitExit(pid_t pid, int timeoutSeconds, bool *killed) {
    if (killed != nullptr) *killed = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    for (;;) {
        const pid_t w = waitpid(pid, &status, WNOHANG);
        if (w == pid) break;
        if (w < 0) return -1;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Blocks until the killed child is reaped, so no zombie is left and its output files
            // can be read afterwards.
            waitpid(pid, &status, 0);
            if (killed != nullptr) *killed = true;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int WaitExit(pid_t pid, int timeoutSeconds) { return WaitExit(pid, timeoutSeconds, nullptr); }

RunResult RunProgram(const std::string &program, const std::string *script, const std::string &screenshot,
                     const std::map<std::string, std::string> &env, int timeoutSeconds) {
    RunResult result;
    TempDir tmp;
    // the test decides the port's environment
    std::map<std::string, std::string> vars =
        EnvironmentWithout([](const std::string &k) { return k.rfind("VL_", 0) == 0; });
    vars["VL_DISPLAY"] = "headless";
    if (script != nullptr) {
        std::string scriptPath = tmp.file("input.vls");
        WriteFile(scriptPath, *script);
        vars["VL_INPUT"] = scriptPath;
    }
    if (!screenshot.empty()) vars["VL_SCREENSHOT"] = screenshot;
    // Applied last, so a caller's entry overrides the settings above. An empty value removes the
    // variable: {"VL_DISPLAY", ""} runs the program without VL_DISPLAY.
    for (const auto &kv : env) {
        if (kv.second.empty()) {
            vars.erase(kv.first);
        } else {
            vars[kv.first] = kv.second;
        }
    }
    std::vector<std::string> envStrings;
    for (const auto &kv : vars) envStrings.push_back(kv.first + "=" + kv.second);
    const std::string outPath = tmp.file("stdout.txt");
    const std::string errPath = tmp.file("stderr.txt");
    const std::string exe = BinDir() + "/" + program;
    const pid_t pid = Spawn({exe}, envStrings, BinDir(), outPath, errPath);
    if (pid < 0) {
        result.err = "cannot start " + exe;
        return result;
    }
    bool killed = false;
    result.status = WaitExit(pid, timeoutSeconds, &killed);
    // Both files are read after the child has ended and before tmp goes out of scope and deletes
    // them.
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    if (killed) result.err += "\n(killed after " + std::to_string(timeoutSeconds) + " s)";
    return result;
}


}  // namespace vltest

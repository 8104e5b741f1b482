// VL_HOSTFONT.cpp - the font directory of a program run outside build/bin.
#include "VL_HOSTFONT.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "VL_FNTFILE.h"

// Weak: a program with the ROM font layer has no hook (and reads no files).
extern "C" VL_FONTFILEPATH VL_FontFilePath __attribute__((weak));

// The installed fonts relative to the installed programs (from the install
// rules' directories), so that a prefix moved elsewhere still finds them.
#ifndef VL_HOST_INSTALLED_FONTS
#define VL_HOST_INSTALLED_FONTS "../share/vlkit/FNT"
#endif

namespace vlhost {

namespace {

bool decided = false;
std::string fontDir;  // with its trailing '/'; empty: the working directory's
std::string path;

bool IsDirectory(const std::string &dir) {
    struct stat st;
    return !dir.empty() && stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder of the running program, or empty when the system does not say.
std::string ProgramDirectory() {
    std::vector<char> buf(4096);
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return std::string();
    const std::string exe(buf.data(), static_cast<size_t>(n));
    const size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

// FileName's directory part ("FNT" of "FNT/ASC16"), or "." when it has none.
std::string DirectoryOf(const char *FileName) {
    const char *slash = std::strrchr(FileName, '/');
    return slash == nullptr ? std::string(".") : std::string(FileName, static_cast<size_t>(slash - FileName));
}

void Decide(const char *FileName) {
    decided = true;
    const std::string working = DirectoryOf(FileName);
    if (IsDirectory(working)) return;
    std::vector<std::string> candidates;
    const char *setting = std::getenv("VL_FONT_DIR");
    if (setting != nullptr && *setting != '\0') candidates.push_back(setting);
    const std::string program = ProgramDirectory();
    if (!program.empty()) {
        candidates.push_back(program + "/FNT");
        const std::string installed = VL_HOST_INSTALLED_FONTS;
        candidates.push_back(installed[0] == '/' ? installed : program + "/" + installed);
    }
    for (const std::string &dir : candidates) {
        if (IsDirectory(dir)) {
            fontDir = dir.back() == '/' ? dir : dir + "/";
            return;
        }
    }
    std::string looked = working + "/ under the working directory";
    for (const std::string &dir : candidates) looked += ", " + dir;
    std::fprintf(stderr,
                 "vlkit: no font files in %s: text is drawn without glyphs. Start the program from the folder "
                 "that holds FNT/, or set VL_FONT_DIR to the folder of ASC12, ASC16, HZK12 and HZK16.\n",
                 looked.c_str());
    std::fflush(stderr);
}

// The font layer's FileName ("FNT/ASC16") itself for the working
// directory, else the same file in the directory chosen.
const char *FontPath(const char *FileName) {
    if (!decided) Decide(FileName);
    if (fontDir.empty()) return FileName;
    const char *slash = std::strrchr(FileName, '/');
    path = fontDir + (slash != nullptr ? slash + 1 : FileName);
    return path.c_str();
}

}  // namespace

void FindFontsOnFirstRead() {
    decided = false;
    fontDir.clear();
    if (&VL_FontFilePath != nullptr) VL_FontFilePath = FontPath;
}

void ForgetFonts() {
    decided = false;
    fontDir.clear();
    if (&VL_FontFilePath != nullptr) VL_FontFilePath = nullptr;
}

}  // namespace vlhost

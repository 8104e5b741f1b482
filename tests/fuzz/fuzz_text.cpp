// fuzz_text.cpp - text output of any bytes at any position, under clip
// rectangles from the input, over font files of any content and length (or
// missing, or a FIFO or a directory in a file's place): no pixel outside
// the clip rectangle ever changes, and nothing blocks or crashes. The target
// works in a temporary directory of its own (the font files are read from
// FNT/ in the working directory), so give it corpus paths that are absolute.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzzinput.h"

namespace {

struct FontFile {
    const char *path;
    size_t fullSize;
};

const FontFile kFiles[] = {
    {"FNT/ASC12", 1140}, {"FNT/ASC16", 4096}, {"FNT/HZK12", 196272}, {"FNT/HZK16", 261696}};

void RemoveAny(const char *path) {
    if (unlink(path) != 0) rmdir(path);
}

// Puts one font file in place as the input says: missing, of some length
// with bytes repeated from an 8-byte seed, a FIFO or a directory.
void MakeFontFile(const FontFile &f, fuzz::Input &in) {
    RemoveAny(f.path);
    const uint8_t mode = in.u8();
    if (mode % 8 == 0) return;  // missing
    if (mode % 8 == 1) {
        mkfifo(f.path, 0644);
        return;
    }
    if (mode % 8 == 2) {
        mkdir(f.path, 0755);
        return;
    }
    // Mostly short; the full length (and a little more) one time in four.
    size_t length = static_cast<size_t>(in.u16()) * 4;
    if (mode >= 192) length = f.fullSize + (mode & 15);
    if (length > f.fullSize + 64) length = f.fullSize + 64;
    std::string seed = in.bytes(8);
    if (seed.empty()) seed = "\xff";
    std::string content(length, '\0');
    for (size_t i = 0; i < length; ++i) content[i] = seed[(i * 7 + i / seed.size()) % seed.size()];
    FILE *fp = std::fopen(f.path, "wb");
    if (fp == nullptr) return;
    std::fwrite(content.data(), 1, content.size(), fp);
    std::fclose(fp);
}

bool started = false;
char workDir[] = "/tmp/vlkit-fuzz-text-XXXXXX";

// Removes the temporary directory when the run ends.
void RemoveWorkDir() {
    if (chdir("/") != 0) return;
    const std::string dir = workDir;
    for (const FontFile &f : kFiles) RemoveAny((dir + "/" + f.path).c_str());
    rmdir((dir + "/FNT").c_str());
    rmdir(dir.c_str());
}

// Runs before the first input: the temporary directory becomes the working
// directory.
void Start() {
    FUZZ_CHECK(mkdtemp(workDir) != nullptr, "no temporary directory");
    FUZZ_CHECK(chdir(workDir) == 0, "cannot enter %s", workDir);
    std::atexit(RemoveWorkDir);
    FUZZ_CHECK(mkdir("FNT", 0755) == 0, "cannot make FNT");
    VL_HostReset();
    FUZZ_CHECK(VL_InitGraph(VL_CC_Black) == TRUE, "no display");
    started = true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (!started) Start();
    fuzz::Input in(data, size);
    for (const FontFile &f : kFiles) MakeFontFile(f, in);
    VL_DeleteRegion();
    fuzz::PaintPattern(in.u8());
    for (int calls = 0; calls < 16 && !in.empty(); ++calls) {
        fuzz::RandomClip(in);
        const fuzz::Clip clip = fuzz::Clip::Now();
        const uint8_t flags = in.u8();
        const INT16 x = in.coord(), y = in.coord();
        const INT16 maxWidth = in.coord(), maxHeight = in.coord();
        const VL_COLOR colour = in.u8();
        const VL_FONTNAME name = (flags & 0x30) == 0x30 ? in.u8() : VL_FONTNAME_DEFAULT;
        const uint8_t sizeSel = (flags >> 1) & 3;
        const VL_FONTSIZE fontSize = sizeSel == 0 ? 12 : sizeSel == 1 ? 16 : sizeSel == 2 ? in.u8() : 16;
        std::string text = in.bytes(in.u8() % 48);
        text.push_back('\0');
        PTEXTSTR str = reinterpret_cast<PTEXTSTR>(&text[0]);
        (void)VL_GetTextWidth(str, name, fontSize);
        (void)VL_GetTextHeight(str, name, fontSize);
        const std::vector<uint8_t> before = fuzz::Screen();
        if (flags & 1) {
            VL_TextOutEx(x, y, maxWidth, maxHeight, colour, str, name, fontSize);
            fuzz::CheckOutsideUnchanged(before, clip, "VL_TextOutEx");
        } else {
            VL_TextOut(x, y, colour, str, name, fontSize);
            fuzz::CheckOutsideUnchanged(before, clip, "VL_TextOut");
        }
    }
    return 0;
}

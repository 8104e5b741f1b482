// vlkit-fontdemo - draws mixed Chinese and Western text in both font sizes
// with the generated font files and saves the screen as a PNG.
//
// Run from the directory that holds FNT/ (build/bin):
//   ./vlkit-fontdemo fonts.png
#include <cstdio>

#include "VL_CRAL.h"
#include "VL_GI.h"
#include "VL_HOST.h"
#include "VL_TEXT.h"

namespace {

PTEXTSTR T(const char *s) { return reinterpret_cast<PTEXTSTR>(const_cast<char *>(s)); }

void Text(int x, int y, VL_COLOR color, const char *s, VL_FONTSIZE size) {
    VL_TextOut(static_cast<VL_XCOORD>(x), static_cast<VL_YCOORD>(y), color, T(s), VL_FONTNAME_DEFAULT, size);
}

// Code page 437 codes of 80h and above, one call each: in a string, two
// such bytes in a row would form one GB2312 character.
void Codes(int x, int y, VL_COLOR color, const unsigned char *codes, int n) {
    for (int i = 0; i < n; ++i) {
        const char one[2] = {static_cast<char>(codes[i]), 0};
        Text(x + 8 * i, y, color, one, VL_FONTSIZE_16);
    }
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: vlkit-fontdemo OUTPUT.png  (run where FNT/ is)\n");
        return 2;
    }
    VL_HostReset();
    VL_InitGraph(VL_CC_LightGray);

    // 欢迎使用Velmora-GUI嵌入式GUI 系统
    Text(29, 5, VL_CC_Black, "\xBB\xB6\xD3\xAD\xCA\xB9\xD3\xC3Velmora-GUI\xC7\xB6\xC8\xEB\xCA\xBDGUI \xCF\xB5\xCD\xB3",
         VL_FONTSIZE_16);
    Text(28, 4, VL_CC_White, "\xBB\xB6\xD3\xAD\xCA\xB9\xD3\xC3Velmora-GUI\xC7\xB6\xC8\xEB\xCA\xBDGUI \xCF\xB5\xCD\xB3",
         VL_FONTSIZE_16);

    // VL直接支持16×16和12×12的汉字显示，同时支
    Text(16, 26, VL_CC_Black,
         "VL\xD6\xB1\xBD\xD3\xD6\xA7\xB3\xD6" "16\xA1\xC1" "16\xBA\xCD" "12\xA1\xC1"
         "12\xB5\xC4\xBA\xBA\xD7\xD6\xCF\xD4\xCA\xBE\xA3\xAC\xCD\xAC\xCA\xB1\xD6\xA7",
         VL_FONTSIZE_12);
    // 持8×16和6×12的西文显示，支持汉字和西文混
    Text(16, 40, VL_CC_Black,
         "\xB3\xD6" "8\xA1\xC1" "16\xBA\xCD" "6\xA1\xC1"
         "12\xB5\xC4\xCE\xF7\xCE\xC4\xCF\xD4\xCA\xBE\xA3\xAC\xD6\xA7\xB3\xD6\xBA\xBA\xD7\xD6\xBA\xCD\xCE\xF7\xCE\xC4\xBB\xEC",
         VL_FONTSIZE_12);
    // 合显示。VL允许使用完整字库或者提取小字库。
    Text(16, 54, VL_CC_Black,
         "\xBA\xCF\xCF\xD4\xCA\xBE\xA1\xA3VL\xD4\xCA\xD0\xED\xCA\xB9\xD3\xC3\xCD\xEA\xD5\xFB\xD7\xD6\xBF\xE2\xBB\xF2"
         "\xD5\xDF\xCC\xE1\xC8\xA1\xD0\xA1\xD7\xD6\xBF\xE2\xA1\xA3",
         VL_FONTSIZE_12);

    // 12×12汉字（HZ） beside 16×16汉字（HZ）, on a white band to show the cells
    VL_FillRectangle(16, 72, 288, 36, VL_CC_White);
    Text(16, 74, VL_CC_Red, "12\xA1\xC1" "12\xBA\xBA\xD7\xD6\xA3\xA8HZ\xA3\xA9", VL_FONTSIZE_12);
    Text(160, 72, VL_CC_Blue, "16\xA1\xC1" "16\xBA\xBA\xD7\xD6\xA3\xA8HZ\xA3\xA9", VL_FONTSIZE_16);
    // 文泉驿 12×12 点阵 (WenQuanYi 12x12 bitmap) beside 宋体 16×16 点阵 (Song 16x16 bitmap)
    Text(16, 92, VL_CC_Green, "\xCE\xC4\xC8\xAA\xE6\xE4 12\xA1\xC1" "12 \xB5\xE3\xD5\xF3", VL_FONTSIZE_12);
    Text(160, 90, VL_CC_Magenta, "\xCB\xCE\xCC\xE5 16\xA1\xC1" "16 \xB5\xE3\xD5\xF3", VL_FONTSIZE_16);

    // Every printable ASCII character in 8x16 and in 6x12.
    char line[49];
    for (int row = 0; row < 3; ++row) {
        int n = 0;
        for (int c = 0x20 + 32 * row; c < 0x20 + 32 * (row + 1) && c <= 0x7E; ++c) line[n++] = static_cast<char>(c);
        line[n] = 0;
        Text(16, 114 + 16 * row, VL_CC_Black, line, VL_FONTSIZE_16);
    }
    for (int row = 0; row < 2; ++row) {
        int n = 0;
        for (int c = 0x20 + 48 * row; c < 0x20 + 48 * (row + 1) && c <= 0x7E; ++c) line[n++] = static_cast<char>(c);
        line[n] = 0;
        Text(16, 164 + 13 * row, VL_CC_Blue, line, VL_FONTSIZE_12);
    }

    // Code page 437 pictures (01h..1Fh, 7Fh), a frame and some codes above 80h.
    Text(16, 191, VL_CC_Red,
         "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A"
         "\x1B\x1C\x1D\x1E\x1F\x7F",
         VL_FONTSIZE_16);
    static const unsigned char kTop[] = {0xC9, 0xCD, 0xCD, 0xBB};
    static const unsigned char kBottom[] = {0xC8, 0xCD, 0xCD, 0xBC};
    static const unsigned char kHigh[] = {0xB0, 0xB1, 0xB2, 0xDB, 0x80, 0x81, 0x82, 0x84, 0x8E, 0x94,
                                          0x99, 0x9A, 0xA4, 0xA5, 0xE0, 0xE1, 0xE3, 0xEA, 0xF1, 0xF8,
                                          0xFB, 0xFD, 0xAB, 0xAC, 0xAE, 0xAF, 0x9C, 0x9D};
    Codes(16, 208, VL_CC_Black, kTop, static_cast<int>(sizeof kTop));
    Codes(16, 224, VL_CC_Black, kBottom, static_cast<int>(sizeof kBottom));
    Codes(56, 216, VL_CC_Black, kHigh, static_cast<int>(sizeof kHigh));

    if (!VL_HostSaveScreenshot(argv[1])) {
        fprintf(stderr, "vlkit-fontdemo: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

/* showcase.cpp - the guided tour: entry, page order, the press-to-continue
 * step, and the four pages that only draw (opening, drawing, text, closing). */
#include "VL.h"

#include "showcase.h"

/* The eight colours the drawing and text pages cycle through. */
static VL_COLOR Colors[8];

/* Texts of the opening page. */
/* 欢迎使用Velmora-GUI嵌入式GUI 系统 */
static TEXTCHAR StartText1[] = "\xBB\xB6\xD3\xAD\xCA\xB9\xD3\xC3Velmora-GUI\xC7\xB6\xC8\xEB\xCA\xBDGUI \xCF\xB5\xCD\xB3";
/* 欢迎使用Velmora-GUI嵌入式GUI 系统 */
static TEXTCHAR StartText2[] = "\xBB\xB6\xD3\xAD\xCA\xB9\xD3\xC3Velmora-GUI\xC7\xB6\xC8\xEB\xCA\xBDGUI \xCF\xB5\xCD\xB3";
/* 直接支持汉字显示 */
static TEXTCHAR StartText3[] = "\xD6\xB1\xBD\xD3\xD6\xA7\xB3\xD6\xBA\xBA\xD7\xD6\xCF\xD4\xCA\xBE";
/* 支持消息驱动程序设计 */
static TEXTCHAR StartText4[] = "\xD6\xA7\xB3\xD6\xCF\xFB\xCF\xA2\xC7\xFD\xB6\xAF\xB3\xCC\xD0\xF2\xC9\xE8\xBC\xC6";
/* 可在极小ROM和RAM的8 位系统上运行 */
static TEXTCHAR StartText5[] = "\xBF\xC9\xD4\xDA\xBC\xAB\xD0\xA1ROM\xBA\xCDRAM\xB5\xC4" "8 \xCE\xBB\xCF\xB5\xCD\xB3\xC9\xCF\xD4\xCB\xD0\xD0";
/* 按回车键或者按下鼠标左键继续 */
static TEXTCHAR StartText6[] = "\xB0\xB4\xBB\xD8\xB3\xB5\xBC\xFC\xBB\xF2\xD5\xDF\xB0\xB4\xCF\xC2\xCA\xF3\xB1\xEA\xD7\xF3\xBC\xFC\xBC\xCC\xD0\xF8";

/* Texts of the drawing page. */
/* Velmora-GUI（简称VLKIT 或者VL）支持嵌入式系 */
static TEXTCHAR GIText1[] = "Velmora-GUI\xA3\xA8\xBC\xF2\xB3\xC6VLKIT \xBB\xF2\xD5\xDFVL\xA3\xA9\xD6\xA7\xB3\xD6\xC7\xB6\xC8\xEB\xCA\xBD\xCF\xB5";
/* 统中常用的点、直线、矩形和填充矩形的绘制。 */
static TEXTCHAR GIText2[] = "\xCD\xB3\xD6\xD0\xB3\xA3\xD3\xC3\xB5\xC4\xB5\xE3\xA1\xA2\xD6\xB1\xCF\xDF\xA1\xA2\xBE\xD8\xD0\xCE\xBA\xCD\xCC\xEE\xB3\xE4\xBE\xD8\xD0\xCE\xB5\xC4\xBB\xE6\xD6\xC6\xA1\xA3";

/* Texts of the text page. */
/* VL直接支持16×16和12×12的汉字显示，同时支 */
static TEXTCHAR TextText1[] = "VL\xD6\xB1\xBD\xD3\xD6\xA7\xB3\xD6" "16\xA1\xC1" "16\xBA\xCD" "12\xA1\xC1" "12\xB5\xC4\xBA\xBA\xD7\xD6\xCF\xD4\xCA\xBE\xA3\xAC\xCD\xAC\xCA\xB1\xD6\xA7";
/* 持8×16和6×12的西文显示，支持汉字和西文混 */
static TEXTCHAR TextText2[] = "\xB3\xD6" "8\xA1\xC1" "16\xBA\xCD" "6\xA1\xC1" "12\xB5\xC4\xCE\xF7\xCE\xC4\xCF\xD4\xCA\xBE\xA3\xAC\xD6\xA7\xB3\xD6\xBA\xBA\xD7\xD6\xBA\xCD\xCE\xF7\xCE\xC4\xBB\xEC";
/* 合显示。VL允许使用完整字库或者提取小字库。 */
static TEXTCHAR TextText3[] = "\xBA\xCF\xCF\xD4\xCA\xBE\xA1\xA3VL\xD4\xCA\xD0\xED\xCA\xB9\xD3\xC3\xCD\xEA\xD5\xFB\xD7\xD6\xBF\xE2\xBB\xF2\xD5\xDF\xCC\xE1\xC8\xA1\xD0\xA1\xD7\xD6\xBF\xE2\xA1\xA3";
/* 12×12汉字（HZ） */
static TEXTCHAR TextText4[] = "12\xA1\xC1" "12\xBA\xBA\xD7\xD6\xA3\xA8HZ\xA3\xA9";
/* 16×16汉字（HZ） */
static TEXTCHAR TextText5[] = "16\xA1\xC1" "16\xBA\xBA\xD7\xD6\xA3\xA8HZ\xA3\xA9";

/* Texts of the closing page. */
/* VL可以比较容易地移植到各种嵌入式系统中，包 */
static TEXTCHAR EndText1[] = "VL\xBF\xC9\xD2\xD4\xB1\xC8\xBD\xCF\xC8\xDD\xD2\xD7\xB5\xD8\xD2\xC6\xD6\xB2\xB5\xBD\xB8\xF7\xD6\xD6\xC7\xB6\xC8\xEB\xCA\xBD\xCF\xB5\xCD\xB3\xD6\xD0\xA3\xAC\xB0\xFC";
/* 括8 位系统，移植时只需修改各抽象层（文件名 */
static TEXTCHAR EndText2[] = "\xC0\xA8" "8 \xCE\xBB\xCF\xB5\xCD\xB3\xA3\xAC\xD2\xC6\xD6\xB2\xCA\xB1\xD6\xBB\xD0\xE8\xD0\xDE\xB8\xC4\xB8\xF7\xB3\xE9\xCF\xF3\xB2\xE3\xA3\xA8\xCE\xC4\xBC\xFE\xC3\xFB";
/* 以“AL”结束的源程序）和VL_TYPES即可。 */
static TEXTCHAR EndText3[] = "\xD2\xD4\xA1\xB0" "AL\xA1\xB1\xBD\xE1\xCA\xF8\xB5\xC4\xD4\xB4\xB3\xCC\xD0\xF2\xA3\xA9\xBA\xCDVL_TYPES\xBC\xB4\xBF\xC9\xA1\xA3";
/* 欢迎使用Velmora-GUI嵌入式GUI 系统 */
static TEXTCHAR EndText4[] = "\xBB\xB6\xD3\xAD\xCA\xB9\xD3\xC3Velmora-GUI\xC7\xB6\xC8\xEB\xCA\xBDGUI \xCF\xB5\xCD\xB3";
/* 按回车键或者按下鼠标左键结束演示 */
static TEXTCHAR EndText5[] = "\xB0\xB4\xBB\xD8\xB3\xB5\xBC\xFC\xBB\xF2\xD5\xDF\xB0\xB4\xCF\xC2\xCA\xF3\xB1\xEA\xD7\xF3\xBC\xFC\xBD\xE1\xCA\xF8\xD1\xDD\xCA\xBE";

/* Waits for a pointer press or Enter; every other message is dropped. */
static void WaitingContinue(void) {
    VL_MSG Msg;

    for (;;) {
        VL_GetMessage(&Msg);
        if (Msg.Message == VL_MSG_PDBUTTONDOWN) return;
        if (Msg.Message == VL_MSG_KEYDOWN && Msg.MsgParams.KDMsgParams.VKCode == VL_VK_ENTER) return;
    }
}

/* Opening page: drawn straight on the cyan background of VL_InitGraph. */
static void StartDemo(void) {
    /* The headline twice: a black shadow one pixel down and right, then white. */
    VL_TextOut(33, 65, VL_CC_Black, StartText1, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
    VL_TextOut(32, 64, VL_CC_White, StartText2, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
    VL_TextOut(96, 112, VL_CC_Blue, StartText3, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
    VL_TextOut(80, 144, VL_CC_Green, StartText4, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
    VL_TextOut(32, 176, VL_CC_Red, StartText5, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
    VL_TextOut(48, 208, VL_CC_Yellow, StartText6, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
    WaitingContinue();
}

/* Drawing page: lines, bars, a zig-zag, a rectangle and a filled rectangle. */
static void GIDemo(void) {
    INT16 i;
    VL_COLOR c;

    VL_ClearGraph(VL_CC_LightGray);
    VL_TextOut(32, 16, VL_CC_Black, GIText1, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
    VL_TextOut(32, 32, VL_CC_Black, GIText2, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
    for (i = 0; i < 8; i++) {
        c = Colors[i];
        VL_DrawHorizontalLine(32, 64 + 4 * i, 256, c);
        VL_DrawVerticalLine(48 + 32 * i, 112, 32, c);
        VL_DrawLine(32 + 32 * i, 160, 48 + 32 * i, 191, c);
        VL_DrawLine(48 + 32 * i, 191, 64 + 32 * i, 160, c);
    }
    VL_DrawRectangle(32, 208, 112, 16, VL_CC_Cyan);
    VL_FillRectangle(176, 208, 112, 16, VL_CC_Magenta);
    WaitingContinue();
}

/* Text page: mixed Chinese and Western text in both sizes and eight colours. */
static void TextDemo(void) {
    INT16 i;

    VL_ClearGraph(VL_CC_LightGray);
    VL_TextOut(32, 16, VL_CC_Black, TextText1, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
    VL_TextOut(32, 32, VL_CC_Black, TextText2, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
    VL_TextOut(32, 48, VL_CC_Black, TextText3, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
    for (i = 0; i < 8; i++) {
        VL_TextOut(32, 80 + 16 * i, Colors[i], TextText4, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
        VL_TextOut(160, 80 + 16 * i, Colors[i], TextText5, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
    }
    WaitingContinue();
}

/* Closing page, after the last control page. */
static void EndDemo(void) {
    VL_ClearGraph(VL_CC_Cyan);
    VL_TextOut(32, 16, VL_CC_Red, EndText1, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
    VL_TextOut(32, 32, VL_CC_Green, EndText2, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
    VL_TextOut(32, 48, VL_CC_Blue, EndText3, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
    VL_TextOut(32, 176, VL_CC_Yellow, EndText4, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
    VL_TextOut(32, 208, VL_CC_White, EndText5, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
    WaitingContinue();
}

int main(void) {
    Colors[0] = VL_CC_Red;
    Colors[1] = VL_CC_Green;
    Colors[2] = VL_CC_Blue;
    Colors[3] = VL_CC_Cyan;
    Colors[4] = VL_CC_Magenta;
    Colors[5] = VL_CC_Yellow;
    Colors[6] = VL_CC_DarkGray;
    Colors[7] = VL_CC_White;

    /* Without a display the tour still runs: every drawing is clipped away. */
    VL_InitGraph(VL_CC_Cyan);
    VL_InitMessageDevice();

    StartDemo();
    GIDemo();
    TextDemo();
    BaseButtonDemo();
    BaseMenuDemo();
    PullDownMenuDemo();
    BaseTextBoxDemo();
    BaseWindowDemo();
    PopUpWindowDemo();
    EndDemo();

    VL_EndGraph();
    return 0;
}

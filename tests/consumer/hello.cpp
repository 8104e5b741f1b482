// hello.cpp - a firmware's own program over VLKIT taken in as a CMake
// subproject or an installed package: a framed panel with a line of Western
// and a line of GB2312 text, drawn once; then the program ends, and its
// screen is the one to compare.
#include "VL.h"

static TEXTCHAR Greeting[] = "Hello from a firmware";
/* "你好" (hello) */
static TEXTCHAR Chinese[] = "\xC4\xE3\xBA\xC3";

// Also called by surface_check.cpp, which looks at the screen it leaves.
extern "C" void HelloDraw(void) {
    VL_InitGraph(VL_CC_Cyan);
    VL_FillRectangle(40, 60, 240, 120, VL_CC_White);
    VL_DrawRectangle(40, 60, 240, 120, VL_CC_Black);
    VL_TextOut(56, 80, VL_CC_Blue, Greeting, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
    VL_TextOut(56, 120, VL_CC_Red, Chinese, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
}

#ifndef HELLO_NO_MAIN
int main(void) {
    HelloDraw();
    VL_EndGraph();
    return 0;
}
#endif

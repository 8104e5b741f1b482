// surface_check.cpp - hello.cpp's drawing over a port whose screen is
// COMMON's in-memory surface (the null port), checked where no screenshot
// can be taken: desktop, panel, frame and both lines of text where they
// belong. Prints what is wrong and ends with 1; 0 when all is right.
#include <stdio.h>

#include "VL.h"
#include "VL_SURFACE.h"

extern "C" void HelloDraw(void);

namespace {

// How many pixels of the colour lie in the box.
int Count(int x, int y, int w, int h, VL_COLOR colour) {
    int n = 0;
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) n += VL_Surface[row][col] == colour;
    return n;
}

struct Expect {
    const char *what;
    int x, y, w, h;
    VL_COLOR colour;
    int atLeast, atMost;
};

}  // namespace

int main(void) {
    HelloDraw();
    // The colour constants are variables: the table is built at run time.
    const Expect kExpect[] = {
        {"desktop above the panel", 0, 0, 320, 60, VL_CC_Cyan, 320 * 60, 320 * 60},
        {"frame's top edge", 40, 60, 240, 1, VL_CC_Black, 240, 240},
        {"frame's left edge", 40, 60, 1, 120, VL_CC_Black, 120, 120},
        {"panel between the lines", 41, 100, 238, 16, VL_CC_White, 238 * 16, 238 * 16},
        {"Western text", 56, 80, 21 * 8, 16, VL_CC_Blue, 100, 21 * 8 * 16 / 2},
        {"GB2312 text", 56, 120, 24, 12, VL_CC_Red, 30, 24 * 12 / 2},
        {"no text past the GB2312 line", 80, 120, 199, 12, VL_CC_Red, 0, 0},
    };
    int faults = 0;
    for (const Expect &e : kExpect) {
        int n = Count(e.x, e.y, e.w, e.h, e.colour);
        if (n < e.atLeast || n > e.atMost) {
            printf("%s: %d pixels of colour %d, expected %d to %d\n", e.what, n, e.colour, e.atLeast, e.atMost);
            ++faults;
        }
    }
    VL_EndGraph();
    if (faults == 0) printf("the screen is right\n");
    return faults ? 1 : 0;
}

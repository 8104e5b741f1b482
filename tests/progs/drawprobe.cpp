/* drawprobe.cpp - a test program that only draws and ends: a red (4) 100x50
 * rectangle at (10, 10) over a blue (1) screen, a wait of 100 ms, then the
 * end of its graphics. It never asks for input, so it runs headless without
 * an input script. */
#include <stdio.h>

#include "VL.h"

int main(void) {
    if (!VL_InitGraph(1)) {
        fprintf(stderr, "drawprobe: no display\n");
        return 1;
    }
    VL_FillRectangle(10, 10, 100, 50, 4);
    VL_WaitMilliseconds(100);
    VL_EndGraph();
    printf("drawn\n");
    return 0;
}

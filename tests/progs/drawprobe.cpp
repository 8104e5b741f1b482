/* drawprobe.cpp - a test program that only draws and ends: a red (4) 100x50
 * rectangle at (10, 10) over a blue (1) screen, a wait of 100 ms, then the
 * end of its graphics. It never asks for input, so it runs headless without
 * an input script. With DRAWPROBE_PEAK set in its environment it also
 * prints "peak N": its peak resident memory in KiB (VmHWM), which counts this
 * program alone, not the process that started it. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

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
    if (getenv("DRAWPROBE_PEAK") != NULL) {
        FILE *status = fopen("/proc/self/status", "r");
        char line[256];
        while (status != NULL && fgets(line, sizeof line, status) != NULL) {
            if (strncmp(line, "VmHWM:", 6) == 0) printf("peak %ld\n", strtol(line + 6, NULL, 10));
        }
        if (status != NULL) fclose(status);
    }
    return 0;
}

/* core_consumer.c - a C program over vlkit::core and the tiny port beside
 * it: draws through the toolkit, reads a key through the message source, and
 * checks the pixels on the tiny display. Prints "vlkit consumer: ok". */
#include <stdio.h>

#include <VL.h>

#include "tinyport.h"

static int failures = 0;

static void expect(int x, int y, int want) {
    const int got = TinyPixel(x, y);
    if (got != want) {
        fprintf(stderr, "pixel (%d,%d) is %d, expected %d\n", x, y, got, want);
        ++failures;
    }
}

int main(void) {
    VL_MSG msg;
    if (VL_InitGraph(VL_CC_White) != TRUE) {
        fprintf(stderr, "VL_InitGraph failed\n");
        return 1;
    }
    VL_DrawRectangle(2, 2, 10, 6, VL_CC_Black);
    VL_FillRectangle(20, 10, 4, 4, VL_CC_Blue);
    VL_DrawLine(40, 0, 63, 31, VL_CC_Black);
    expect(2, 2, 1);
    expect(11, 7, 1);
    expect(5, 5, 0);
    expect(23, 13, 1);
    expect(24, 13, 0);
    expect(63, 31, 1);
    expect(0, 31, 0);
    VL_InitMessageDevice();
    TinyPushKey(0x0D, 0x1C);
    VL_GetMessage(&msg);
    if (msg.Message != VL_MSG_KEYDOWN || msg.MsgParams.KDMsgParams.VKCode != VL_VK_ENTER) {
        fprintf(stderr, "the message source gave message %d\n", (int)msg.Message);
        ++failures;
    }
    VL_EndGraph();
    if (failures != 0) return 1;
    printf("vlkit consumer: ok\n");
    return 0;
}

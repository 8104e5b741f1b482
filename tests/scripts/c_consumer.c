/* c_consumer.c - a small C program that uses VLKIT through its umbrella
 * header: built inside the tree as C99, and outside it against an installed
 * copy of the library. Exits 0 when the drawing reached the screen. */
#include <stdio.h>

#include <VL.h>
#include <VL_HOST.h>

static int failures = 0;

static void expect_pixel(INT16 x, INT16 y, VL_COLOR want) {
    VL_COLOR got = VL_HostGetPixel(x, y);
    if (got != want) {
        fprintf(stderr, "pixel (%d,%d) is %d, expected %d\n", (int)x, (int)y, (int)got, (int)want);
        ++failures;
    }
}

int main(void) {
    VL_RECT region;
    VL_RECT old;

    VL_HostReset();
    if (VL_InitGraph(VL_CC_Blue) != TRUE) {
        fprintf(stderr, "VL_InitGraph failed\n");
        return 1;
    }
    VL_DrawPixel(10, 20, VL_CC_Yellow);
    VL_DrawLine(0, 0, 4, 1, VL_CC_White);

    region.x = 100;
    region.y = 100;
    region.Width = 10;
    region.Height = 10;
    VL_SelectRegion(&region, &old);
    VL_FillRectangle(0, 0, 320, 240, VL_CC_Red);
    VL_DeleteRegion();

    expect_pixel(10, 20, 14);
    expect_pixel(3, 0, 15);
    expect_pixel(4, 1, 15);
    expect_pixel(4, 0, 1);
    expect_pixel(100, 100, 4);
    expect_pixel(109, 109, 4);
    expect_pixel(110, 109, 1);
    if (old.x != 0 || old.y != 0 || old.Width != 320 || old.Height != 240) {
        fprintf(stderr, "the saved region is %d,%d,%d,%d\n", old.x, old.y, old.Width, old.Height);
        ++failures;
    }
    if (VL_GetBackgroundColor() != VL_CC_Blue) {
        fprintf(stderr, "background colour %d\n", (int)VL_GetBackgroundColor());
        ++failures;
    }
    VL_EndGraph();
    if (failures != 0) return 1;
    printf("vlkit consumer: ok\n");
    return 0;
}

// hang.cpp - draws its first screen and then loops for ever without asking
// for input, for a harness's hang timeout (HANG.COM on the DOS board).
#include "VL.h"

int main(void) {
    VL_InitGraph(VL_CC_Blue);
    for (volatile UINT8 Spin = 0;; Spin = (UINT8)(Spin + 1)) {
    }
}

// fault.cpp - FAULT.COM: draws its first screen and then runs an instruction
// no x86 has (UD2 is undefined on a 386 as well), for the session layer's
// fault report.
#include "VL.h"

int main(void) {
    VL_InitGraph(VL_CC_Blue);
    __asm__ volatile("ud2");
    return 0;
}

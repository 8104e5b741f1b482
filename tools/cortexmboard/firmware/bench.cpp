// bench.cpp - the Cortex-M benchmark: a full-screen clear and 100 GB2312
// 16x16 glyphs from the ROM font layer, each in a function of its own. On the
// board main times them with the port's busy clock and leaves the tick counts
// in BenchTicks for `cortexmboard --dump BenchTicks`; on the PC the same
// functions are counted by callgrind (--toggle-collect=BenchClear etc.).
#include "VL.h"

#ifdef VLKIT_BENCH_BOARD
#include "VL_CMCLOCK.h"
#endif

namespace {

// The first 100 characters of GB2312's level-1 hanzi (rows 0xB0 and 0xB1),
// five lines of twenty: 320 pixels, all on screen.
const char *const kHanzi[5] = {
    "\xB0\xA1\xB0\xA2\xB0\xA3\xB0\xA4\xB0\xA5\xB0\xA6\xB0\xA7\xB0\xA8\xB0\xA9\xB0\xAA\xB0\xAB\xB0\xAC\xB0\xAD\xB0\xAE\xB0\xAF\xB0\xB0\xB0\xB1\xB0\xB2\xB0\xB3\xB0\xB4",
    "\xB0\xB5\xB0\xB6\xB0\xB7\xB0\xB8\xB0\xB9\xB0\xBA\xB0\xBB\xB0\xBC\xB0\xBD\xB0\xBE\xB0\xBF\xB0\xC0\xB0\xC1\xB0\xC2\xB0\xC3\xB0\xC4\xB0\xC5\xB0\xC6\xB0\xC7\xB0\xC8",
    "\xB0\xC9\xB0\xCA\xB0\xCB\xB0\xCC\xB0\xCD\xB0\xCE\xB0\xCF\xB0\xD0\xB0\xD1\xB0\xD2\xB0\xD3\xB0\xD4\xB0\xD5\xB0\xD6\xB0\xD7\xB0\xD8\xB0\xD9\xB0\xDA\xB0\xDB\xB0\xDC",
    "\xB0\xDD\xB0\xDE\xB0\xDF\xB0\xE0\xB0\xE1\xB0\xE2\xB0\xE3\xB0\xE4\xB0\xE5\xB0\xE6\xB0\xE7\xB0\xE8\xB0\xE9\xB0\xEA\xB0\xEB\xB0\xEC\xB0\xED\xB0\xEE\xB0\xEF\xB0\xF0",
    "\xB0\xF1\xB0\xF2\xB0\xF3\xB0\xF4\xB0\xF5\xB0\xF6\xB0\xF7\xB0\xF8\xB0\xF9\xB0\xFA\xB0\xFB\xB0\xFC\xB0\xFD\xB0\xFE\xB1\xA1\xB1\xA2\xB1\xA3\xB1\xA4\xB1\xA5\xB1\xA6",
};

}  // namespace

// Clears per call; the colour alternates so every store changes memory.
extern "C" __attribute__((noinline)) void BenchClear(int Times) {
    for (int i = 0; i < Times; ++i) VL_ClearGraph((i & 1) ? VL_CC_Blue : VL_CC_White);
}

extern "C" __attribute__((noinline)) void BenchGlyphs(void) {
    for (int row = 0; row < 5; ++row) {
        VL_TextOut(0, static_cast<VL_YCOORD>(40 + 20 * row), VL_CC_Black,
                   reinterpret_cast<PTEXTSTR>(const_cast<char *>(kHanzi[row])), VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
    }
}

#ifdef VLKIT_BENCH_BOARD
// Tick counts: calibration loop, 16 clears, 100 glyphs.
extern "C" volatile UINT32 BenchTicks[3];
volatile UINT32 BenchTicks[3];

// 2 x 50000 + 1 instructions of known count, to check the clock's scale.
extern "C" __attribute__((noinline)) void BenchCalibrate(void) {
    __asm volatile(
        "ldr r0, =50000\n"
        "1: subs r0, r0, #1\n"
        "bne 1b\n" ::: "r0", "cc");
}

int main(void) {
    VL_InitGraph(VL_CC_White);
    UINT32 t = VL_CmClockRead();
    BenchCalibrate();
    BenchTicks[0] = VL_CmClockRead() - t;
    t = VL_CmClockRead();
    BenchClear(16);
    BenchTicks[1] = VL_CmClockRead() - t;
    t = VL_CmClockRead();
    BenchGlyphs();
    BenchTicks[2] = VL_CmClockRead() - t;
    VL_EndGraph();
    return 0;
}
#else
int main(void) {
    VL_InitGraph(VL_CC_White);
    BenchClear(16);
    BenchGlyphs();
    VL_EndGraph();
    return 0;
}
#endif

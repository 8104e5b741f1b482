// fuzz_draw.cpp - every drawing call with 16-bit arguments from the input,
// under clip rectangles from the input: no pixel outside the clip rectangle
// ever changes, and no call reads or writes outside the screen (the
// sanitizers watch that).
#include <cstddef>
#include <cstdint>

#include "fuzzinput.h"

namespace {

bool started = false;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (!started) {
        VL_HostReset();
        started = VL_InitGraph(VL_CC_Black) == TRUE;
        FUZZ_CHECK(started, "no display");
    }
    fuzz::Input in(data, size);
    VL_DeleteRegion();
    fuzz::PaintPattern(in.u8());
    for (int calls = 0; calls < 32 && !in.empty(); ++calls) {
        fuzz::RandomClip(in);
        const fuzz::Clip clip = fuzz::Clip::Now();
        const std::vector<uint8_t> before = fuzz::Screen();
        const uint8_t op = in.u8() % 7;
        const VL_COLOR colour = in.u8();
        const INT16 a = in.coord(), b = in.coord(), c = in.coord(), d = in.coord();
        const char *name = "";
        switch (op) {
            case 0: VL_DrawPixel(a, b, colour); name = "VL_DrawPixel"; break;
            case 1: VL_DrawHorizontalLine(a, b, c, colour); name = "VL_DrawHorizontalLine"; break;
            case 2: VL_DrawVerticalLine(a, b, c, colour); name = "VL_DrawVerticalLine"; break;
            case 3: VL_DrawLine(a, b, c, d, colour); name = "VL_DrawLine"; break;
            case 4: VL_DrawRectangle(a, b, c, d, colour); name = "VL_DrawRectangle"; break;
            case 5: VL_FillRectangle(a, b, c, d, colour); name = "VL_FillRectangle"; break;
            default:
                VL_Lock();
                VL_PutHorizontalLine(a, b, c, colour);
                VL_Unlock();
                name = "VL_PutHorizontalLine";
                break;
        }
        fuzz::CheckOutsideUnchanged(before, clip, name);
    }
    return 0;
}

// VL_GIAL.cpp - display device layer of the Cortex-M port: drawing straight
// into the 4-bpp frame buffer (layout in VL_CMFB.h).
#include "VL_GIAL.h"

#include "VL_CLIPRUN.h"
#include "VL_CLIPSCREEN.h"
#include "VL_CMFB.h"
#include "VL_GIALCOM.h"
#include "VL_MTAL.h"

extern "C" {

uint32_t VL_CmFrameBuffer[VL_CM_FRAME_BYTES / 4];

}  // extern "C"

// An odd first pixel and an even last pixel share their byte with a
// neighbour and are merged; the whole bytes between them are stored a byte
// at a time up to a word boundary, then a word at a time.
void VL_CmFillRun(uint8_t *row, int32_t first, int32_t last, uint32_t pattern) {
    if (first & 1) {
        uint8_t *b = row + (first >> 1);
        *b = static_cast<uint8_t>((*b & 0x0Fu) | (pattern & 0xF0u));
        ++first;
    }
    if (first > last) return;
    if (!(last & 1)) {
        uint8_t *b = row + (last >> 1);
        *b = static_cast<uint8_t>((*b & 0xF0u) | (pattern & 0x0Fu));
        --last;
    }
    uint8_t *p = row + (first >> 1);
    uint8_t *const end = row + ((last + 1) >> 1);
    while (p < end && (reinterpret_cast<uintptr_t>(p) & 3u) != 0) *p++ = static_cast<uint8_t>(pattern);
    uint32_t *w = reinterpret_cast<uint32_t *>(p);
    uint32_t *const wend = reinterpret_cast<uint32_t *>(end - ((end - p) & 3));
    while (w < wend) *w++ = pattern;
    p = reinterpret_cast<uint8_t *>(w);
    while (p < end) *p++ = static_cast<uint8_t>(pattern);
}

extern "C" {

// The board's display is always there: the frame buffer is cleared to
// colour 0 (as a mode set clears video memory) and the call succeeds.
BOOL VL_InitGraphEnv(void) {
    VL_Lock();
    VL_GialScreenReady(VL_CM_SCREEN_WIDTH, VL_CM_SCREEN_HEIGHT);
    VL_FillBackground(0);
    VL_Unlock();
    return TRUE;
}

// The LCD keeps showing the last picture; nothing to give back.
void VL_EndGraphEnv(void) {
    VL_Lock();
    VL_Unlock();
}

// Inclusive, signed clip test in the documented order; the screen bounds are
// tested too, so clip globals set by hand never reach outside the buffer.
void VL_PutPixel(VL_XCOORD x, VL_YCOORD y, VL_COLOR Color) {
    if (!VL_PIXEL_VISIBLE(x, y, VL_CM_SCREEN_WIDTH, VL_CM_SCREEN_HEIGHT)) return;
    uint8_t *b = VL_CmRow(y) + (x >> 1);
    const uint8_t c = static_cast<uint8_t>(Color & 0x0Fu);
    *b = (x & 1) ? static_cast<uint8_t>((*b & 0x0Fu) | (c << 4)) : static_cast<uint8_t>((*b & 0xF0u) | c);
}

// Same pixels as one VL_PutPixel per x from x to x + Len - 1, clipped once.
void VL_PutHorizontalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color) {
    INT16 first;
    INT16 last;
    if (!VL_ClipRun(x, y, Len, VL_CM_SCREEN_WIDTH, VL_CM_SCREEN_HEIGHT, &first, &last)) return;
    VL_CmFillRun(VL_CmRow(y), first, last, VL_CmPattern(Color));
}

// Exactly 0..VL_XCoordMax x 0..VL_YCoordMax, no clip test. The usual case,
// the whole screen, is one run of word stores eight at a time (64 pixels
// per loop turn).
void VL_FillBackground(VL_COLOR Color) {
    const int32_t rows = VL_FILL_COUNT(VL_YCoordMax, VL_CM_SCREEN_HEIGHT);
    const int32_t cols = VL_FILL_COUNT(VL_XCoordMax, VL_CM_SCREEN_WIDTH);
    if (rows <= 0 || cols <= 0) return;
    const uint32_t pattern = VL_CmPattern(Color);
    if (cols == VL_CM_SCREEN_WIDTH) {
        uint32_t *w = VL_CmFrameBuffer;
        uint32_t *const end = w + static_cast<uint32_t>(rows) * (VL_CM_ROW_BYTES / 4);
        // Every row count gives a multiple of 40 words, so of 8.
        while (w < end) {
            w[0] = pattern;
            w[1] = pattern;
            w[2] = pattern;
            w[3] = pattern;
            w[4] = pattern;
            w[5] = pattern;
            w[6] = pattern;
            w[7] = pattern;
            w += 8;
        }
        return;
    }
    for (int32_t r = 0; r < rows; ++r) VL_CmFillRun(VL_CmRow(r), 0, cols - 1, pattern);
}

}  // extern "C"

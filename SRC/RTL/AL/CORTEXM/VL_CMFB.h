// VL_CMFB.h - the Cortex-M port's frame buffer: 320x240 pixels at four bits
// each, two pixels a byte with the left pixel in the low nibble, 160 bytes a
// row, rows top to bottom: the layout an LCD controller scans in its 4-bpp
// colour look-up table mode (pixel value = index into a 16-entry palette
// holding the VGA default colours). 38,400 bytes of RAM, word aligned.
// Internal to the port; the board harness finds it by its symbol name.
#ifndef VL_CMFB_H
#define VL_CMFB_H

#include <stdint.h>

#define VL_CM_SCREEN_WIDTH 320
#define VL_CM_SCREEN_HEIGHT 240
#define VL_CM_ROW_BYTES (VL_CM_SCREEN_WIDTH / 2)
#define VL_CM_FRAME_BYTES (VL_CM_ROW_BYTES * VL_CM_SCREEN_HEIGHT)

extern "C" uint32_t VL_CmFrameBuffer[VL_CM_FRAME_BYTES / 4];

// First byte of row y (0 <= y < 240).
inline uint8_t *VL_CmRow(int32_t y) {
    return reinterpret_cast<uint8_t *>(VL_CmFrameBuffer) + static_cast<uint32_t>(y) * VL_CM_ROW_BYTES;
}

// Eight copies of the colour's low four bits, so any store width writes
// the right value into every pixel it covers.
inline uint32_t VL_CmPattern(uint8_t Color) { return (Color & 0x0Fu) * 0x11111111u; }

// Sets pixels first..last (0 <= first <= last < 320, unchecked) of a row to
// the pattern's colour.
void VL_CmFillRun(uint8_t *row, int32_t first, int32_t last, uint32_t pattern);

#endif  // VL_CMFB_H

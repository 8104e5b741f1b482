// VL_CMFAST.cpp - the Cortex-M port's own versions of the display layer's
// optional fast paths: the clip rectangle is applied once per call instead of
// once per pixel, and glyphs are written two pixels (one frame-buffer byte)
// at a time. Same pixels as the portable definitions; cases they do not
// cover (a glyph that crosses the clip edge, wider than 32 pixels or with a
// short bitmap) are handed to those. About 500 bytes of flash.
#include "VL_CMFB.h"
#include "VL_GIAL.h"

namespace {

// The clip rectangle intersected with the screen (the globals may be set by
// hand beyond it).
struct Clip {
    int32_t x1, y1, x2, y2;
};

inline Clip CurrentClip() {
    Clip c = {VL_ClipRegionX1, VL_ClipRegionY1, VL_ClipRegionX2, VL_ClipRegionY2};
    if (c.x1 < 0) c.x1 = 0;
    if (c.y1 < 0) c.y1 = 0;
    if (c.x2 > VL_CM_SCREEN_WIDTH - 1) c.x2 = VL_CM_SCREEN_WIDTH - 1;
    if (c.y2 > VL_CM_SCREEN_HEIGHT - 1) c.y2 = VL_CM_SCREEN_HEIGHT - 1;
    return c;
}

// For two glyph bits (left pixel in bit 1): what of the byte to keep and
// which nibbles of the colour to add. The left pixel is the low nibble.
const uint8_t kKeep[4] = {0xFF, 0x0F, 0xF0, 0x00};
const uint8_t kTake[4] = {0x00, 0xF0, 0x0F, 0xFF};

}  // namespace

extern "C" {

void VL_PutVerticalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color) {
    if (Len <= 0) return;
    const Clip c = CurrentClip();
    if (x < c.x1 || x > c.x2) return;
    int32_t first = y;
    int32_t last = static_cast<int32_t>(y) + Len - 1;
    if (first < c.y1) first = c.y1;
    if (last > c.y2) last = c.y2;
    if (first > last) return;
    uint8_t *p = VL_CmRow(first) + (x >> 1);
    const uint8_t keep = (x & 1) ? 0x0Fu : 0xF0u;
    const uint8_t take = static_cast<uint8_t>(VL_CmPattern(Color) & ~keep);
    for (int32_t n = last - first; n >= 0; --n, p += VL_CM_ROW_BYTES) *p = static_cast<uint8_t>((*p & keep) | take);
}

void VL_PutFilledRectangle(VL_XCOORD x, VL_YCOORD y, INT16 Width, INT16 Height, VL_COLOR Color) {
    if (Width <= 0 || Height <= 0) return;
    const Clip c = CurrentClip();
    int32_t left = x;
    int32_t right = static_cast<int32_t>(x) + Width - 1;
    int32_t top = y;
    int32_t bottom = static_cast<int32_t>(y) + Height - 1;
    if (left < c.x1) left = c.x1;
    if (right > c.x2) right = c.x2;
    if (top < c.y1) top = c.y1;
    if (bottom > c.y2) bottom = c.y2;
    if (left > right || top > bottom) return;
    const uint32_t pattern = VL_CmPattern(Color);
    for (int32_t r = top; r <= bottom; ++r) VL_CmFillRun(VL_CmRow(r), left, right, pattern);
}

void VL_PutGlyph(VL_XCOORD x, VL_YCOORD y, const VL_FONTBUFBYTE *Bits, VL_FONTBUFSIZE Size, INT16 Width,
                 INT16 Height, VL_COLOR Color) {
    if (Width <= 0 || Height <= 0) return;
    const Clip c = CurrentClip();
    const int32_t rowBytes = (Width + 7) >> 3;
    if (Width > 32 || x < c.x1 || y < c.y1 || static_cast<int32_t>(x) + Width - 1 > c.x2 ||
        static_cast<int32_t>(y) + Height - 1 > c.y2 || rowBytes * Height > Size) {
        VL_PutGlyphByPixels(x, y, Bits, Size, Width, Height, Color);
        return;
    }
    const uint8_t colour = static_cast<uint8_t>(VL_CmPattern(Color));
    // Bits past Width in a row's last byte are not part of the glyph (a
    // shift by 32 would be undefined, hence the full-width case).
    const uint32_t widthMask = Width == 32 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> Width);
    uint8_t *row = VL_CmRow(y) + (x >> 1);
    for (INT16 r = 0; r < Height; ++r, row += VL_CM_ROW_BYTES) {
        // The row's bits left-aligned in a word, the leftmost pixel on top.
        uint32_t bits = static_cast<uint32_t>(*Bits++) << 24;
        for (int32_t i = 1; i < rowBytes; ++i) bits |= static_cast<uint32_t>(*Bits++) << (24 - 8 * i);
        bits &= widthMask;
        uint8_t *p = row;
        if (x & 1) {
            // A glyph at an odd x starts in the high nibble of its byte.
            if (bits & 0x80000000u) *p = static_cast<uint8_t>((*p & 0x0Fu) | (colour & 0xF0u));
            bits <<= 1;
            ++p;
        }
        for (; bits != 0; bits <<= 2, ++p) {
            const uint32_t two = bits >> 30;
            if (two != 0) *p = static_cast<uint8_t>((*p & kKeep[two]) | (colour & kTake[two]));
        }
    }
}

}  // extern "C"

// VL_GIALFAST.cpp - the Cortex-M port's own versions of the display layer's
// optional fast paths: the clip rectangle is applied once per call instead of
// once per pixel, and glyphs are written eight pixels (one frame-buffer
// word) at a time. Same pixels as the portable definitions; the cases the
// fast code does not cover (a glyph that crosses the clip edge, is wider than
// 24 pixels, has a short bitmap or ends at the frame buffer's last bytes) are
// handed to those. The flash it takes is in the port's size table
// (tools/cortexmboard/sizes.sh).
#include "VL_CLIPRUN.h"
#include "VL_CLIPSCREEN.h"
#include "VL_CMFB.h"
#include "VL_GIAL.h"

namespace {

// The clip rectangle intersected with the screen (the globals may be set by
// hand beyond it).
struct Clip {
    int32_t x1, y1, x2, y2;
};

inline Clip CurrentClip() {
    return Clip{VL_ClipLow(VL_ClipRegionX1), VL_ClipLow(VL_ClipRegionY1),
                VL_ClipHigh(VL_ClipRegionX2, VL_CM_SCREEN_WIDTH - 1),
                VL_ClipHigh(VL_ClipRegionY2, VL_CM_SCREEN_HEIGHT - 1)};
}

// Eight glyph bits (bit 7 the leftmost pixel) spread to the eight nibbles of
// a little-endian word of the frame buffer (the leftmost pixel in the lowest
// nibble): 0xF where a bit is set. 1 KB of flash.
struct NibbleMasks {
    uint32_t of[256] = {};
    constexpr NibbleMasks() {
        for (uint32_t bits = 0; bits < 256; ++bits) {
            for (uint32_t i = 0; i < 8; ++i) {
                if (bits & (0x80u >> i)) of[bits] |= 0xFu << (4 * i);
            }
        }
    }
};
constexpr NibbleMasks kNibbleMasks;

// Read-modify-write of a possibly unaligned frame-buffer word (the
// Cortex-M3 handles unaligned word accesses to RAM in hardware).
inline void MergeWord(uint8_t *p, uint32_t mask, uint32_t pattern) {
    uint32_t w;
    __builtin_memcpy(&w, p, 4);
    w = (w & ~mask) | (pattern & mask);
    __builtin_memcpy(p, &w, 4);
}

}  // namespace

extern "C" {

void VL_PutVerticalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color) {
    INT16 first;
    INT16 last;
    if (!VL_ClipColumn(x, y, Len, VL_CM_SCREEN_WIDTH, VL_CM_SCREEN_HEIGHT, &first, &last)) return;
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

// Eight pixels per step: a row's bits, shifted one place for an odd x (the
// glyph then starts in a byte's high nibble), select a nibble mask per byte
// and one word store merges the colour. The last word of a row may reach a
// little past the glyph (its mask leaves those pixels alone) but never past
// the frame buffer: a glyph whose words would is drawn the plain way.
void VL_PutGlyph(VL_XCOORD x, VL_YCOORD y, const VL_FONTBUFBYTE *Bits, VL_FONTBUFSIZE Size, INT16 Width,
                 INT16 Height, VL_COLOR Color) {
    if (Width <= 0 || Height <= 0) return;
    const Clip c = CurrentClip();
    const int32_t rowBytes = (Width + 7) >> 3;
    const int32_t odd = x & 1;
    const int32_t words = (Width + odd + 7) >> 3;
    const uint8_t *const frameEnd = reinterpret_cast<const uint8_t *>(VL_CmFrameBuffer) + VL_CM_FRAME_BYTES;
    if (Width > 24 || x < c.x1 || y < c.y1 || static_cast<int32_t>(x) + Width - 1 > c.x2 ||
        static_cast<int32_t>(y) + Height - 1 > c.y2 || rowBytes * Height > Size ||
        VL_CmRow(static_cast<int32_t>(y) + Height - 1) + (x >> 1) + 4 * words > frameEnd) {
        VL_PutGlyphByPixels(x, y, Bits, Size, Width, Height, Color);
        return;
    }
    const uint32_t pattern = VL_CmPattern(Color);
    // Bits past Width in a row's last byte are not part of the glyph.
    const uint32_t widthMask = ~(0xFFFFFFFFu >> Width);
    uint8_t *row = VL_CmRow(y) + (x >> 1);
    for (INT16 r = 0; r < Height; ++r, row += VL_CM_ROW_BYTES) {
        // The row's bits left-aligned in a word, the leftmost pixel on top.
        uint32_t bits = static_cast<uint32_t>(*Bits++) << 24;
        for (int32_t i = 1; i < rowBytes; ++i) bits |= static_cast<uint32_t>(*Bits++) << (24 - 8 * i);
        bits = (bits & widthMask) >> odd;
        for (uint8_t *p = row; bits != 0; bits <<= 8, p += 4) {
            const uint32_t mask = kNibbleMasks.of[bits >> 24];
            if (mask != 0) MergeWord(p, mask, pattern);
        }
    }
}

}  // extern "C"

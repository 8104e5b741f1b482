// VL_GLYPHRUN.h - a glyph's ink as rectangles, for a display that is written
// through windows (a column range, a row range, then the window's pixels in
// order). Text is transparent, so only ink may be written: each rectangle
// covers ink pixels only, and every ink pixel exactly once. Internal to the
// porting layer; the host tests check it against a per-pixel model.
//
// Rows are held as 16-bit masks with column 0 in the top bit (the glyph
// bytes' order). A run's ends come from a 16-entry table of leading zeros,
// not from stepping bit by bit, and the run itself from two's-complement
// arithmetic; no shift by a variable count, which costs a loop on 8-bit CPUs.
#ifndef VL_GLYPHRUN_H
#define VL_GLYPHRUN_H

#include "VL_ROM.h"
#include "VL_TYPES.h"

// Inline even at -Os: called twice per rectangle, a call and return would
// cost more than the lookup itself.
#if defined(__GNUC__)
#define VL_GLYPH_INLINE static inline __attribute__((always_inline))
#else
#define VL_GLYPH_INLINE static inline
#endif

// Leading zero bits of a 4-bit value (4 for 0).
static const UINT8 VL_GlyphLeadZeros[16] VL_ROM_ATTR = {4, 3, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};

// The column (0..15) of the highest set bit of a non-zero row mask; 16 for 0.
VL_GLYPH_INLINE UINT8 VL_GlyphFirstColumn(UINT16 Row) {
    UINT8 Part = (UINT8)(Row >> 8);
    UINT8 Column = 0;
    if (Part == 0) {
        Part = (UINT8)Row;
        Column = 8;
    }
    // The nibble is taken as a byte, never widened to int: an 8-bit CPU
    // then swaps the halves instead of shifting a 16-bit value four times.
    UINT8 Nibble = (UINT8)(Part >> 4);
    if (Nibble == 0) {
        Column = (UINT8)(Column + 4);
        Nibble = (UINT8)(Part & 0x0F);
    }
    return (UINT8)(Column + VL_ROM_BYTE(&VL_GlyphLeadZeros[Nibble]));
}

// Splits the ink of rows First..Count-1 of Rows (clip already applied: the
// masks hold only the pixels that may be drawn) into rectangles and calls
// Emit(Left, Right, Top, Bottom) for each, in columns and rows of the glyph,
// all inclusive. Each run of set bits in a row is one rectangle, stretched
// down over the next rows for as long as they hold all of the run and at
// most one of its two neighbour pixels: a vertical stroke becomes one
// window, through a junction with a stroke that leaves it to one side too
// (the stem of 'b', 'h' or 'k'), and what it takes of a row leaves that
// row's run one run still, so there are never more rectangles than runs.
// Rows are cleared as they are used.
template <class EmitRect>
static inline void VL_GlyphRects(UINT16 *Rows, UINT8 First, UINT8 Count, EmitRect &Emit) {
    if (Count <= First) return;
    UINT16 *Row = Rows + First;
    UINT8 Top = First;
    // A blank row (most of a small glyph's cell) costs a load, a test and
    // the count: the row number is kept, never worked out from the pointer.
    for (UINT8 Left = (UINT8)(Count - First); Left != 0; --Left, ++Top) {
        UINT16 Bits = *Row++;
        if (Bits == 0) continue;
        do {
            // The lowest set bit, then every bit of its run: adding the
            // lowest bit carries through the run and clears it.
            const UINT16 Low = (UINT16)(Bits & (UINT16)(0u - Bits));
            const UINT16 Run = (UINT16)(Bits & (UINT16)~(UINT16)(Bits + Low));
            Bits = (UINT16)(Bits ^ Run);
            // The neighbour pixels left and right of the run.
            const UINT16 Before = (UINT16)((UINT16)(Run << 1) & (UINT16)~Run);
            const UINT16 After = (UINT16)(Low >> 1);
            UINT16 *Below = Row;
            UINT8 Bottom = Top;
            for (UINT8 More = (UINT8)(Left - 1); More != 0; --More) {
                const UINT16 Next = *Below;
                if ((UINT16)(Next & Run) != Run || ((Next & Before) != 0 && (Next & After) != 0)) break;
                *Below++ = (UINT16)(Next ^ Run);
                ++Bottom;
            }
            Emit(VL_GlyphFirstColumn(Run), VL_GlyphFirstColumn(Low), Top, Bottom);
        } while (Bits != 0);
    }
}

#endif  // VL_GLYPHRUN_H

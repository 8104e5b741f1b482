// nofonts.cpp - empty glyph tables for a firmware that writes no text.
#include "VL_FNTROM.h"

#define VL_EMPTY_FONT(Font)                                      \
    const UINT8 VL_Rom##Font##Count[2] VL_ROM_ATTR = {0, 0};     \
    const UINT8 VL_Rom##Font##Codes[1] VL_ROM_ATTR = {0};        \
    const VL_FONTBUFBYTE VL_Rom##Font##Glyphs[1] VL_ROM_ATTR = {0};

VL_EMPTY_FONT(ASC12)
VL_EMPTY_FONT(ASC16)
VL_EMPTY_FONT(HZK12)
VL_EMPTY_FONT(HZK16)

// VL_HOSTFONT.h - where the PC port's programs find their font files
// (internal). The file font layer reads FNT/ under the working directory; a
// program started elsewhere would draw every screen without text and say
// nothing, so a program run on its own looks where the build and the
// install put the files.
#ifndef VL_HOSTFONT_H
#define VL_HOSTFONT_H

#include <string>

namespace vlhost {

// A program run on its own: the file font layer's first read decides, once,
// where the files are read from: FNT/ under the working directory when
// there is one, else the first that exists of $VL_FONT_DIR, FNT/ beside the
// program and the installed share/vlkit/FNT beside the program's bin/.
// When none exists that read says on stderr, once, where it looked, and
// every glyph reads as missing (the font layer's 0). A program with the ROM
// font layer never asks.
void FindFontsOnFirstRead();
// Back to the working directory's FNT/ alone (a caller took control).
void ForgetFonts();

}  // namespace vlhost

#endif  // VL_HOSTFONT_H

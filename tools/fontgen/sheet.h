// sheet.h - `vlkit-fontgen sheet`: contact sheets of the four glyph files,
// every glyph in its cell on a labelled grid, as PNG pictures.
#ifndef VLKIT_FONTGEN_SHEET_H
#define VLKIT_FONTGEN_SHEET_H

namespace vlfontgen {

// Entry point of `vlkit-fontgen sheet ARGS...` (argv[0] is "sheet").
int SheetMain(int argc, char **argv);

}  // namespace vlfontgen

#endif

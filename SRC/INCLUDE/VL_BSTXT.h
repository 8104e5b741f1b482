/** @file VL_BSTXT.h
 * BSTXT, the Base Text box: one-line entry of printable ASCII into a buffer
 * of the program's (at least MaxLength + 1 bytes). */
#ifndef VL_BSTXT_H
#define VL_BSTXT_H

#include "VL_TYPES.h"
#include "VL_ICTL.h"

/** @defgroup vl_textbox Text box (BSTXT, Base Text box)
 * One-line entry of printable ASCII.
 * @{ */

#define VL_TEXTBOXSTYLE_NOBORDER 1  /**< Style bit: no border is drawn. */

VL_BEGIN_DECLS

/** A one-line text box. The program owns the storage and the text buffer. "program" marks what it
 * may set; "toolkit" the box's own. */
typedef struct _VL_BASETEXTBOX {
    VL_IControl ControlIntf;  /**< toolkit: VPTR to the shared table */
    void *Container;  /**< program: never used by the box; NULL after creation */
    UINT8 Activated;  /**< toolkit: 0, or 1 while it has the focus */
    INT16 x;  /**< Left column, screen pixels. */
    INT16 y;  /**< Top row, screen pixels. */
    INT16 Width;  /**< Width in pixels, both edges included. */
    INT16 Height;  /**< Height in pixels, both edges included. */
    VL_FONTNAME FontName;  /**< Font of the text. */
    VL_FONTSIZE FontSize;  /**< VL_FONTSIZE_12 or VL_FONTSIZE_16. */
    UINT8 Style;  /**< 0 or VL_TEXTBOXSTYLE_NOBORDER. */
    PTEXTSTR Text;  /**< program's buffer of MaxLength + 1 bytes, edited by the box */
    UINT16 MaxLength;  /**< most characters the text may hold */
} VL_BASETEXTBOX;

/** Fills the box and clears Text[0] .. Text[MaxLength] (the box starts empty; what the buffer held
 * is lost). Editing keeps the text NUL-terminated, printable ASCII and at most MaxLength long,
 * and never writes past Text[MaxLength]. Draws nothing. Takes the lock only to fill the shared
 * table. */
void VL_CreateBaseTextBox(VL_BASETEXTBOX *pBaseTextBox, INT16 x, INT16 y, INT16 Width, INT16 Height,
                          VL_FONTNAME FontName, VL_FONTSIZE FontSize, UINT8 Style,
                          PTEXTSTR Text, UINT16 MaxLength);

/** @} */

VL_END_DECLS

#endif /* VL_BSTXT_H */

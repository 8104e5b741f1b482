/** @file VL_BSBTN.h
 * BSBTN, the Base Button: a 3D or flat push button. */
#ifndef VL_BSBTN_H
#define VL_BSBTN_H

#include "VL_TYPES.h"
#include "VL_ICTL.h"

/** @defgroup vl_button Button (BSBTN, Base Button)
 * A push button, 3D and focusable or flat and pointer-only.
 * @{ */

#define VL_BUTTONSTYLE_FLAT 1  /**< Style bit: flat, never focused, pointer only (0: 3D). */

VL_BEGIN_DECLS

/** A push button. The program owns the storage. "program" marks the fields it sets (after
 * VL_CreateBaseButton, directly); "toolkit" the button's own, read-only to the program; the rest
 * are copied at creation and may be changed before a refresh. */
typedef struct _VL_BASEBUTTON {
    VL_IControl ControlIntf;  /**< toolkit: VPTR to the shared table */
    void *Container;  /**< program: first argument of OnClick; NULL after creation */
    UINT8 Activated;  /**< toolkit: 0 or 1 (focus) for 3D, VL_ACT_NOFOCUS for flat */
    BOOL Pressed;  /**< toolkit: TRUE from a press inside until the next release */
    INT16 x;  /**< Left column, screen pixels. */
    INT16 y;  /**< Top row, screen pixels. */
    INT16 Width;  /**< Width in pixels, both edges included. */
    INT16 Height;  /**< Height in pixels, both edges included. */
    VL_FONTNAME FontName;  /**< Font of the text. */
    VL_FONTSIZE FontSize;  /**< VL_FONTSIZE_12 or VL_FONTSIZE_16. */
    UINT8 Style;  /**< 0 or VL_BUTTONSTYLE_FLAT. */
    PTEXTSTR Text;  /**< caption, held by reference, never copied */
    VL_EVENTHANDLER OnClick;  /**< program: called (Container, button, NULL); NULL = none */
} VL_BASEBUTTON;

/** Fills the button (style 0: 3D, focusable, Enter clicks it while focused; VL_BUTTONSTYLE_FLAT:
 * flat, never focused, pointer only): Container and OnClick NULL, not pressed. Draws nothing; no
 * argument is checked. Takes the lock only to fill the shared table. */
void VL_CreateBaseButton(VL_BASEBUTTON *pBaseButton, INT16 x, INT16 y, INT16 Width, INT16 Height,
                         VL_FONTNAME FontName, VL_FONTSIZE FontSize, UINT8 Style, PTEXTSTR Text);

/** @} */

VL_END_DECLS

#endif /* VL_BSBTN_H */

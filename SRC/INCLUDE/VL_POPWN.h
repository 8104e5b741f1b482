/** @file VL_POPWN.h
 * POPWN, the Pop-up Window: frame, title bar, optional close box and a
 * client area; the container control of a modal manager. */
#ifndef VL_POPWN_H
#define VL_POPWN_H

#include "VL_TYPES.h"
#include "VL_ICTL.h"

/** @defgroup vl_popup Pop-up window (POPWN, Pop-up Window)
 * A framed window with a title; a manager created over it runs modally.
 * @{ */

#define VL_WINDOWSTYLE_NOCLOSEBOX 1  /**< Style bit: no close box in the title bar. */

VL_BEGIN_DECLS

/** A pop-up window: frame, title bar, optional close box, client area. The program owns the
 * storage. "program" marks the fields it sets after VL_CreatePopUpWindow; "toolkit" the window's
 * own. Position, size, font and title are copied at creation; changing them later does not move
 * ClientRect. */
typedef struct _VL_POPUPWINDOW {
    VL_IWindow WindowIntf;  /**< toolkit: VPTR to the shared table */
    void *Container;  /**< program: first argument of the handlers; NULL after creation */
    VL_IControlManager *ParentControlManager;  /**< redraws what the window covered; may be NULL */
    BOOL Visible;  /**< toolkit: TRUE while shown */
    BOOL Refreshed;  /**< toolkit: set by Refresh, read and cleared by GetLastRefreshed */
    INT16 x;  /**< Left column, screen pixels. */
    INT16 y;  /**< Top row, screen pixels. */
    INT16 Width;  /**< Width in pixels, both edges included. */
    INT16 Height;  /**< Height in pixels, both edges included. */
    VL_FONTNAME FontName;  /**< Font of the text. */
    VL_FONTSIZE FontSize;  /**< VL_FONTSIZE_12 or VL_FONTSIZE_16. */
    UINT8 Style;  /**< 0 or VL_WINDOWSTYLE_NOCLOSEBOX. */
    PTEXTSTR Text;  /**< Title, held by reference. */
    VL_RECT ClientRect;  /**< toolkit: computed once at creation; all 0 if it does not fit */
    VL_EVENTHANDLER OnShow;  /**< program: handlers, NULL = none */
    VL_EVENTHANDLER OnHide;  /**< program: called when the window is hidden. */
    VL_EVENTHANDLER OnPaint;  /**< program: called after the window painted its frame and client area. */
} VL_POPUPWINDOW;

/** Fills the window, hidden, with no handlers, and computes ClientRect = (x + 4, y + TH + 4, Width
 * - 8, Height - TH - 8) with TH the title's height, or all 0 when the window is too small for it.
 * Draws nothing. Its GetActivated always answers VL_ACT_POPUP, so a manager created over it
 * (VL_CreateBaseControlManagerEx) shows it when its Run starts and hides it when the Run ends;
 * Alt+F4, or a press in the close box (style 0), hides it and so ends that Run. Takes the lock
 * only to fill the shared table. */
void VL_CreatePopUpWindow(VL_POPUPWINDOW *pPopUpWindow, INT16 x, INT16 y, INT16 Width, INT16 Height,
                          VL_FONTNAME FontName, VL_FONTSIZE FontSize, UINT8 Style, PTEXTSTR Text,
                          VL_IControlManager *ParentControlManager);

/** @} */

VL_END_DECLS

#endif /* VL_POPWN_H */

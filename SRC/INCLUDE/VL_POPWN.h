/* VL_POPWN.h - the pop-up window: frame, title bar, optional close box and
 * a client area; the container control of a modal manager. */
#ifndef VL_POPWN_H
#define VL_POPWN_H

#include "VL_TYPES.h"
#include "VL_ICTL.h"

#define VL_WINDOWSTYLE_NOCLOSEBOX 1

VL_BEGIN_DECLS

typedef struct _VL_POPUPWINDOW {
    VL_IWindow WindowIntf;
    void *Container;
    VL_IControlManager *ParentControlManager;
    BOOL Visible;
    BOOL Refreshed;
    INT16 x;
    INT16 y;
    INT16 Width;
    INT16 Height;
    VL_FONTNAME FontName;
    VL_FONTSIZE FontSize;
    UINT8 Style;
    PTEXTSTR Text;
    VL_RECT ClientRect;
    VL_EVENTHANDLER OnShow;
    VL_EVENTHANDLER OnHide;
    VL_EVENTHANDLER OnPaint;
} VL_POPUPWINDOW;

void VL_CreatePopUpWindow(VL_POPUPWINDOW *pPopUpWindow, INT16 x, INT16 y, INT16 Width, INT16 Height,
                          VL_FONTNAME FontName, VL_FONTSIZE FontSize, UINT8 Style, PTEXTSTR Text,
                          VL_IControlManager *ParentControlManager);

VL_END_DECLS

#endif /* VL_POPWN_H */

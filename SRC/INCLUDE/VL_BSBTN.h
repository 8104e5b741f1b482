/* VL_BSBTN.h - the base push button (3D or flat). */
#ifndef VL_BSBTN_H
#define VL_BSBTN_H

#include "VL_TYPES.h"
#include "VL_ICTL.h"

#define VL_BUTTONSTYLE_FLAT 1

VL_BEGIN_DECLS

typedef struct _VL_BASEBUTTON {
    VL_IControl ControlIntf;
    void *Container;
    UINT8 Activated;
    BOOL Pressed;
    INT16 x;
    INT16 y;
    INT16 Width;
    INT16 Height;
    VL_FONTNAME FontName;
    VL_FONTSIZE FontSize;
    UINT8 Style;
    PTEXTSTR Text;
    VL_EVENTHANDLER OnClick;
} VL_BASEBUTTON;

void VL_CreateBaseButton(VL_BASEBUTTON *pBaseButton, INT16 x, INT16 y, INT16 Width, INT16 Height,
                         VL_FONTNAME FontName, VL_FONTSIZE FontSize, UINT8 Style, PTEXTSTR Text);

VL_END_DECLS

#endif /* VL_BSBTN_H */

/* VL_BSMNU.h - the base menu: fixed menu, radio buttons, list box and
 * pop-up menu, by four style bits that combine freely. */
#ifndef VL_BSMNU_H
#define VL_BSMNU_H

#include "VL_TYPES.h"
#include "VL_ICTL.h"

#define VL_MENUSTYLE_BORDER 1
#define VL_MENUSTYLE_RADIO 2
#define VL_MENUSTYLE_SCROLL 4
#define VL_MENUSTYLE_POPUP 8

VL_BEGIN_DECLS

typedef struct _VL_BASEMENU {
    VL_IControl ControlIntf;
    void *Container;
    VL_IControlManager *ControlManager;
    UINT8 Activated;
    BOOL PoppedUp;
    INT16 x;
    INT16 y;
    INT16 Width;
    INT16 Height;
    VL_FONTNAME FontName;
    VL_FONTSIZE FontSize;
    UINT8 Style;
    PTEXTSTR *Items;
    INT16 ItemCount;
    INT16 SelectedIndex;
    INT16 DisplayedCount;
    INT16 FirstDisplayedIndex;
    VL_EVENTHANDLER OnClick;
} VL_BASEMENU;

void VL_CreateBaseMenu(VL_BASEMENU *pBaseMenu, INT16 x, INT16 y, INT16 Width, INT16 Height,
                       VL_FONTNAME FontName, VL_FONTSIZE FontSize, UINT8 Style,
                       PTEXTSTR *Items, INT16 ItemCount);
void VL_ShowBaseMenu(VL_BASEMENU *pBaseMenu, VL_IControlManager *ControlManager);
void VL_HideBaseMenu(VL_BASEMENU *pBaseMenu);
INT16 VL_GetBaseMenuSelectedIndex(VL_BASEMENU *pBaseMenu);
void VL_SetBaseMenuSelectedIndex(VL_BASEMENU *pBaseMenu, INT16 SelectedIndexValue);

VL_END_DECLS

#endif /* VL_BSMNU_H */

/** @file VL_BSMNU.h
 * BSMNU, the Base Menu: fixed menu, radio buttons, list box and pop-up
 * menu, by four style bits that combine freely. */
#ifndef VL_BSMNU_H
#define VL_BSMNU_H

#include "VL_TYPES.h"
#include "VL_ICTL.h"

/** @defgroup vl_menu Menu (BSMNU, Base Menu)
 * Fixed menus, radio buttons, list boxes and pop-up menus.
 * @{ */

#define VL_MENUSTYLE_BORDER 1  /**< A border line inset one pixel, and a 4-pixel inner margin. */
#define VL_MENUSTYLE_RADIO 2  /**< A diamond left of the selected item. */
#define VL_MENUSTYLE_SCROLL 4  /**< Arrows above and below the rows; a press on one scrolls one item. */
#define VL_MENUSTYLE_POPUP 8  /**< Hidden until VL_ShowBaseMenu; closes on Escape, a press outside, Left,
                                * Right, Tab and Shift+Tab. */

VL_BEGIN_DECLS

/** A menu. The program owns the storage and the item texts (held by reference). "program" marks
 * the fields it sets after VL_CreateBaseMenu; "toolkit" the menu's own (read SelectedIndex
 * through VL_GetBaseMenuSelectedIndex, change it through VL_SetBaseMenuSelectedIndex). */
typedef struct _VL_BASEMENU {
    VL_IControl ControlIntf;  /**< toolkit: VPTR to the shared table */
    void *Container;  /**< program: first argument of OnClick; NULL after creation */
    VL_IControlManager *ControlManager;  /**< toolkit: set by VL_ShowBaseMenu, refreshed on hide */
    UINT8 Activated;  /**< toolkit: 0, 1 (focus), VL_ACT_POPUP for pop-up menus */
    BOOL PoppedUp;  /**< toolkit: a pop-up menu is shown */
    INT16 x;  /**< Left column, screen pixels. */
    INT16 y;  /**< Top row, screen pixels. */
    INT16 Width;  /**< Width in pixels, both edges included. */
    INT16 Height;  /**< Height in pixels, both edges included. */
    VL_FONTNAME FontName;  /**< Font of the text. */
    VL_FONTSIZE FontSize;  /**< VL_FONTSIZE_12 or VL_FONTSIZE_16. */
    UINT8 Style;  /**< VL_MENUSTYLE_ bits, combined freely. */
    PTEXTSTR *Items;  /**< The item texts; the first sets every row's height. */
    INT16 ItemCount;  /**< Entries of Items. */
    INT16 SelectedIndex;  /**< toolkit: -1 (none) .. ItemCount - 1 */
    INT16 DisplayedCount;  /**< toolkit: rows that fitted at the latest drawing */
    INT16 FirstDisplayedIndex;  /**< toolkit: item in the top row */
    VL_EVENTHANDLER OnClick;  /**< program: (Container, menu, NULL) on Enter or a press on an item */
} VL_BASEMENU;

/** Fills the menu: first item selected, top row item 0, no handler. Draws nothing; no argument is
 * checked. Takes the lock only to fill the shared table. */
void VL_CreateBaseMenu(VL_BASEMENU *pBaseMenu, INT16 x, INT16 y, INT16 Width, INT16 Height,
                       VL_FONTNAME FontName, VL_FONTSIZE FontSize, UINT8 Style,
                       PTEXTSTR *Items, INT16 ItemCount);
/** Pop-up menus only (others: nothing): remembers ControlManager, and if hidden shows the menu
 * with no item selected and draws it at once. Showing a shown menu changes nothing else. */
void VL_ShowBaseMenu(VL_BASEMENU *pBaseMenu, VL_IControlManager *ControlManager);
/** A shown pop-up menu only: hides it, fills its rectangle with the background colour and
 * refreshes its ControlManager, if any. SelectedIndex stays. */
void VL_HideBaseMenu(VL_BASEMENU *pBaseMenu);
/** SelectedIndex: -1 for none. */
INT16 VL_GetBaseMenuSelectedIndex(VL_BASEMENU *pBaseMenu);
/** Stores a value from -1 to ItemCount - 1 and repaints the menu (a hidden pop-up menu draws
 * nothing); other values are ignored. The top row and OnClick are not touched. */
void VL_SetBaseMenuSelectedIndex(VL_BASEMENU *pBaseMenu, INT16 SelectedIndexValue);

/** @} */

VL_END_DECLS

#endif /* VL_BSMNU_H */

/* VL_BSMNU.cpp - the base menu: one column of text items, at most one
 * selected. Style bits make it a fixed menu, radio buttons, a scrolling list
 * box or a pop-up menu, in any combination.
 *
 * The menu never selects or deletes a clip region: whatever region is in
 * force clips all it draws, its erase included. */
#include "VL_BSMNU.h"

#include "VL_CRAL.h"
#include "VL_GI.h"
#include "VL_MTAL.h"
#include "VL_ROM.h"
#include "VL_TEXT.h"
#include "../VL_BSUTIL.h"

// Paints a column of text rows and maps presses and keys to a selected index, reporting choices
// through OnClick. Painting and hit testing take their areas from the same geometry and walk the
// rows in the same way, so the two must change together. Drawing the rows also records how many
// fitted, and the scrolling code relies on that count. A pop-up menu ignores paint requests and
// messages until it is shown, and hiding it has the manager repaint what lay beneath.
static VL_IControlVTBL BaseMenuVTBL;

/* Inner area and item area; all ranges include both ends. */
typedef struct _MENUGEOMETRY {
    // 32 bits, so that a position plus a size cannot wrap as it could in 16. The inner area lies
    // within the border margin; the item area also leaves out the arrow strips.
    INT32 x1, y1, x2, y2;
    INT32 ItemsX1, ItemsY1, ItemsX2, ItemsY2;
} MENUGEOMETRY;

// Example with border and arrows: x = 10, Width = 100 gives x1 = 14, x2 = 105; y = 20, Height = 80
// gives y1 = 24, y2 = 95 and rows between 32 and 87. The arrow strips are then 24..31 and 88..95.
// A small menu can yield an empty range, with the end before the start.
static void ComputeGeometry(const VL_BASEMENU *m, MENUGEOMETRY *g) {
    const INT16 Margin = (m->Style & VL_MENUSTYLE_BORDER) ? 4 : 0;
    const INT16 Arrows = (m->Style & VL_MENUSTYLE_SCROLL) ? 8 : 0;
    g->x1 = (INT32)m->x + Margin;
    g->y1 = (INT32)m->y + Margin;
    g->x2 = (INT32)m->x + m->Width - 1 - Margin;
    g->y2 = (INT32)m->y + m->Height - 1 - Margin;
    g->ItemsX1 = g->x1;
    g->ItemsX2 = g->x2;
    g->ItemsY1 = g->y1 + Arrows;
    g->ItemsY2 = g->y2 - Arrows;
}

/* Is (px, py) in the rectangle x1..x2, y1..y2 (all four edges included)? */
static BOOL InEdges(INT32 px, INT32 py, INT32 x1, INT32 y1, INT32 x2, INT32 y2) {
    return VL_PointInEdges(px, py, x1, y1, x2, y2);
}

/* The first item's text sets the height of every row. */
static INT32 ItemHeightOf(const VL_BASEMENU *m) {
    // The 2 extra pixels leave one blank line above and one below the text. Reads Items[0], so
    // callers first make sure that the list is not empty.
    return (INT32)VL_GetTextHeight(m->Items[0], m->FontName, m->FontSize) + 2;
}

static BOOL IsPopUp(const VL_BASEMENU *m) { return (m->Style & VL_MENUSTYLE_POPUP) ? TRUE : FALSE; }

/* Draws the rows of the item area and nothing else. */
static void VL_RefreshBaseMenuItems(VL_BASEMENU *pBaseMenu, INT32 ItemsX1, INT32 ItemsY1, INT32 ItemsX2,
                                    INT32 ItemsY2) {
    VL_BASEMENU *m = pBaseMenu;
    if (m->ItemCount == 0 || m->Items == NULL) return;
    const INT32 ItemHeight = ItemHeightOf(m);
    // Only whole rows are drawn. In an item area of 32..87 with rows 18 high, rows start at 32, 50
    // and 68; a fourth would end at 103, so 86 and 87 stay untouched.
    INT32 CurrItemY = ItemsY1;
    INT16 n = 0;
    /* A row height below one would never leave the item area. */
    while (ItemHeight > 0 && CurrItemY + ItemHeight - 1 <= ItemsY2 && (INT32)m->FirstDisplayedIndex + n < m->ItemCount) {
        const INT32 Item = (INT32)m->FirstDisplayedIndex + n;
        VL_COLOR TextColor = VL_CC_ControlTextColor;
        VL_COLOR BackColor = VL_CC_MenuColor;
        const BOOL Selected = Item == m->SelectedIndex ? TRUE : FALSE;
        if (Selected) {
            if (m->Activated == 0) {
                TextColor = VL_CC_MenuSelectedTextColor;
                BackColor = VL_CC_MenuSelectedBackColor;
            } else {
                TextColor = VL_CC_MenuActivatedSelectedTextC;
                BackColor = VL_CC_MenuActivatedSelectedBackC;
            }
        }
        // Each row repaints its own background, which lets a changed selection or a scroll be
        // shown without clearing the menu first.
        VL_FillRectangle((VL_XCOORD)ItemsX1, (VL_YCOORD)CurrItemY, (INT16)(ItemsX2 - ItemsX1 + 1), (INT16)ItemHeight,
                         BackColor);
        // A negative first index gives a blank row instead of a read before the start of Items.
        if (Item >= 0) {
            // The text keeps 8 pixels free on each side: a row from 14 to 105 is 92 wide and
            // leaves 76 for text. The radio mark goes into the left gap.
            VL_TextOutEx((VL_XCOORD)(ItemsX1 + 8), (VL_YCOORD)(CurrItemY + 1), (INT16)(ItemsX2 - ItemsX1 - 15),
                         (INT16)(ItemHeight - 2), TextColor, m->Items[Item], m->FontName, m->FontSize);
        }
        if (Selected && (m->Style & VL_MENUSTYLE_RADIO)) {
            /* ItemHeight is positive here: halving is a shift. The diamond's
             * rows, widest first: x offset, y offset from the centre row,
             * length. */
            static const INT8 Diamond[5][3] VL_ROM_ATTR = {{1, 0, 5}, {2, -1, 3}, {2, 1, 3}, {3, -2, 1}, {3, 2, 1}};
            const INT16 cy = (INT16)(CurrItemY + (ItemHeight >> 1) - 1);
            for (UINT8 k = 0; k < 5; ++k) {
                const INT8 *Row = Diamond[k];
                // The cast to INT8 brings back the sign of the table's negative offsets after the
                // byte read.
                VL_DrawHorizontalLine(VL_Add16((INT16)ItemsX1, (INT8)VL_ROM_BYTE(Row)),
                                      VL_Add16(cy, (INT8)VL_ROM_BYTE(Row + 1)), (INT8)VL_ROM_BYTE(Row + 2), TextColor);
            }
        }
        CurrItemY += ItemHeight;
        ++n;
    }
    // Counts the rows drawn, not the items in the list. The scroll-down test and the key handling
    // use it to find the last visible item, so it has to be current before they run.
    m->DisplayedCount = n;
}

// Redraws the rows alone, for changes that leave the background, border and arrows as they are.
static void RefreshItems(VL_BASEMENU *m) {
    MENUGEOMETRY g;
    ComputeGeometry(m, &g);
    VL_RefreshBaseMenuItems(m, g.ItemsX1, g.ItemsY1, g.ItemsX2, g.ItemsY2);
}

static void BaseMenu_Refresh(VL_IControl *This) {
    VL_BASEMENU *m = (VL_BASEMENU *)This;
    // The manager refreshes its controls without asking whether a pop-up is open, so a closed one
    // has to stay off the screen by itself.
    if (IsPopUp(m) && !m->PoppedUp) return;
    const INT16 W = m->Width;
    const INT16 H = m->Height;
    VL_FillRectangle(m->x, m->y, W, H, VL_CC_MenuColor);
    if (m->Style & VL_MENUSTYLE_BORDER) {
        if (W < 8 || H < 8) return;
        VL_DrawRectangle(VL_Add16(m->x, 1), VL_Add16(m->y, 1), (INT16)(W - 2), (INT16)(H - 2),
                         VL_CC_MenuBorderColor);
    }
    MENUGEOMETRY g;
    ComputeGeometry(m, &g);
    if (m->Style & VL_MENUSTYLE_SCROLL) {
        // Two arrow strips of 8 rows need a height of 16. Anything smaller gets background and
        // border only.
        if (g.x2 - g.x1 + 1 < 16 || g.y2 - g.y1 + 1 < 16) return;
        /* Halved toward zero without a 32-bit division routine; the drawn
         * coordinates wrap at 16 bits, so they are formed in 16 bits. */
        const INT32 Sum = g.x1 + g.x2;
        const INT16 cx = (INT16)(Sum < 0 ? -((-Sum) >> 1) : Sum >> 1);
        const INT16 Top = VL_Add16((INT16)g.y1, 2);
        const INT16 Bottom = VL_Sub16((INT16)g.y2, 2);
        for (INT16 i = 0; i <= 3; ++i) {
            // Lines of 1, 3, 5 and 7 pixels form each arrow. The upper one grows downward from its
            // tip and the lower one upward from its tip: with y1 = 24 and y2 = 95 they cover rows
            // 26..29 and 90..93.
            VL_DrawHorizontalLine(VL_Sub16(cx, i), VL_Add16(Top, i), (INT16)(2 * i + 1), VL_CC_ControlTextColor);
            VL_DrawHorizontalLine(VL_Sub16(cx, i), VL_Sub16(Bottom, i), (INT16)(2 * i + 1), VL_CC_ControlTextColor);
        }
    } else if (g.x2 - g.x1 + 1 < 16 || g.y2 - g.y1 + 1 < 0) {
        return;
    }
    /* The item area: 8 rows less at each end with the arrows. */
    VL_RefreshBaseMenuItems(m, g.ItemsX1, g.ItemsY1, g.ItemsX2, g.ItemsY2);
}

static UINT8 BaseMenu_GetActivated(VL_IControl *This) { return ((VL_BASEMENU *)This)->Activated; }

static void BaseMenu_SetActivated(VL_IControl *This, UINT8 ActivatedValue) {
    VL_BASEMENU *m = (VL_BASEMENU *)This;
    // A pop-up keeps VL_ACT_POPUP, which puts it in the manager's last paint layer and out of the
    // focus walk.
    if (IsPopUp(m)) return;
    if (ActivatedValue != VL_ACT_DEACTIVATED && ActivatedValue != VL_ACT_ACTIVATED) return;
    m->Activated = ActivatedValue;
    This->VPTR->Refresh(This);
}

// Callers settle SelectedIndex first, so the handler can ask the menu which item was chosen.
static void RaiseClick(VL_BASEMENU *m) {
    if (m->OnClick != NULL) m->OnClick(m->Container, (VL_IControl *)m, NULL);
}

static BOOL BaseMenu_ProcessMessage(VL_IControl *This, VL_MSG *pMsg) {
    VL_BASEMENU *m = (VL_BASEMENU *)This;
    if (IsPopUp(m) && !m->PoppedUp) return FALSE;
    if (m->ItemCount == 0 || m->Items == NULL) return FALSE;
    MENUGEOMETRY g;
    ComputeGeometry(m, &g);

    if (pMsg->Message == VL_MSG_PDBUTTONDOWN) {
        const INT32 PDX = pMsg->MsgParams.PDMsgParams.x;
        const INT32 PDY = pMsg->MsgParams.PDMsgParams.y;
        if (VL_PointInArea(pMsg->MsgParams.PDMsgParams.x, pMsg->MsgParams.PDMsgParams.y, m->x, m->y, m->Width,
                           m->Height)) {
            // Taking the focus repaints the whole menu, so it comes before the scroll and
            // selection steps, which redraw rows only.
            if (This->VPTR->GetActivated(This) == 0) This->VPTR->SetActivated(This, 1);
            if (m->Style & VL_MENUSTYLE_SCROLL) {
                // One press on an arrow strip scrolls by one item. The selection does not move
                // with it and may leave the view.
                if (InEdges(PDX, PDY, g.x1, g.y1, g.x2, g.ItemsY1 - 1) && m->FirstDisplayedIndex > 0) {
                    m->FirstDisplayedIndex = (INT16)(m->FirstDisplayedIndex - 1);
                    RefreshItems(m);
                }
                if (InEdges(PDX, PDY, g.x1, g.ItemsY2 + 1, g.x2, g.y2) &&
                    (INT32)m->ItemCount - m->DisplayedCount > m->FirstDisplayedIndex) {
                    m->FirstDisplayedIndex = (INT16)(m->FirstDisplayedIndex + 1);
                    RefreshItems(m);
                }
            }
            if (InEdges(PDX, PDY, g.ItemsX1, g.ItemsY1, g.ItemsX2, g.ItemsY2)) {
                const INT32 ItemHeight = ItemHeightOf(m);
                INT32 CurrItemY = g.ItemsY1;
                INT16 n = 0;
                while (ItemHeight > 0 && CurrItemY + ItemHeight - 1 <= g.ItemsY2 &&
                       (INT32)m->FirstDisplayedIndex + n < m->ItemCount) {
                    // With rows from 32, 18 high, a press at 55 falls in row 1 (50..67); if item 4
                    // is displayed first, item 5 gets selected.
                    if (PDY >= CurrItemY && PDY <= CurrItemY + ItemHeight - 1) {
                        m->SelectedIndex = (INT16)(m->FirstDisplayedIndex + n);
                        RefreshItems(m);
                        // Comes after the redraw, so the new selection is on screen when the
                        // handler runs. Pressing the item already selected raises a click as well.
                        RaiseClick(m);
                        break;
                    }
                    CurrItemY += ItemHeight;
                    ++n;
                }
            }
            // A press inside is taken even if it hits no row, so it does not reach a control
            // underneath that comes later in the list.
            return TRUE;
        }
        // A press elsewhere closes the pop-up but is not taken, so it can still work on a later
        // control.
        if (IsPopUp(m)) VL_HideBaseMenu(m);
        return FALSE;
    }

    if (pMsg->Message == VL_MSG_KEYDOWN) {
        if (This->VPTR->GetActivated(This) == 0) return FALSE;
        const INT16 Old = m->SelectedIndex;
        switch (pMsg->MsgParams.KDMsgParams.VKCode) {
            case VL_VK_ENTER:
                if (m->SelectedIndex == -1) return FALSE;
                RaiseClick(m);
                return TRUE;
            case VL_VK_UP:
                // With nothing selected, Up starts at the last item and Down at the first. At
                // either end the selection stops; it does not wrap.
                if (m->SelectedIndex == -1) {
                    m->SelectedIndex = VL_Sub16(m->ItemCount, 1);
                } else if (m->SelectedIndex > 0) {
                    m->SelectedIndex = (INT16)(m->SelectedIndex - 1);
                }
                break;
            case VL_VK_DOWN:
                if (m->SelectedIndex == -1) {
                    m->SelectedIndex = 0;
                } else if (m->SelectedIndex < (INT32)m->ItemCount - 1) {
                    m->SelectedIndex = (INT16)(m->SelectedIndex + 1);
                }
                break;
            case VL_VK_ESCAPE:
                if (!IsPopUp(m)) return FALSE;
                VL_HideBaseMenu(m);
                return TRUE;
            case VL_VK_LEFT:
            case VL_VK_RIGHT:
            case VL_VK_TAB:
            case VL_VK_SHIFTTAB:
                // These keys close a pop-up but are passed on, so the manager can still move the
                // focus with them.
                if (IsPopUp(m)) VL_HideBaseMenu(m);
                return FALSE;
            default:
                // An open pop-up swallows all other keys; a fixed menu leaves them to other
                // controls.
                return IsPopUp(m);
        }
        if (m->SelectedIndex != Old) {
            /* Bring the selection into view. */
            if (m->SelectedIndex < m->FirstDisplayedIndex) m->FirstDisplayedIndex = m->SelectedIndex;
            // Scrolls just far enough to make the selection the last row: first index 0, 3 rows
            // and item 3 selected give a first index of 1.
            if ((INT32)m->FirstDisplayedIndex + m->DisplayedCount - 1 < m->SelectedIndex) {
                m->FirstDisplayedIndex = (INT16)((INT32)m->SelectedIndex - m->DisplayedCount + 1);
            }
            RefreshItems(m);
        }
        // Up and Down count as taken even at the ends of the list. Otherwise the manager would use
        // them to move the focus away.
        return TRUE;
    }
    return FALSE;
}

static const VL_IControlVTBL BaseMenuOps VL_ROM_ATTR = {
    BaseMenu_Refresh, BaseMenu_GetActivated, BaseMenu_SetActivated, BaseMenu_ProcessMessage};

extern "C" {

// Keeps the Items pointer, so the array and its strings must outlive the menu. Item 0 starts out
// selected, but showing a pop-up resets that to no selection.
void VL_CreateBaseMenu(VL_BASEMENU *pBaseMenu, INT16 x, INT16 y, INT16 Width, INT16 Height, VL_FONTNAME FontName,
                       VL_FONTSIZE FontSize, UINT8 Style, PTEXTSTR *Items, INT16 ItemCount) {
    VL_FillOperations(&BaseMenuVTBL, &BaseMenuOps, sizeof BaseMenuOps);
    VL_BASEMENU *m = pBaseMenu;
    m->ControlIntf.VPTR = &BaseMenuVTBL;
    m->Container = NULL;
    m->ControlManager = NULL;
    m->Activated = (Style & VL_MENUSTYLE_POPUP) ? VL_ACT_POPUP : VL_ACT_DEACTIVATED;
    m->PoppedUp = FALSE;
    m->x = x;
    m->y = y;
    m->Width = Width;
    m->Height = Height;
    m->FontName = FontName;
    m->FontSize = FontSize;
    m->Style = Style;
    m->Items = Items;
    m->ItemCount = ItemCount;
    m->SelectedIndex = 0;
    m->DisplayedCount = 0;
    m->FirstDisplayedIndex = 0;
    m->OnClick = NULL;
}

void VL_ShowBaseMenu(VL_BASEMENU *pBaseMenu, VL_IControlManager *ControlManager) {
    VL_BASEMENU *m = pBaseMenu;
    if (!IsPopUp(m)) return;
    // Stored even if the menu is already open, because hiding uses it for the repaint. An open
    // menu otherwise keeps its selection and is not redrawn.
    m->ControlManager = ControlManager;
    if (!m->PoppedUp) {
        // Must be set before the refresh, which draws nothing for a closed pop-up.
        m->PoppedUp = TRUE;
        m->SelectedIndex = -1;
        m->ControlIntf.VPTR->Refresh(&m->ControlIntf);
    }
}

void VL_HideBaseMenu(VL_BASEMENU *pBaseMenu) {
    VL_BASEMENU *m = pBaseMenu;
    if (!IsPopUp(m) || !m->PoppedUp) return;
    // Cleared before the manager repaints, or the menu would be drawn again along with the other
    // controls.
    m->PoppedUp = FALSE;
    VL_FillRectangle(m->x, m->y, m->Width, m->Height, VL_GetBackgroundColor());
    // Brings back what the erase covered. Without a manager the area stays in the background
    // colour.
    if (m->ControlManager != NULL) m->ControlManager->VPTR->Refresh(m->ControlManager);
}

INT16 VL_GetBaseMenuSelectedIndex(VL_BASEMENU *pBaseMenu) { return pBaseMenu->SelectedIndex; }

void VL_SetBaseMenuSelectedIndex(VL_BASEMENU *pBaseMenu, INT16 SelectedIndexValue) {
    // -1 is accepted and means no selection; values outside the list are ignored. The call raises
    // no click and does not scroll the item into view.
    if (SelectedIndexValue < -1 || SelectedIndexValue >= pBaseMenu->ItemCount) return;
    pBaseMenu->SelectedIndex = SelectedIndexValue;
    pBaseMenu->ControlIntf.VPTR->Refresh(&pBaseMenu->ControlIntf);
}

}  /* extern "C" */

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

/* The geometry is kept as offsets from the menu's top-left pixel: every
 * offset of a point inside the menu, and every edge offset, fits 16 bits for
 * any position and size, so the hit tests are exact without 32-bit sums; the
 * drawn coordinates are formed from (x, y) with 16-bit wrap-around. */

/* Border inset of the inner area, on all four sides. */
static VL_NOINLINE INT16 MarginOf(const VL_BASEMENU *m) { return (m->Style & VL_MENUSTYLE_BORDER) ? 4 : 0; }

/* Offset of the item area's top row from the top edge; the item area ends as
 * far above the bottom edge (8 rows at each end for the arrows). */
static INT16 RowsTopOf(const VL_BASEMENU *m) {
    return (INT16)(MarginOf(m) + ((m->Style & VL_MENUSTYLE_SCROLL) ? 8 : 0));
}

/* a + n <= c for n from 0 to 32768, exact without a wider sum. */
static BOOL SumAtMost(INT16 a, UINT16 n, INT16 c) {
    return (a <= c && (UINT16)((UINT16)c - (UINT16)a) >= n) ? TRUE : FALSE;
}

/* Is d within Lo..Hi, both included? */
static BOOL InRange(INT16 d, INT16 Lo, INT16 Hi) { return (d >= Lo && d <= Hi) ? TRUE : FALSE; }

static BOOL IsPopUp(const VL_BASEMENU *m) { return (m->Style & VL_MENUSTYLE_POPUP) ? TRUE : FALSE; }

/* One row: its band, the item's text and, when selected in a radio menu,
 * the diamond. */
static VL_NOINLINE void DrawRow(VL_BASEMENU *m, INT16 Item, INT16 RowY, UINT16 ItemHeight, INT16 TextHeight) {
    const INT16 Margin = MarginOf(m);
    const INT16 RowX = VL_Add16(m->x, Margin);
    const INT16 RowWidth = VL_Sub16(m->Width, (INT16)(2 * Margin));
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
    VL_FillRectangle(RowX, RowY, RowWidth, (INT16)ItemHeight, BackColor);
    if (Item >= 0) {
        VL_TextOutEx(VL_Add16(RowX, 8), VL_Add16(RowY, 1), VL_Sub16(RowWidth, 16), TextHeight, TextColor,
                     m->Items[Item], m->FontName, m->FontSize);
    }
    if (Selected && (m->Style & VL_MENUSTYLE_RADIO)) {
        /* The diamond's rows, widest first: x offset, y offset from
         * the centre row, length. */
        static const INT8 Diamond[5][3] VL_ROM_ATTR = {{1, 0, 5}, {2, -1, 3}, {2, 1, 3}, {3, -2, 1}, {3, 2, 1}};
        const INT16 cy = VL_Add16(RowY, (INT16)((ItemHeight >> 1) - 1u));
        for (UINT8 k = 0; k < 5; ++k) {
            const INT8 *Row = Diamond[k];
            VL_DrawHorizontalLine(VL_Add16(RowX, (INT8)VL_ROM_BYTE(Row)),
                                  VL_Add16(cy, (INT8)VL_ROM_BYTE(Row + 1)), (INT8)VL_ROM_BYTE(Row + 2),
                                  TextColor);
        }
    }
}

/* Walks the rows that fit the item area, from the top row's item. With
 * HitY below zero it draws them and stores their count; otherwise it draws
 * nothing and returns the row whose band holds the offset HitY from the item
 * area's top (-1: none). The first item's text sets every row's height. */
static INT16 WalkRows(VL_BASEMENU *m, INT16 HitY) {
    if (m->ItemCount == 0 || m->Items == NULL) return -1;
    const INT16 TextHeight = VL_GetTextHeight(m->Items[0], m->FontName, m->FontSize);
    /* A row height below one would never leave the item area; from one up
     * the height (up to 32769) is exact in unsigned 16 bits. */
    if (TextHeight < -1) {
        if (HitY < 0) m->DisplayedCount = 0;
        return -1;
    }
    const UINT16 ItemHeight = (UINT16)((UINT16)TextHeight + 2u);
    const INT16 Top = RowsTopOf(m);
    const UINT16 Room = (m->Height > 2 * Top) ? (UINT16)(m->Height - 2 * Top) : 0u;
    INT16 RowY = VL_Add16(m->y, Top);
    UINT16 Used = 0;  /* never above Room */
    INT16 n = 0;
    while (ItemHeight <= (UINT16)(Room - Used) && SumAtMost(m->FirstDisplayedIndex, (UINT16)n + 1u, m->ItemCount)) {
        if (HitY >= 0) {
            if ((UINT16)HitY >= Used && (UINT16)((UINT16)HitY - Used) < ItemHeight) return n;
        } else {
            DrawRow(m, VL_Add16(m->FirstDisplayedIndex, n), RowY, ItemHeight, TextHeight);
        }
        RowY = VL_Add16(RowY, (INT16)ItemHeight);
        Used = (UINT16)(Used + ItemHeight);
        ++n;
    }
    if (HitY < 0) m->DisplayedCount = n;
    return -1;
}

/* Draws the rows of the item area and nothing else. */
static VL_NOINLINE void RefreshItems(VL_BASEMENU *m) { (void)WalkRows(m, -1); }

static void BaseMenu_Refresh(VL_IControl *This) {
    VL_BASEMENU *m = (VL_BASEMENU *)This;
    if (IsPopUp(m) && !m->PoppedUp) return;
    const INT16 W = m->Width;
    const INT16 H = m->Height;
    VL_FillRectangle(m->x, m->y, W, H, VL_CC_MenuColor);
    if (m->Style & VL_MENUSTYLE_BORDER) {
        if (W < 8 || H < 8) return;
        VL_DrawRectangle(VL_Add16(m->x, 1), VL_Add16(m->y, 1), (INT16)(W - 2), (INT16)(H - 2),
                         VL_CC_MenuBorderColor);
    }
    /* W and H are at least 8 with a border: 2 * Margin never overflows. */
    const INT16 Margin = MarginOf(m);
    if (W - 2 * Margin < 16) return;
    if (m->Style & VL_MENUSTYLE_SCROLL) {
        if (H - 2 * Margin < 16) return;
        /* The centre column of the inner area, halved toward zero as if
         * 2x + W - 1 were halved in wider arithmetic: W - 1 is positive
         * here, so a negative sum rounds its odd half up. */
        const INT16 Span = (INT16)(W - 1);
        const INT16 Half = (INT16)(Span >> 1);
        const INT16 cx = VL_Add16(m->x, (INT16)(Half + ((Span & 1) && m->x < -Half ? 1 : 0)));
        const INT16 Top = VL_Add16(m->y, (INT16)(Margin + 2));
        const INT16 Bottom = VL_Add16(m->y, (INT16)(H - 3 - Margin));
        /* Row i of the up arrow, then row i of the down arrow, as before. */
        for (UINT8 k = 0; k < 8; ++k) {
            const INT16 i = (INT16)(k >> 1);
            const INT16 RowY = (k & 1) ? VL_Sub16(Bottom, i) : VL_Add16(Top, i);
            VL_DrawHorizontalLine(VL_Sub16(cx, i), RowY, (INT16)(2 * i + 1), VL_CC_ControlTextColor);
        }
    } else if (H < 2 * Margin) {
        return;
    }
    RefreshItems(m);
}

static UINT8 BaseMenu_GetActivated(VL_IControl *This) { return ((VL_BASEMENU *)This)->Activated; }

static void BaseMenu_SetActivated(VL_IControl *This, UINT8 ActivatedValue) {
    VL_BASEMENU *m = (VL_BASEMENU *)This;
    if (IsPopUp(m)) return;
    if (ActivatedValue != VL_ACT_DEACTIVATED && ActivatedValue != VL_ACT_ACTIVATED) return;
    m->Activated = ActivatedValue;
    VL_RefreshControl(This);
}

static void RaiseClick(VL_BASEMENU *m) {
    VL_RaiseEvent(m->OnClick, m->Container, m);
}

static BOOL BaseMenu_ProcessMessage(VL_IControl *This, VL_MSG *pMsg) {
    VL_BASEMENU *m = (VL_BASEMENU *)This;
    if (IsPopUp(m) && !m->PoppedUp) return FALSE;
    if (m->ItemCount == 0 || m->Items == NULL) return FALSE;
    if (pMsg->Message == VL_MSG_PDBUTTONDOWN) {
        const INT16 px = pMsg->MsgParams.PDMsgParams.x;
        const INT16 py = pMsg->MsgParams.PDMsgParams.y;
        if (VL_PointInArea(px, py, m->x, m->y, m->Width, m->Height)) {
            /* Inside, both offsets are 0 .. size - 1. */
            const INT16 dx = VL_Sub16(px, m->x);
            const INT16 dy = VL_Sub16(py, m->y);
            const INT16 Margin = MarginOf(m);
            const INT16 Top = RowsTopOf(m);
            const BOOL InColumns = InRange(dx, Margin, (INT16)(m->Width - 1 - Margin));
            (void)VL_TakeFocus(This);
            /* Every part that answers a press spans the inner columns. */
            if (!InColumns) return TRUE;
            if (m->Style & VL_MENUSTYLE_SCROLL) {
                if (InRange(dy, Margin, (INT16)(Top - 1)) && m->FirstDisplayedIndex > 0) {
                    m->FirstDisplayedIndex = (INT16)(m->FirstDisplayedIndex - 1);
                    RefreshItems(m);
                }
                if (InRange(dy, (INT16)(m->Height - Top), (INT16)(m->Height - 1 - Margin)) &&
                    SumAtMost(m->FirstDisplayedIndex, (UINT16)m->DisplayedCount + 1u, m->ItemCount)) {
                    m->FirstDisplayedIndex = (INT16)(m->FirstDisplayedIndex + 1);
                    RefreshItems(m);
                }
            }
            if (InRange(dy, Top, (INT16)(m->Height - 1 - Top))) {
                const INT16 Row = WalkRows(m, (INT16)(dy - Top));
                if (Row >= 0) {
                    m->SelectedIndex = VL_Add16(m->FirstDisplayedIndex, Row);
                    RefreshItems(m);
                    RaiseClick(m);
                }
            }
            return TRUE;
        }
        VL_HideBaseMenu(m);  /* a pop-up menu only */
        return FALSE;
    }

    if (pMsg->Message == VL_MSG_KEYDOWN) {
        if (VL_ActivatedOf(This) == 0) return FALSE;
        const INT16 Old = m->SelectedIndex;
        /* Tests in a row, not a switch: gcc makes a jump table of that. */
        const UINT8 VK = pMsg->MsgParams.KDMsgParams.VKCode;
        if (VK == VL_VK_ENTER) {
            if (m->SelectedIndex == -1) return FALSE;
            RaiseClick(m);
            return TRUE;
        }
        if (VK == VL_VK_ESCAPE) {
            if (!IsPopUp(m)) return FALSE;
            VL_HideBaseMenu(m);
            return TRUE;
        }
        if (VK == VL_VK_LEFT || VK == VL_VK_RIGHT || VK == VL_VK_TAB || VK == VL_VK_SHIFTTAB) {
            VL_HideBaseMenu(m);  /* a pop-up menu only */
            return FALSE;
        }
        if (VK == VL_VK_UP) {
            if (m->SelectedIndex == -1) {
                m->SelectedIndex = VL_Sub16(m->ItemCount, 1);
            } else if (m->SelectedIndex > 0) {
                m->SelectedIndex = (INT16)(m->SelectedIndex - 1);
            }
        } else if (VK == VL_VK_DOWN) {
            if (m->SelectedIndex == -1) {
                m->SelectedIndex = 0;
            } else if (SumAtMost(m->SelectedIndex, 2u, m->ItemCount)) {
                m->SelectedIndex = (INT16)(m->SelectedIndex + 1);
            }
        } else {
            return IsPopUp(m);
        }
        if (m->SelectedIndex != Old) {
            /* Bring the selection into view. */
            if (m->SelectedIndex < m->FirstDisplayedIndex) m->FirstDisplayedIndex = m->SelectedIndex;
            if (SumAtMost(m->FirstDisplayedIndex, (UINT16)m->DisplayedCount, m->SelectedIndex)) {
                m->FirstDisplayedIndex = VL_Add16(VL_Sub16(m->SelectedIndex, m->DisplayedCount), 1);
            }
            RefreshItems(m);
        }
        return TRUE;
    }
    return FALSE;
}

static const VL_IControlVTBL BaseMenuOps VL_ROM_ATTR = {
    BaseMenu_Refresh, BaseMenu_GetActivated, BaseMenu_SetActivated, BaseMenu_ProcessMessage};

extern "C" {

void VL_CreateBaseMenu(VL_BASEMENU *pBaseMenu, INT16 x, INT16 y, INT16 Width, INT16 Height, VL_FONTNAME FontName,
                       VL_FONTSIZE FontSize, UINT8 Style, PTEXTSTR *Items, INT16 ItemCount) {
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
    VL_FillOperations(&BaseMenuVTBL, &BaseMenuOps, sizeof BaseMenuOps);
}

void VL_ShowBaseMenu(VL_BASEMENU *pBaseMenu, VL_IControlManager *ControlManager) {
    VL_BASEMENU *m = pBaseMenu;
    if (!IsPopUp(m)) return;
    m->ControlManager = ControlManager;
    if (!m->PoppedUp) {
        m->PoppedUp = TRUE;
        m->SelectedIndex = -1;
        VL_RefreshControl(&m->ControlIntf);
    }
}

void VL_HideBaseMenu(VL_BASEMENU *pBaseMenu) {
    VL_BASEMENU *m = pBaseMenu;
    if (!IsPopUp(m) || !m->PoppedUp) return;
    m->PoppedUp = FALSE;
    VL_FillRectangle(m->x, m->y, m->Width, m->Height, VL_GetBackgroundColor());
    if (m->ControlManager != NULL) VL_RefreshManager(m->ControlManager);
}

INT16 VL_GetBaseMenuSelectedIndex(VL_BASEMENU *pBaseMenu) { return pBaseMenu->SelectedIndex; }

void VL_SetBaseMenuSelectedIndex(VL_BASEMENU *pBaseMenu, INT16 SelectedIndexValue) {
    if (SelectedIndexValue < -1 || SelectedIndexValue >= pBaseMenu->ItemCount) return;
    pBaseMenu->SelectedIndex = SelectedIndexValue;
    VL_RefreshControl(&pBaseMenu->ControlIntf);
}

}  /* extern "C" */

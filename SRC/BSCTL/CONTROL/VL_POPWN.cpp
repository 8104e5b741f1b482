/* VL_POPWN.cpp - the pop-up window: raised frame, title bar with an optional
 * close box, and a client area that stays selected as the clip region after
 * the window paints itself. */
#include "VL_POPWN.h"

#include "VL_CRAL.h"
#include "VL_GI.h"
#include "VL_MTAL.h"
#include "VL_TEXT.h"
#include "../VL_BSUTIL.h"

// Paints the frame, title bar and close box, then clips to the client area and lets OnPaint fill
// it. Showing and hiding go through SetVisible, which repaints, restores the parent's controls and
// raises OnShow or OnHide. Each full paint sets Refreshed, which the control manager reads to
// learn that its controls were painted over. The client area is computed once, on creation, from
// the size and title height given there.
static VL_IWindowVTBL PopUpWindowVTBL;

static BOOL HasCloseBox(const VL_POPUPWINDOW *w) { return (w->Style & VL_WINDOWSTYLE_NOCLOSEBOX) ? FALSE : TRUE; }

static INT16 TitleHeight(VL_POPUPWINDOW *w) { return VL_GetTextHeight(w->Text, w->FontName, w->FontSize); }

static void PopUpWindow_Refresh(VL_IWindow *This) {
    VL_POPUPWINDOW *w = (VL_POPUPWINDOW *)This;
    const INT16 x = w->x;
    const INT16 y = w->y;
    const INT16 W = w->Width;
    const INT16 H = w->Height;
    if (!w->Visible) return;
    if (W < 8 || H < 8) return;

    VL_DeleteRegion();
    VL_FillRectangle(VL_Add16(x, 1), VL_Add16(y, 1), (INT16)(W - 2), (INT16)(H - 2), VL_CC_WindowColor);
    /* Light edges last, so the top-right and bottom-left corners are light. */
    VL_Draw3DEdge(x, y, W, H, TRUE);

    /* W and H are at least 8 here, so W - 24 and H - 8 cannot leave 16
     * bits and the size tests are exact; the coordinates wrap at 16 bits
     * like every other. */
    const INT16 TH = TitleHeight(w);
    const BOOL CloseBox = HasCloseBox(w);
    INT16 TitleWidth = (INT16)(W - 24);
    BOOL Title = TH <= (INT16)(H - 8) ? TRUE : FALSE;
    if (!CloseBox) {
        if (W < 24) Title = FALSE;
    } else {
        if (TH < 6 || TH > TitleWidth) Title = FALSE;
        TitleWidth = (INT16)(TitleWidth - TH);
    }
    if (Title) {
        const INT16 TitleY = VL_Add16(y, 4);
        VL_FillRectangle(VL_Add16(x, 4), TitleY, (INT16)(W - 8), TH, VL_CC_WindowTitleBackColor);
        if (CloseBox) {
            const INT16 Right = VL_Add16(x, W);
            const INT16 BoxX1 = VL_Sub16(VL_Sub16(Right, TH), 2);
            const INT16 BoxX2 = VL_Sub16(Right, 7);
            const INT16 BoxY1 = VL_Add16(y, 6);
            const INT16 BoxY2 = VL_Add16(VL_Add16(y, TH), 1);
            VL_DrawLine(BoxX1, BoxY1, BoxX2, BoxY2, VL_CC_WindowTitleTextColor);
            VL_DrawLine(BoxX2, BoxY1, BoxX1, BoxY2, VL_CC_WindowTitleTextColor);
        }
        VL_TextOutEx(VL_Add16(x, 12), TitleY, TitleWidth, TH, VL_CC_WindowTitleTextColor, w->Text, w->FontName,
                     w->FontSize);
    }

    VL_SelectRegion(&w->ClientRect, NULL);
    VL_RaiseEvent(w->OnPaint, w->Container, This);
    w->Refreshed = TRUE;
}

// The constant answer marks the window as one that the manager's Run shows at its start and hides
// at its end.
static UINT8 PopUpWindow_GetActivated(VL_IWindow *This) {
    (void)This;
    return VL_ACT_POPUP;
}

static void PopUpWindow_SetActivated(VL_IWindow *This, UINT8 ActivatedValue) {
    (void)This;
    (void)ActivatedValue;
}

/* Is px in the close box's columns, x + Width - TH - 4 .. x + Width - 5
 * (TH at least 1)? Exact without a wider sum: the distance from the box's
 * right column, (x + Width - 5) - px, must be 0 .. TH - 1, and is formed by
 * cases so that no step leaves 16 bits. */
static BOOL InCloseBoxColumns(INT16 px, INT16 x, INT16 Width, INT16 TH) {
    if (px <= x) {
        const UINT16 Left = (UINT16)((UINT16)x - (UINT16)px);
        if (Width >= 5) {
            const INT16 Room = (INT16)((INT16)(TH - Width) + 4);
            return (Room >= 0 && Left <= (UINT16)Room) ? TRUE : FALSE;
        }
        const UINT16 Short = (UINT16)(5u - (UINT16)Width);
        return (Left >= Short && (UINT16)(Left - Short) < (UINT16)TH) ? TRUE : FALSE;
    }
    if (Width < 6) return FALSE;
    const UINT16 Right = (UINT16)((UINT16)px - (UINT16)x);
    const UINT16 Span = (UINT16)(Width - 5);
    return (Right <= Span && (UINT16)(Span - Right) < (UINT16)TH) ? TRUE : FALSE;
}

static BOOL PopUpWindow_ProcessMessage(VL_IWindow *This, VL_MSG *pMsg) {
    VL_POPUPWINDOW *w = (VL_POPUPWINDOW *)This;
    if (!w->Visible) return FALSE;
    if (pMsg->Message == VL_MSG_PDBUTTONDOWN && HasCloseBox(w)) {
        const INT16 TH = TitleHeight(w);
        const INT16 px = pMsg->MsgParams.PDMsgParams.x;
        const INT16 py = pMsg->MsgParams.PDMsgParams.y;
        const INT16 y = w->y;
        if (TH >= 1 && py >= y && (UINT16)((UINT16)py - (UINT16)y) >= 4u &&
            (UINT16)((UINT16)py - (UINT16)y - 4u) < (UINT16)TH && InCloseBoxColumns(px, w->x, w->Width, TH)) {
            VL_SetWindowVisible(This, FALSE);
            return TRUE;
        }
    }
    if (pMsg->Message == VL_MSG_KEYDOWN && pMsg->MsgParams.KDMsgParams.VKCode == VL_VK_ALTF4) {
        VL_SetWindowVisible(This, FALSE);
        return TRUE;
    }
    return FALSE;
}

static BOOL PopUpWindow_GetVisible(VL_IWindow *This) { return ((VL_POPUPWINDOW *)This)->Visible; }

static void PopUpWindow_SetVisible(VL_IWindow *This, BOOL VisibleValue) {
    VL_POPUPWINDOW *w = (VL_POPUPWINDOW *)This;
    if (VisibleValue == TRUE) {
        if (w->Visible) return;
        w->Visible = TRUE;
        This->VPTR->Refresh(This);
        VL_RaiseEvent(w->OnShow, w->Container, This);
        return;
    }
    if (!w->Visible) return;
    w->Visible = FALSE;
    VL_DeleteRegion();
    VL_FillRectangle(w->x, w->y, w->Width, w->Height, VL_GetBackgroundColor());
    if (w->ParentControlManager != NULL) {
        VL_RefreshManager(w->ParentControlManager);
    }
    VL_RaiseEvent(w->OnHide, w->Container, This);
}

// Reading clears the flag, so each report is good for one reader; a second call gets FALSE until
// the next full paint.
static BOOL PopUpWindow_GetLastRefreshed(VL_IWindow *This) {
    VL_POPUPWINDOW *w = (VL_POPUPWINDOW *)This;
    const BOOL Kept = w->Refreshed;
    w->Refreshed = FALSE;
    return Kept;
}

static void PopUpWindow_GetClientRect(VL_IWindow *This, VL_RECT *pClientRect) {
    if (pClientRect == NULL) return;
    *pClientRect = ((VL_POPUPWINDOW *)This)->ClientRect;
}

// The entries must stay in the order of the table type's members, since the block is copied byte
// for byte.
static const VL_IWindowVTBL PopUpWindowOps VL_ROM_ATTR = {
    PopUpWindow_Refresh, PopUpWindow_GetActivated, PopUpWindow_SetActivated, PopUpWindow_ProcessMessage,
    PopUpWindow_GetVisible, PopUpWindow_SetVisible, PopUpWindow_GetLastRefreshed, PopUpWindow_GetClientRect};

extern "C" void VL_CreatePopUpWindow(VL_POPUPWINDOW *pPopUpWindow, INT16 x, INT16 y, INT16 Width, INT16 Height,
                                     VL_FONTNAME FontName, VL_FONTSIZE FontSize, UINT8 Style, PTEXTSTR Text,
                                     VL_IControlManager *ParentControlManager) {
    VL_POPUPWINDOW *w = pPopUpWindow;
    w->WindowIntf.VPTR = &PopUpWindowVTBL;
    w->Container = NULL;
    w->ParentControlManager = ParentControlManager;
    w->Visible = FALSE;
    w->Refreshed = FALSE;
    w->x = x;
    w->y = y;
    w->Width = Width;
    w->Height = Height;
    w->FontName = FontName;
    w->FontSize = FontSize;
    w->Style = Style;
    w->Text = Text;
    w->OnShow = NULL;
    w->OnHide = NULL;
    w->OnPaint = NULL;
    /* From here on the fields, not the arguments: only w lives across the
     * calls. */
    const INT16 TH = TitleHeight(w);
    const INT16 W = w->Width;
    const INT16 H = w->Height;
    /* TH + 8 <= Height, exact in 16 bits: Height - 8 is only formed once
     * Height is at least 8. */
    if (TH >= 0 && W >= 8 && H >= 8 && TH <= (INT16)(H - 8)) {
        w->ClientRect.x = VL_Add16(w->x, 4);
        w->ClientRect.y = VL_Add16(VL_Add16(w->y, TH), 4);
        w->ClientRect.Width = (INT16)(W - 8);
        w->ClientRect.Height = (INT16)(H - TH - 8);
    } else {
        w->ClientRect.x = 0;
        w->ClientRect.y = 0;
        w->ClientRect.Width = 0;
        w->ClientRect.Height = 0;
    }
    VL_FillOperations(&PopUpWindowVTBL, &PopUpWindowOps, sizeof PopUpWindowOps);
}

/* VL_BSCM.cpp - the base control manager.
 *
 * Runs a program's array of controls without any window system: the message
 * loop, routing in array order, focus movement by Tab, Shift+Tab and the
 * arrows, three-layer painting and the delayed refresh. Every call to a
 * control, window or manager goes through its operations table. */
#include "VL_BSCM.h"

#include "VL_GI.h"
#include "VL_MTAL.h"
#include "../VL_BSUTIL.h"

static VL_IControlManagerVTBL BaseControlManagerVTBL;

static void VL_RefreshBaseControlManagerCont(VL_BASECONTROLMANAGER *pBaseControlManager);

static const VL_IControlManagerVTBL BaseControlManagerOps VL_ROM_ATTR = {
    BaseControlManager_Refresh, BaseControlManager_ProcessMessag, BaseControlManager_Run, BaseControlManager_Exit};

/* Shared by the base controls (declared in VL_BSUTIL.h). Byte by byte, so
 * program memory is read the same way on every target. */
void VL_FillOperations(void *Table, const void *RomTable, UINT8 Size) {
    UINT8 *To = (UINT8 *)Table;
    const UINT8 *From = (const UINT8 *)RomTable;
    VL_Lock();
    for (UINT8 i = 0; i < Size; ++i) To[i] = VL_ROM_BYTE(From + i);
    VL_Unlock();
}

void VL_RefreshControl(VL_IControl *Control) { Control->VPTR->Refresh(Control); }

UINT8 VL_ActivatedOf(VL_IControl *Control) { return Control->VPTR->GetActivated(Control); }

void VL_SetControlActivated(VL_IControl *Control, UINT8 ActivatedValue) {
    Control->VPTR->SetActivated(Control, ActivatedValue);
}

void VL_RefreshManager(VL_IControlManager *Manager) { Manager->VPTR->Refresh(Manager); }

BOOL VL_WindowVisible(VL_IWindow *Window) { return Window->VPTR->GetVisible(Window); }

void VL_SetWindowVisible(VL_IWindow *Window, BOOL VisibleValue) { Window->VPTR->SetVisible(Window, VisibleValue); }

BOOL VL_WindowLastRefreshed(VL_IWindow *Window) { return Window->VPTR->GetLastRefreshed(Window); }

void VL_RaiseEvent(VL_EVENTHANDLER Handler, void *Container, void *Sender) {
    if (Handler != NULL) Handler(Container, Sender, NULL);
}

BOOL VL_TakeFocus(VL_IControl *Control) {
    if (VL_ActivatedOf(Control) != VL_ACT_DEACTIVATED) return FALSE;
    VL_SetControlActivated(Control, VL_ACT_ACTIVATED);
    return TRUE;
}

void VL_Draw3DEdge(INT16 x, INT16 y, INT16 Width, INT16 Height, BOOL Raised) {
    /* The dark pair first, then the light one; the bottom-right pair is the
     * dark one when raised. */
    for (UINT8 Pass = 0; Pass < 2; ++Pass) {
        const VL_COLOR Color = Pass == 0 ? VL_CC_3DDarkEdgeColor : VL_CC_3DLightEdgeColor;
        const BOOL BottomRight = (Pass == 0) == (Raised != FALSE) ? TRUE : FALSE;
        VL_DrawHorizontalLine(x, BottomRight ? VL_Last16(y, Height) : y, Width, Color);
        VL_DrawVerticalLine(BottomRight ? VL_Last16(x, Width) : x, y, Height, Color);
    }
}

/* The control at Index, or NULL. */
static VL_IControl *ControlAt(VL_BASECONTROLMANAGER *p, INT16 Index) {
    if (p->Controls == NULL || Index < 0 || Index >= p->MaxControlCount) return NULL;
    return p->Controls[Index];
}

/* Number of entries the loops may visit: ControlCount, never beyond the
 * array the program gave. */
static INT16 UsedCount(VL_BASECONTROLMANAGER *p) {
    if (p->Controls == NULL) return 0;
    INT16 n = p->ControlCount;
    if (n > p->MaxControlCount) n = p->MaxControlCount;
    return n < 0 ? 0 : n;
}

/* Is the container window a pop-up (one that Run shows and takes down)? */
static BOOL IsPopUpWindow(VL_IWindow *w) {
    return (w != NULL && w->VPTR->GetActivated(w) == VL_ACT_POPUP) ? TRUE : FALSE;
}

/* The lowest used index other than Skip whose control holds the focus, or
 * -1. The count is read again before every entry: a control's answer may
 * change the list. */
static INT16 FindFocus(VL_BASECONTROLMANAGER *p, INT16 Skip) {
    for (INT16 i = 0; i < UsedCount(p); ++i) {
        VL_IControl *c = p->Controls[i];
        if (i != Skip && c != NULL && VL_ActivatedOf(c) == VL_ACT_ACTIVATED) return i;
    }
    return -1;
}

extern "C" {

void VL_CreateBaseControlManager(VL_BASECONTROLMANAGER *pBaseControlManager, VL_IControl **Controls,
                                 INT16 MaxControlCount) {
    VL_CreateBaseControlManagerEx(pBaseControlManager, NULL, Controls, MaxControlCount);
}

void VL_CreateBaseControlManagerEx(VL_BASECONTROLMANAGER *pBaseControlManager, VL_IWindow *ContainerControl,
                                   VL_IControl **Controls, INT16 MaxControlCount) {
    VL_FillOperations(&BaseControlManagerVTBL, &BaseControlManagerOps, sizeof BaseControlManagerOps);
    pBaseControlManager->ControlManagerIntf.VPTR = &BaseControlManagerVTBL;
    pBaseControlManager->Container = NULL;
    pBaseControlManager->ContainerControl = ContainerControl;
    pBaseControlManager->Controls = Controls;
    pBaseControlManager->MaxControlCount = MaxControlCount;
    pBaseControlManager->ControlCount = MaxControlCount;
    pBaseControlManager->ExitCode = 0;
    pBaseControlManager->RefreshDelayedEnabled = FALSE;
    pBaseControlManager->RefreshDelayedNeeded = FALSE;
    pBaseControlManager->RefreshDelayed = FALSE;
    pBaseControlManager->OnPaint = NULL;
    pBaseControlManager->OnMessage = NULL;
}

void VL_ClearBaseControlManagerContro(VL_BASECONTROLMANAGER *pBaseControlManager) {
    VL_IControl **Entry = pBaseControlManager->Controls;
    if (Entry != NULL) {
        for (INT16 n = pBaseControlManager->MaxControlCount; n > 0; --n) *Entry++ = NULL;
    }
    pBaseControlManager->ControlCount = 0;
}

BOOL VL_AddBaseControlManagerControl(VL_BASECONTROLMANAGER *pBaseControlManager, VL_IControl *Control) {
    VL_BASECONTROLMANAGER *p = pBaseControlManager;
    if (p->Controls == NULL || p->ControlCount < 0 || p->ControlCount >= p->MaxControlCount) return FALSE;
    p->Controls[p->ControlCount] = Control;
    p->ControlCount = (INT16)(p->ControlCount + 1);
    return TRUE;
}

void BaseControlManager_Refresh(VL_IControlManager *This) {
    VL_BASECONTROLMANAGER *p = (VL_BASECONTROLMANAGER *)This;
    if (p->RefreshDelayedNeeded) {
        p->RefreshDelayed = TRUE;
        return;
    }
    p->RefreshDelayed = FALSE;
    VL_DeleteRegion();
    VL_RaiseEvent(p->OnPaint, p->Container, This);
    if (p->ContainerControl != NULL) {
        VL_IWindow *w = p->ContainerControl;
        if (!VL_WindowLastRefreshed(w)) {
            w->VPTR->Refresh(w);
            /* Called for its side effect: reading the flag clears it, so
             * this repaint is not taken later for one the window did on
             * its own (ProcessMessage repaints the controls after those). */
            (void)VL_WindowLastRefreshed(w);
        }
        if (!VL_WindowVisible(w)) return;
    }
    VL_RefreshBaseControlManagerCont(p);
}

BOOL BaseControlManager_ProcessMessag(VL_IControlManager *This, VL_MSG *pMsg) {
    VL_BASECONTROLMANAGER *p = (VL_BASECONTROLMANAGER *)This;
    BOOL Result1 = FALSE;
    INT16 i;

    if (p->OnMessage != NULL) p->OnMessage(p->Container, This, pMsg);
    if (p->RefreshDelayedEnabled) p->RefreshDelayedNeeded = TRUE;

    /* The focus holder before the message. */
    const INT16 LastFocusIndex = FindFocus(p, -1);

    /* Offer the message in array order until a control takes it. */
    for (i = 0; i < UsedCount(p); ++i) {
        VL_IControl *c = p->Controls[i];
        if (c != NULL && c->VPTR->ProcessMessage(c, pMsg)) {
            Result1 = TRUE;
            break;
        }
    }
    if (!Result1 && p->ContainerControl != NULL) {
        VL_IWindow *w = p->ContainerControl;
        if (w->VPTR->ProcessMessage(w, pMsg)) Result1 = TRUE;
    }

    /* The window repainted itself over the controls: bring them back. */
    if (p->ContainerControl != NULL) {
        VL_IWindow *w = p->ContainerControl;
        if (VL_WindowLastRefreshed(w) == TRUE) VL_RefreshBaseControlManagerCont(p);
    }

    /* Focus step on a key that nobody took. */
    const INT16 Count = UsedCount(p);
    if (!Result1 && Count > 0 && pMsg->Message == VL_MSG_KEYDOWN) {
        INT16 TabMovedVal = 0;
        switch (pMsg->MsgParams.KDMsgParams.VKCode) {
            case VL_VK_UP:
            case VL_VK_LEFT:
            case VL_VK_SHIFTTAB: TabMovedVal = -1; break;
            case VL_VK_DOWN:
            case VL_VK_RIGHT:
            case VL_VK_TAB: TabMovedVal = 1; break;
            default: TabMovedVal = 0; break;
        }
        if (TabMovedVal != 0) {
            INT16 Move1;
            if (LastFocusIndex == -1) {
                Move1 = TabMovedVal > 0 ? 0 : (INT16)(Count - 1);
            } else {
                Move1 = LastFocusIndex > Count - 1 ? (INT16)(Count - 1) : LastFocusIndex;
            }
            INT16 Move2 = Move1;
            for (;;) {
                VL_IControl *c = ControlAt(p, Move2);
                if (c != NULL && VL_TakeFocus(c)) break;
                Move2 = (INT16)(Move2 + TabMovedVal);
                if (Move2 < 0) Move2 = (INT16)(Count - 1);
                if (Move2 > Count - 1) Move2 = 0;
                if (Move2 == Move1) break;
            }
        }
    }

    /* Focus bookkeeping: the old holder loses the focus once another control
     * has taken it. */
    INT16 FocusIndex = FindFocus(p, LastFocusIndex);
    if (LastFocusIndex != -1) {
        VL_IControl *c = ControlAt(p, LastFocusIndex);
        if (FocusIndex == -1 && c != NULL && VL_ActivatedOf(c) == VL_ACT_ACTIVATED) FocusIndex = LastFocusIndex;
        /* Read again: the answer above may have changed the list. */
        c = ControlAt(p, LastFocusIndex);
        if (FocusIndex != LastFocusIndex && c != NULL) VL_SetControlActivated(c, VL_ACT_DEACTIVATED);
    }

    if (p->RefreshDelayedEnabled) {
        p->RefreshDelayedNeeded = FALSE;
        if (p->RefreshDelayed) VL_RefreshManager(This);
    }
    return Result1;
}

/* The message loop of Run: until an exit code is set or the pop-up
 * container is hidden. Out of line, so that its message record is not on the
 * stack while Run paints the first screen. */
static VL_NOINLINE void DispatchUntilExit(VL_IControlManager *This, VL_IWindow *w) {
    VL_BASECONTROLMANAGER *p = (VL_BASECONTROLMANAGER *)This;
    while (p->ExitCode == 0) {
        if (IsPopUpWindow(w) && !VL_WindowVisible(w)) break;
        VL_MSG Msg;
        VL_GetMessage(&Msg);
        (void)This->VPTR->ProcessMessage(This, &Msg);
    }
}

INT8 BaseControlManager_Run(VL_IControlManager *This) {
    VL_BASECONTROLMANAGER *p = (VL_BASECONTROLMANAGER *)This;
    VL_IWindow *w = p->ContainerControl;
    INT16 i;

    if (IsPopUpWindow(w)) VL_SetWindowVisible(w, TRUE);
    if (w != NULL && !VL_WindowVisible(w)) return p->ExitCode;

    VL_RefreshManager(This);

    /* Initial focus: one walk from the last control down to the first keeps
     * a holder if there is one, else picks the lowest focusable control. */
    BOOL HasFocus = FALSE;
    INT16 FirstFree = -1;
    for (i = (INT16)(UsedCount(p) - 1); i >= 0; --i) {
        VL_IControl *c = ControlAt(p, i);
        if (c == NULL) continue;
        const UINT8 a = VL_ActivatedOf(c);
        if (a == VL_ACT_ACTIVATED) HasFocus = TRUE;
        if (a == VL_ACT_DEACTIVATED) FirstFree = i;
    }
    if (!HasFocus && FirstFree != -1) {
        VL_SetControlActivated(ControlAt(p, FirstFree), VL_ACT_ACTIVATED);
    }

    p->ExitCode = 0;
    DispatchUntilExit(This, w);

    if (IsPopUpWindow(w)) VL_SetWindowVisible(w, FALSE);
    return p->ExitCode;
}

void BaseControlManager_Exit(VL_IControlManager *This, INT8 ExitCode) {
    ((VL_BASECONTROLMANAGER *)This)->ExitCode = ExitCode;
}

}  /* extern "C" */

/* Paints the controls in three layers: those that never take the focus,
 * then ordinary ones, then pop-ups; array order within a layer. */
static void VL_RefreshBaseControlManagerCont(VL_BASECONTROLMANAGER *pBaseControlManager) {
    VL_BASECONTROLMANAGER *p = pBaseControlManager;
    for (UINT8 Layer = 0; Layer < 3; ++Layer) {
        for (INT16 i = 0; i < UsedCount(p); ++i) {
            VL_IControl *c = p->Controls[i];
            if (c == NULL) continue;
            const UINT8 a = VL_ActivatedOf(c);
            const UINT8 Of = a == VL_ACT_NOFOCUS ? 0 : (a == VL_ACT_POPUP ? 2 : 1);
            if (Of == Layer) VL_RefreshControl(c);
        }
    }
}

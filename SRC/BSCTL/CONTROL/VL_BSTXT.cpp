/* VL_BSTXT.cpp - the base text box: one line of printable ASCII in a buffer
 * of the program's, edited at its end, with a caret while focused.
 *
 * Buffer invariant: every byte from the terminating NUL up to index MaxLength
 * is NUL, so adding a character never has to write a new terminator. */
#include "VL_BSTXT.h"

#include "VL_CRAL.h"
#include "VL_GI.h"
#include "VL_MTAL.h"
#include "VL_TEXT.h"
#include "../VL_BSUTIL.h"

static VL_IControlVTBL BaseTextBoxVTBL;

static BOOL HasBorder(const VL_BASETEXTBOX *t) { return (t->Style & VL_TEXTBOXSTYLE_NOBORDER) ? FALSE : TRUE; }

static void BaseTextBox_Refresh(VL_IControl *This) {
    VL_BASETEXTBOX *t = (VL_BASETEXTBOX *)This;
    const INT16 W = t->Width;
    const INT16 H = t->Height;
    const BOOL Border = HasBorder(t);
    VL_FillRectangle(t->x, t->y, W, H, VL_CC_TextBoxColor);
    if (Border) {
        if (W < 8 || H < 8) return;
        VL_DrawRectangle(t->x, t->y, W, H, VL_CC_TextBoxBorderColor);
    }
    /* The text sits 4 pixels inside a border, in the whole box without. */
    const INT16 Inset = Border ? 4 : 0;
    const VL_XCOORD TextX = VL_Add16(t->x, Inset);
    const VL_YCOORD TextY = VL_Add16(t->y, Inset);
    const INT16 MaxTextWidth = (INT16)(W - 2 * Inset);
    const INT16 MaxTextHeight = (INT16)(H - 2 * Inset);
    VL_TextOutEx(TextX, TextY, MaxTextWidth, MaxTextHeight, VL_CC_ControlTextColor, t->Text, t->FontName, t->FontSize);
    if (t->Activated == VL_ACT_ACTIVATED) {
        const INT16 TW = VL_GetTextWidth(t->Text, t->FontName, t->FontSize);
        const INT16 TH = VL_GetTextHeight(t->Text, t->FontName, t->FontSize);
        /* The caret is left out once the text no longer fits: with a border
         * it may end on the last column (TW <= MaxTextWidth, and W - 7
         * cannot overflow), without one it may not. */
        if (TW < (INT16)(MaxTextWidth + Border) && TH <= MaxTextHeight) {
            VL_DrawVerticalLine(VL_Add16(TextX, TW), TextY, TH, VL_CC_ControlTextColor);
        }
    }
}

static UINT8 BaseTextBox_GetActivated(VL_IControl *This) { return ((VL_BASETEXTBOX *)This)->Activated; }

static void BaseTextBox_SetActivated(VL_IControl *This, UINT8 ActivatedValue) {
    if (ActivatedValue != VL_ACT_DEACTIVATED && ActivatedValue != VL_ACT_ACTIVATED) return;
    ((VL_BASETEXTBOX *)This)->Activated = ActivatedValue;
    VL_RefreshControl(This);
}

static BOOL BaseTextBox_ProcessMessage(VL_IControl *This, VL_MSG *pMsg) {
    VL_BASETEXTBOX *t = (VL_BASETEXTBOX *)This;
    if (pMsg->Message == VL_MSG_PDBUTTONDOWN) {
        if (VL_PointInArea(pMsg->MsgParams.PDMsgParams.x, pMsg->MsgParams.PDMsgParams.y, t->x, t->y, t->Width,
                           t->Height)) {
            /* Takes the focus but leaves the press to the controls after it. */
            (void)VL_TakeFocus(This);
        }
    }
    if (pMsg->Message != VL_MSG_KEYDOWN) return FALSE;
    if (VL_ActivatedOf(This) == VL_ACT_DEACTIVATED) return FALSE;
    if (t->Text == NULL) return FALSE;
    const UINT16 MaxLength = t->MaxLength;
    PTEXTSTR End = t->Text;
    UINT16 TextLen = 0;
    while (TextLen < MaxLength && *End != 0) {
        ++TextLen;
        ++End;
    }
    const UINT8 KeyASCII = pMsg->MsgParams.KDMsgParams.KeyASCII;
    if (KeyASCII >= 0x20 && KeyASCII <= 0x7E && TextLen < MaxLength) {
        *End = KeyASCII;
        VL_RefreshControl(This);
        return TRUE;
    }
    if (pMsg->MsgParams.KDMsgParams.VKCode == VL_VK_BACKSPACE && TextLen > 0) {
        End[-1] = 0;
        VL_RefreshControl(This);
        return TRUE;
    }
    return FALSE;
}

static const VL_IControlVTBL BaseTextBoxOps VL_ROM_ATTR = {
    BaseTextBox_Refresh, BaseTextBox_GetActivated, BaseTextBox_SetActivated, BaseTextBox_ProcessMessage};

extern "C" VL_NOINLINE void VL_CreateBaseTextBox(VL_BASETEXTBOX *pBaseTextBox, INT16 x, INT16 y, INT16 Width, INT16 Height,
                                     VL_FONTNAME FontName, VL_FONTSIZE FontSize, UINT8 Style, PTEXTSTR Text,
                                     UINT16 MaxLength) {
    VL_BASETEXTBOX *t = pBaseTextBox;
    t->ControlIntf.VPTR = &BaseTextBoxVTBL;
    t->Container = NULL;
    t->Activated = VL_ACT_DEACTIVATED;
    t->x = x;
    t->y = y;
    t->Width = Width;
    t->Height = Height;
    t->FontName = FontName;
    t->FontSize = FontSize;
    t->Style = Style;
    t->Text = Text;
    t->MaxLength = MaxLength;
    if (Text != NULL) {
        /* MaxLength + 1 bytes, counted down in 16 bits (MaxLength may be
         * 65535). */
        PTEXTSTR q = Text;
        for (UINT16 n = MaxLength;; --n) {
            *q++ = 0;
            if (n == 0) break;
        }
    }
    VL_FillOperations(&BaseTextBoxVTBL, &BaseTextBoxOps, sizeof BaseTextBoxOps);
}

/* VL_BSBTN.cpp - the base push button: a raised 3D button that takes the
 * focus and sinks while pressed, or a flat button that never takes it. */
#include "VL_BSBTN.h"

#include "VL_CRAL.h"
#include "VL_GI.h"
#include "VL_MTAL.h"
#include "VL_TEXT.h"
#include "../VL_BSUTIL.h"

// Draws and runs a push button through one table of operations that all buttons share. The table
// is filled from a constant copy during creation, so a button has to be created before anything
// calls it. Pointer messages drive the Pressed flag and redraw only the edges, while a change of
// Activated repaints the whole button. The program hears of a click through OnClick, raised by a
// release inside the button or by Enter while it has the focus.
static VL_IControlVTBL BaseButtonVTBL;

static BOOL IsFlat(const VL_BASEBUTTON *b) { return (b->Style & VL_BUTTONSTYLE_FLAT) ? TRUE : FALSE; }

/* A flat button has no edges to raise or sink. */
static void DrawEdges(VL_BASEBUTTON *b, BOOL Raised) {
    if (!IsFlat(b)) VL_Draw3DEdge(b->x, b->y, b->Width, b->Height, Raised);
}

static void BaseButton_Refresh(VL_IControl *This) {
    VL_BASEBUTTON *b = (VL_BASEBUTTON *)This;
    VL_COLOR TextColor = VL_CC_ControlTextColor;
    VL_COLOR FillColor = VL_CC_ButtonColor;
    if (!IsFlat(b) && b->Activated == VL_ACT_ACTIVATED) {
        TextColor = VL_CC_ButtonActivatedTextColor;
        FillColor = VL_CC_ButtonActivatedBackColor;
    }
    const INT16 TW = VL_GetTextWidth(b->Text, b->FontName, b->FontSize);
    const INT16 TH = VL_GetTextHeight(b->Text, b->FontName, b->FontSize);
    const INT16 W = b->Width;
    const INT16 H = b->Height;
    /* A raised button keeps a 1-pixel edge and a 2-pixel text margin; a flat
     * one fills and writes its whole rectangle. */
    const INT16 Edge = IsFlat(b) ? 0 : 1;
    // Below 4 pixels, W - 4 * Edge would be negative; at exactly 4 the text room is 0.
    if (Edge && (W < 4 || H < 4)) return;
    VL_FillRectangle(VL_Add16(b->x, Edge), VL_Add16(b->y, Edge), (INT16)(W - 2 * Edge), (INT16)(H - 2 * Edge),
                     FillColor);
    DrawEdges(b, TRUE);
    const INT16 RoomX = (INT16)(W - 4 * Edge);
    const INT16 RoomY = (INT16)(H - 4 * Edge);
    const INT16 MaxTextWidth = RoomX < TW ? RoomX : TW;
    const INT16 MaxTextHeight = RoomY < TH ? RoomY : TH;
    /* Centred by the limits. A limit never exceeds its size, so the slack
     * is 0..65535, exact in unsigned 16 bits, and halving it (truncating
     * toward zero) is a shift: no division routine on a CPU without one. */
    const UINT16 SlackX = (UINT16)((UINT16)W - (UINT16)MaxTextWidth);
    const UINT16 SlackY = (UINT16)((UINT16)H - (UINT16)MaxTextHeight);
    // A raised button 60 wide with text 31 wide has RoomX 56, limit 31 and slack 29, so the text
    // starts 14 pixels in. Text 80 wide is cut to 56, leaving slack 4 and a start at 2.
    const VL_XCOORD TextX = VL_Add16(b->x, (INT16)(SlackX >> 1));
    const VL_YCOORD TextY = VL_Add16(b->y, (INT16)(SlackY >> 1));
    VL_TextOutEx(TextX, TextY, MaxTextWidth, MaxTextHeight, TextColor, b->Text, b->FontName, b->FontSize);
}

static UINT8 BaseButton_GetActivated(VL_IControl *This) { return ((VL_BASEBUTTON *)This)->Activated; }

static void BaseButton_SetActivated(VL_IControl *This, UINT8 ActivatedValue) {
    VL_BASEBUTTON *b = (VL_BASEBUTTON *)This;
    // A flat button keeps the VL_ACT_NOFOCUS from its creation, and VL_TakeFocus refuses anything
    // but VL_ACT_DEACTIVATED.
    if (IsFlat(b)) return;
    if (ActivatedValue != VL_ACT_DEACTIVATED && ActivatedValue != VL_ACT_ACTIVATED) return;
    b->Activated = ActivatedValue;
    VL_RefreshControl(This);
}

static BOOL BaseButton_ProcessMessage(VL_IControl *This, VL_MSG *pMsg) {
    VL_BASEBUTTON *b = (VL_BASEBUTTON *)This;
    const UINT8 Message = pMsg->Message;
    if (Message == VL_MSG_PDMOVE || Message == VL_MSG_PDBUTTONUP || Message == VL_MSG_PDBUTTONDOWN) {
        const BOOL Inside = VL_PointInArea(pMsg->MsgParams.PDMsgParams.x, pMsg->MsgParams.PDMsgParams.y, b->x, b->y,
                                           b->Width, b->Height);
        if (Inside) {
            if (Message == VL_MSG_PDBUTTONDOWN && !b->Pressed) {
                b->Pressed = TRUE;
                (void)VL_TakeFocus(This);
                // Has to follow VL_TakeFocus: gaining the focus repaints the button with raised
                // edges, which would undo the sunken look.
                DrawEdges(b, FALSE);
                return TRUE;
            }
            if (Message == VL_MSG_PDMOVE && b->Pressed) {
                DrawEdges(b, FALSE);
                return FALSE;
            }
            if (Message == VL_MSG_PDBUTTONUP && b->Pressed) {
                b->Pressed = FALSE;
                DrawEdges(b, TRUE);
                // Raised last, once Pressed is cleared and the edges are up, so the button draws
                // nothing over what the handler paints.
                VL_RaiseEvent(b->OnClick, b->Container, This);
                return TRUE;
            }
            return FALSE;
        }
        // Dragging out raises the edges but keeps Pressed, so returning sinks them again and a
        // release inside still clicks. A release outside clears Pressed without a click.
        if (b->Pressed) {
            if (Message == VL_MSG_PDBUTTONUP) b->Pressed = FALSE;
            DrawEdges(b, TRUE);
        }
        return FALSE;
    }
    if (Message == VL_MSG_KEYDOWN) {
        if (VL_ActivatedOf(This) == VL_ACT_ACTIVATED &&
            pMsg->MsgParams.KDMsgParams.VKCode == VL_VK_ENTER) {
            VL_RaiseEvent(b->OnClick, b->Container, This);
            return TRUE;
        }
        // Leaving other keys untaken lets the control manager use Tab and the arrows to move the
        // focus.
        return FALSE;
    }
    return FALSE;
}

// Filled by position, so the order must match the members of VL_IControlVTBL.
static const VL_IControlVTBL BaseButtonOps VL_ROM_ATTR = {
    BaseButton_Refresh, BaseButton_GetActivated, BaseButton_SetActivated, BaseButton_ProcessMessage};

// Draws nothing. Text is kept as a pointer, so the string must outlive the button.
extern "C" VL_NOINLINE void VL_CreateBaseButton(VL_BASEBUTTON *pBaseButton, INT16 x, INT16 y, INT16 Width, INT16 Height,
                                    VL_FONTNAME FontName, VL_FONTSIZE FontSize, UINT8 Style, PTEXTSTR Text) {
    pBaseButton->ControlIntf.VPTR = &BaseButtonVTBL;
    pBaseButton->Container = NULL;
    pBaseButton->Activated = (Style & VL_BUTTONSTYLE_FLAT) ? VL_ACT_NOFOCUS : VL_ACT_DEACTIVATED;
    pBaseButton->Pressed = FALSE;
    pBaseButton->x = x;
    pBaseButton->y = y;
    pBaseButton->Width = Width;
    pBaseButton->Height = Height;
    pBaseButton->FontName = FontName;
    pBaseButton->FontSize = FontSize;
    pBaseButton->Style = Style;
    pBaseButton->Text = Text;
    pBaseButton->OnClick = NULL;
    // Every creation copies the same bytes again; the size is passed as a UINT8, so the table must
    // stay within 255 bytes.
    VL_FillOperations(&BaseButtonVTBL, &BaseButtonOps, sizeof BaseButtonOps);
}

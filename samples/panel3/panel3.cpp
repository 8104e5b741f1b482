/* panel3 - a pop-up window with OK and Cancel buttons. OK ends the loop with
 * 1, Cancel with -1, Alt+F4 or the close box with 0. */
#include "VL.h"

static VL_POPUPWINDOW PopUpWindow1;
static VL_BASECONTROLMANAGER BaseControlManager1;
static VL_BASEBUTTON OKBaseBtn;
static VL_BASEBUTTON CancelBaseBtn;
// Static storage, so both entries start out null. The length has to agree with the count given to
// VL_CreateBaseControlManagerEx; a third button needs both raised.
static VL_IControl *pControls[2];

/* "基本窗口 3" (basic window 3) */
static TEXTCHAR WindowTitle[] = "\xBB\xF9\xB1\xBE\xB4\xB0\xBF\xDA" " 3";
/* "带有控件的基本窗口" (a basic window with controls) */
static TEXTCHAR PaintText[] = "\xB4\xF8\xD3\xD0\xBF\xD8\xBC\xFE\xB5\xC4\xBB\xF9\xB1\xBE\xB4\xB0\xBF\xDA";
/* "确定" (OK) and "取消" (Cancel) */
static TEXTCHAR OKText[] = "\xC8\xB7\xB6\xA8";
static TEXTCHAR CancelText[] = "\xC8\xA1\xCF\xFB";

static void PopUpWindow1_Paint(void *Container, void *Sender, void *EventParams) {
    (void)Container;
    (void)Sender;
    (void)EventParams;
    VL_RECT Rect1;
    // Asking for the client rectangle on every paint keeps the fill and the text offset tied to
    // the window rather than to fixed screen positions.
    PopUpWindow1.WindowIntf.VPTR->GetClientRect(&PopUpWindow1.WindowIntf, &Rect1);
    // The fill comes before the text, since it covers the whole client area and would erase
    // anything drawn earlier.
    VL_FillRectangle(Rect1.x, Rect1.y, Rect1.Width, Rect1.Height, VL_CC_WindowColor);
    VL_TextOut((VL_XCOORD)(Rect1.x + 32), (VL_YCOORD)(Rect1.y + 16), VL_CC_Black, PaintText, VL_FONTNAME_DEFAULT,
               VL_FONTSIZE_16);
}

static void OKBaseBtn_Click(void *Container, void *Sender, void *EventParams) {
    (void)Container;
    (void)Sender;
    (void)EventParams;
    BaseControlManager1.ControlManagerIntf.VPTR->Exit(&BaseControlManager1.ControlManagerIntf, 1);
}

static void CancelBaseBtn_Click(void *Container, void *Sender, void *EventParams) {
    (void)Container;
    (void)Sender;
    (void)EventParams;
    BaseControlManager1.ControlManagerIntf.VPTR->Exit(&BaseControlManager1.ControlManagerIntf, -1);
}

int main(void) {
    VL_InitGraph(VL_CC_Cyan);
    VL_InitMessageDevice();
    VL_CreatePopUpWindow(&PopUpWindow1, 32, 16, 256, 208, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, WindowTitle, NULL);
    PopUpWindow1.OnPaint = PopUpWindow1_Paint;
    // The buttons share the window's axes: the window spans x 32 to 288, so OK (64 to 128) and
    // Cancel (192 to 256) each sit 32 pixels in from their side.
    VL_CreateBaseButton(&OKBaseBtn, 64, 176, 64, 32, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, OKText);
    VL_CreateBaseButton(&CancelBaseBtn, 192, 176, 64, 32, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, CancelText);
    OKBaseBtn.OnClick = OKBaseBtn_Click;
    CancelBaseBtn.OnClick = CancelBaseBtn_Click;
    VL_CreateBaseControlManagerEx(&BaseControlManager1, &PopUpWindow1.WindowIntf, pControls, 2);
    // pControls was handed over with count 2 while still holding nulls, so the list is cleared
    // before the real controls go in.
    VL_ClearBaseControlManagerContro(&BaseControlManager1);
    VL_AddBaseControlManagerControl(&BaseControlManager1, &OKBaseBtn.ControlIntf);
    VL_AddBaseControlManagerControl(&BaseControlManager1, &CancelBaseBtn.ControlIntf);
    // The result is dropped: main returns 0 whichever button ended the loop.
    BaseControlManager1.ControlManagerIntf.VPTR->Run(&BaseControlManager1.ControlManagerIntf);
    VL_EndGraph();
    return 0;
}

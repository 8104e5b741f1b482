/* panel2 - a pop-up window whose paint handler writes a line into the
 * client area. Alt+F4 or a press on the close box ends it. */
#include "VL.h"

static VL_POPUPWINDOW PopUpWindow1;
static VL_BASECONTROLMANAGER BaseControlManager1;

/* "基本窗口 2" (basic window 2) */
static TEXTCHAR WindowTitle[] = "\xBB\xF9\xB1\xBE\xB4\xB0\xBF\xDA" " 2";
/* "<Alt>+<F4>：退出" (Alt+F4: exit; full-width colon) */
static TEXTCHAR PaintText[] = "<Alt>+<F4>" "\xA3\xBA\xCD\xCB\xB3\xF6";

static void PopUpWindow1_Paint(void *Container, void *Sender, void *EventParams) {
    (void)Container;
    (void)Sender;
    (void)EventParams;
    VL_RECT Rect1;
    PopUpWindow1.WindowIntf.VPTR->GetClientRect(&PopUpWindow1.WindowIntf, &Rect1);
    VL_FillRectangle(Rect1.x, Rect1.y, Rect1.Width, Rect1.Height, VL_CC_WindowColor);
    VL_TextOut((VL_XCOORD)(Rect1.x + 32), (VL_YCOORD)(Rect1.y + 16), VL_CC_Black, PaintText, VL_FONTNAME_DEFAULT,
               VL_FONTSIZE_16);
}

int main(void) {
    VL_InitGraph(VL_CC_Cyan);
    VL_InitMessageDevice();
    VL_CreatePopUpWindow(&PopUpWindow1, 32, 16, 256, 208, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, WindowTitle, NULL);
    PopUpWindow1.OnPaint = PopUpWindow1_Paint;
    VL_CreateBaseControlManagerEx(&BaseControlManager1, &PopUpWindow1.WindowIntf, NULL, 0);
    BaseControlManager1.ControlManagerIntf.VPTR->Run(&BaseControlManager1.ControlManagerIntf);
    VL_EndGraph();
    return 0;
}

/* windowpage.cpp - the base window page of the tour: one pop-up window with
 * a close box as the container of a manager that holds no controls. */
#include "VL.h"

#include "showcase.h"

static TEXTCHAR WindowTitle[] = "Hello World";
static TEXTCHAR WindowText[] = "<Alt>+<F4> -- Exit!";

static VL_POPUPWINDOW PopUpWindow1;
static VL_BASECONTROLMANAGER BaseControlManager1;

/* Runs clipped to the client area. */
static void PopUpWindow1_Paint(void * /*Container*/, void * /*Sender*/, void * /*EventParams*/) {
    VL_RECT Rect1;

    PopUpWindow1.WindowIntf.VPTR->GetClientRect(&PopUpWindow1.WindowIntf, &Rect1);
    VL_FillRectangle(Rect1.x, Rect1.y, Rect1.Width, Rect1.Height, VL_CC_WindowColor);
    VL_TextOut(Rect1.x + 32, Rect1.y + 16, VL_CC_Black, WindowText, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
}

void BaseWindowDemo(void) {
    VL_ClearGraph(VL_CC_Cyan);

    VL_CreatePopUpWindow(&PopUpWindow1, 32, 16, 256, 208, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, WindowTitle,
                         NULL);
    PopUpWindow1.OnPaint = PopUpWindow1_Paint;

    /* Closing the window (close box or Alt+F4) ends the Run. */
    VL_CreateBaseControlManagerEx(&BaseControlManager1, &PopUpWindow1.WindowIntf, NULL, 0);
    BaseControlManager1.ControlManagerIntf.VPTR->Run(&BaseControlManager1.ControlManagerIntf);
}

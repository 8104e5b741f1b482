/* panel1 - a bare pop-up window run by a base control manager. Alt+F4 or a
 * press on the close box ends it. */
#include "VL.h"

static VL_POPUPWINDOW PopUpWindow1;
static VL_BASECONTROLMANAGER BaseControlManager1;

/* "基本窗口 1" (basic window 1) */
static TEXTCHAR WindowTitle[] = "\xBB\xF9\xB1\xBE\xB4\xB0\xBF\xDA" " 1";

int main(void) {
    VL_InitGraph(VL_CC_Cyan);
    VL_InitMessageDevice();
    VL_CreatePopUpWindow(&PopUpWindow1, 32, 16, 256, 208, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, WindowTitle, NULL);
    VL_CreateBaseControlManagerEx(&BaseControlManager1, &PopUpWindow1.WindowIntf, NULL, 0);
    BaseControlManager1.ControlManagerIntf.VPTR->Run(&BaseControlManager1.ControlManagerIntf);
    VL_EndGraph();
    return 0;
}

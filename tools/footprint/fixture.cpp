/* fixture - the footprint fixture: the smallest whole program that shows
 * what the toolkit costs a product. A pop-up window with one text box and
 * one OK button under a control manager, 8x16 ASCII text only. OK ends the
 * loop with 1, Alt+F4 or the close box with 0. `make footprint` builds it
 * with the AVR port and prints its flash and RAM per module. */
#include "VL.h"

static VL_POPUPWINDOW Window1;
static VL_BASECONTROLMANAGER Manager1;
static VL_BASETEXTBOX NameBox;
static VL_BASEBUTTON OKButton;
/* The manager's array, filled here: the manager takes every entry of it. */
static VL_IControl *pControls[2] = {&NameBox.ControlIntf, &OKButton.ControlIntf};

static TEXTCHAR Title[] = "Your name";
static TEXTCHAR OKText[] = "OK";
static TEXTCHAR NameBuf[17];

static void OKButton_Click(void *Container, void *Sender, void *EventParams) {
    (void)Container;
    (void)Sender;
    (void)EventParams;
    Manager1.ControlManagerIntf.VPTR->Exit(&Manager1.ControlManagerIntf, 1);
}

int main(void) {
    VL_InitGraph(VL_CC_Cyan);
    VL_InitMessageDevice();
    VL_CreatePopUpWindow(&Window1, 48, 48, 224, 144, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, Title, NULL);
    VL_CreateBaseTextBox(&NameBox, 64, 96, 192, 24, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, NameBuf, 16);
    VL_CreateBaseButton(&OKButton, 128, 140, 64, 32, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, OKText);
    OKButton.OnClick = OKButton_Click;
    VL_CreateBaseControlManagerEx(&Manager1, &Window1.WindowIntf, pControls, 2);
    Manager1.ControlManagerIntf.VPTR->Run(&Manager1.ControlManagerIntf);
    VL_EndGraph();
    return 0;
}

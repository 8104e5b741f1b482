/* dialogpage.cpp - the pop-up dialog page of the tour: a button that runs a
 * modal dialog (a second manager over a pop-up window) inside its click. */
#include "VL.h"

#include "showcase.h"

// Two control managers, each with its own buttons and control array, run one inside the other.
// PopUpWindowDemo starts the page's manager; a click on its Dialog button builds the window and
// the second manager and calls that manager's Run from within the handler. Each click handler that
// closes something calls Exit on its own manager, so the dialog ends first and control falls back
// through the click into the page's loop. The window's show, paint and hide handlers write text
// straight to the screen.
static TEXTCHAR PageText1[] = "Velmora-GUI supports Pop-up Window (Dialog).";
static TEXTCHAR PageText2[] = "Please click the \"Dialog\" button ...";
static TEXTCHAR DialogText[] = "Dialog";
static TEXTCHAR ExitText[] = "Exit";
static TEXTCHAR OKText[] = "OK";
static TEXTCHAR CancelText[] = "Cancel";
static TEXTCHAR DialogTitle[] = "Dialog";
static TEXTCHAR DialogSampleText[] = "Dialog Sample";
static TEXTCHAR VersionText[] = "Velmora-GUI V1.00";
static TEXTCHAR ClosedText[] = "Dialog is closed!";

/* The page. */
static VL_BASEBUTTON DialogBaseBtn;
static VL_BASEBUTTON ExitBaseBtn;
static VL_BASECONTROLMANAGER BaseControlManager1;
// Kept apart from pControls2 because both managers are in use while the dialog is open.
static VL_IControl *pControls1[2];

/* The dialog. */
static VL_POPUPWINDOW PopUpWindow1;
static VL_BASEBUTTON OKBaseBtn;
static VL_BASEBUTTON CancelBaseBtn;
static VL_BASECONTROLMANAGER BaseControlManager2;
static VL_IControl *pControls2[2];

// Draws text without filling behind it; the cyan background comes from the clear in
// PopUpWindowDemo.
static void BaseControlManager1_Paint(void * /*Container*/, void * /*Sender*/, void * /*EventParams*/) {
    VL_TextOut(32, 48, VL_CC_Black, PageText1, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
    VL_TextOut(32, 64, VL_CC_Black, PageText2, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
}

// Writes 32 pixels below the line from the paint handler. That handler fills the whole client area
// and does not draw this text, so the line shows only when it is drawn after the fill.
static void PopUpWindow1_Show(void * /*Container*/, void * /*Sender*/, void * /*EventParams*/) {
    VL_RECT Rect1;

    PopUpWindow1.WindowIntf.VPTR->GetClientRect(&PopUpWindow1.WindowIntf, &Rect1);
    VL_TextOut(Rect1.x + 32, Rect1.y + 48, VL_CC_Black, VersionText, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
}

static void PopUpWindow1_Paint(void * /*Container*/, void * /*Sender*/, void * /*EventParams*/) {
    VL_RECT Rect1;

    PopUpWindow1.WindowIntf.VPTR->GetClientRect(&PopUpWindow1.WindowIntf, &Rect1);
    VL_FillRectangle(Rect1.x, Rect1.y, Rect1.Width, Rect1.Height, VL_CC_WindowColor);
    VL_TextOut(Rect1.x + 32, Rect1.y + 16, VL_CC_Black, DialogSampleText, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
}

/* Runs after the page beneath has been repainted, so the note stays visible. */
static void PopUpWindow1_Hide(void * /*Container*/, void * /*Sender*/, void * /*EventParams*/) {
    // This spot lies inside the dialog's area, x 32 to 287 and y 16 to 223, so the note would be
    // covered if it were drawn before the window went away. On the page it falls between the text
    // at y 64 and the buttons at y 176.
    VL_TextOut(32, 112, VL_CC_Black, ClosedText, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
}

static void OKBaseBtn_Click(void * /*Container*/, void * /*Sender*/, void * /*EventParams*/) {
    // Addresses the dialog's manager; naming BaseControlManager1 here would end the page instead.
    BaseControlManager2.ControlManagerIntf.VPTR->Exit(&BaseControlManager2.ControlManagerIntf, 1);
}

static void CancelBaseBtn_Click(void * /*Container*/, void * /*Sender*/, void * /*EventParams*/) {
    BaseControlManager2.ControlManagerIntf.VPTR->Exit(&BaseControlManager2.ControlManagerIntf, -1);
}

/* Builds the dialog and runs it modally; the page's manager gets no message
 * until the dialog's Run returns. */
static void DialogBaseBtn_Click(void * /*Container*/, void * /*Sender*/, void * /*EventParams*/) {
    // The window is built anew on every click, reusing the static object; that works because the
    // previous dialog's Run has returned by then. The last argument ties the window to the page's
    // manager, which lies beneath it.
    VL_CreatePopUpWindow(&PopUpWindow1, 32, 16, 256, 208, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12,
                         VL_WINDOWSTYLE_NOCLOSEBOX, DialogTitle, &BaseControlManager1.ControlManagerIntf);
    PopUpWindow1.OnShow = PopUpWindow1_Show;
    PopUpWindow1.OnHide = PopUpWindow1_Hide;
    PopUpWindow1.OnPaint = PopUpWindow1_Paint;

    VL_CreateBaseButton(&OKBaseBtn, 64, 192, 64, 16, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, 0, OKText);
    VL_CreateBaseButton(&CancelBaseBtn, 192, 192, 64, 16, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, 0, CancelText);
    OKBaseBtn.OnClick = OKBaseBtn_Click;
    CancelBaseBtn.OnClick = CancelBaseBtn_Click;

    VL_CreateBaseControlManagerEx(&BaseControlManager2, &PopUpWindow1.WindowIntf, pControls2, 2);
    VL_ClearBaseControlManagerContro(&BaseControlManager2);
    VL_AddBaseControlManagerControl(&BaseControlManager2, (VL_IControl *)&OKBaseBtn);
    VL_AddBaseControlManagerControl(&BaseControlManager2, (VL_IControl *)&CancelBaseBtn);
    // Blocks inside the page's click handler until OK or Cancel calls Exit. The result is not
    // looked at, so both buttons lead to the same outcome.
    BaseControlManager2.ControlManagerIntf.VPTR->Run(&BaseControlManager2.ControlManagerIntf);
}

static void ExitBaseBtn_Click(void * /*Container*/, void * /*Sender*/, void * /*EventParams*/) {
    BaseControlManager1.ControlManagerIntf.VPTR->Exit(&BaseControlManager1.ControlManagerIntf, 1);
}

// Has to finish wiring the handlers and adding both buttons before Run, which returns only after
// the page's own manager is told to exit.
void PopUpWindowDemo(void) {
    VL_ClearGraph(VL_CC_Cyan);

    VL_CreateBaseButton(&DialogBaseBtn, 64, 176, 64, 32, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, 0, DialogText);
    VL_CreateBaseButton(&ExitBaseBtn, 192, 176, 64, 32, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, 0, ExitText);
    DialogBaseBtn.OnClick = DialogBaseBtn_Click;
    ExitBaseBtn.OnClick = ExitBaseBtn_Click;

    // The count matches the length of pControls1 and the two buttons added below.
    VL_CreateBaseControlManager(&BaseControlManager1, pControls1, 2);
    BaseControlManager1.OnPaint = BaseControlManager1_Paint;
    VL_ClearBaseControlManagerContro(&BaseControlManager1);
    VL_AddBaseControlManagerControl(&BaseControlManager1, (VL_IControl *)&DialogBaseBtn);
    VL_AddBaseControlManagerControl(&BaseControlManager1, (VL_IControl *)&ExitBaseBtn);
    BaseControlManager1.ControlManagerIntf.VPTR->Run(&BaseControlManager1.ControlManagerIntf);
}

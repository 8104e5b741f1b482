/* touchcal - the touch panel's calibration: a crosshair at three points in
 * turn, each taken when the pen is pressed and released on it, then a
 * window to check the result (tap the target) with OK, which keeps the
 * calibration, and Again, which starts over. On a crosshair Backspace
 * goes back a step and Esc leaves, keeping nothing. The readings come
 * through VL_PCAL.h: where the pointer is already in pixels the reading is
 * the pixel, and there is nothing to keep.
 *
 * On a touch panel's board it also runs before other programs, so it keeps
 * nothing in RAM for them: its texts and tables stay in program memory
 * (VL_ROM.h), its state and controls live on the stack while it runs. */
#include "VL.h"
#include "VL_PCAL.h"
#include "VL_ROM.h"

/* The crosshairs, 12 % in from three corners: far apart, so that the
 * pen's error spreads thin over the screen, and never on a line. */
static const INT16 CrossX[3] VL_ROM_ATTR = {40, 280, 40};
static const INT16 CrossY[3] VL_ROM_ATTR = {30, 30, 210};
/* The check's target and how near its centre a tap counts as a hit. */
#define TARGET_X 160
#define TARGET_Y 116
#define TARGET_REACH 10

static const char PromptText[] VL_ROM_ATTR = "Press and release on the cross";
static const char StepTexts[3][6] VL_ROM_ATTR = {"1 / 3", "2 / 3", "3 / 3"};
static const char TitleText[] VL_ROM_ATTR = "Touch calibration";
static const char CheckText[] VL_ROM_ATTR = "Tap the target to check";
static const char HitText[] VL_ROM_ATTR = "On target";
static const char MissText[] VL_ROM_ATTR = "Off target: Again";
static const char RefusedText[] VL_ROM_ATTR = "Too close to a line: again";
static const char OKText[] VL_ROM_ATTR = "OK";
static const char AgainText[] VL_ROM_ATTR = "Again";
/* Room for the longest text drawn from a copy on the stack. */
#define TEXT_ROOM 32

/* Copies a text out of program memory, its end included. */
static void CopyText(TEXTCHAR *To, const char *From) {
    UINT8 i = 0;
    do {
        To[i] = (TEXTCHAR)VL_ROM_BYTE(From + i);
    } while (To[i++] != 0);
}

static void DrawText(INT16 x, INT16 y, VL_COLOR Color, const char *Text) {
    TEXTCHAR t[TEXT_ROOM];
    CopyText(t, Text);
    VL_TextOut((VL_XCOORD)x, (VL_YCOORD)y, Color, t, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
}

static INT16 CrossAt(const INT16 *Table, INT8 Step) { return (INT16)VL_ROM_WORD(Table + Step); }

/* The program's state and controls, on the stack of VL_RunPointerCalibration:
 * run before another program's main, it leaves that program all of its RAM.
 * Every handler finds it through the Container fields. */
typedef struct {
    UINT16 Readings[6];  /* taken so far, x and y by turns */
    INT16 Pixels[6];     /* and their crosshairs' pixels */
    INT8 Step;           /* the crosshair shown, 0 to 2 */
    BOOL PenDown;        /* a reading was taken since the pen went down */
    UINT16 PenX, PenY;   /* the last reading while it is down */
    UINT8 Verdict;       /* of the check: 0 none yet, 1 hit, 2 missed */
    BOOL Refused;        /* the last three points could not calibrate */
    VL_BASECONTROLMANAGER CrossManager;
    VL_IControl *CrossControls[1];
    VL_POPUPWINDOW CheckWindow;
    VL_BASEBUTTON OKButton;
    VL_BASEBUTTON AgainButton;
    VL_IControl *CheckControls[2];
    VL_BASECONTROLMANAGER CheckManager;
    TEXTCHAR Title[sizeof TitleText];  /* the window and the buttons hold */
    TEXTCHAR OK[sizeof OKText];        /* their texts by reference */
    TEXTCHAR Again[sizeof AgainText];
} CALIBRATION;

#define EXIT_TAKEN 1
#define EXIT_LEAVE -1
#define EXIT_OK 1
#define EXIT_AGAIN 2

static void DrawCross(INT16 x, INT16 y, VL_COLOR Color) {
    VL_DrawHorizontalLine((VL_XCOORD)(x - 12), (VL_YCOORD)y, 25, Color);
    VL_DrawVerticalLine((VL_XCOORD)x, (VL_YCOORD)(y - 12), 25, Color);
    VL_DrawRectangle((VL_XCOORD)(x - 5), (VL_YCOORD)(y - 5), 11, 11, Color);
}

static void CrossManager_Paint(void *Container, void *Sender, void *EventParams) {
    (void)Sender;
    (void)EventParams;
    const CALIBRATION *c = (const CALIBRATION *)Container;
    VL_ClearGraph(VL_CC_White);
    DrawText(40, 96, VL_CC_Black, PromptText);
    DrawText(140, 120, VL_CC_Black, StepTexts[c->Step]);
    if (c->Refused) DrawText(56, 144, VL_CC_Red, RefusedText);
    DrawCross(CrossAt(CrossX, c->Step), CrossAt(CrossY, c->Step), VL_CC_Red);
}

/* A press takes readings until the pen lifts; the lift takes the last one
 * as the crosshair's. */
static void CrossManager_Message(void *Container, void *Sender, void *EventParams) {
    (void)Sender;
    CALIBRATION *c = (CALIBRATION *)Container;
    VL_IControlManager *m = &c->CrossManager.ControlManagerIntf;
    const VL_MSG *pMsg = (const VL_MSG *)EventParams;
    if (pMsg->Message == VL_MSG_KEYDOWN) {
        const VL_VIRTUALKEYCODE key = pMsg->MsgParams.KDMsgParams.VKCode;
        if (key == VL_VK_ESCAPE) {
            m->VPTR->Exit(m, EXIT_LEAVE);
        } else if (key == VL_VK_BACKSPACE) {
            /* A step back, for a press that went astray. */
            if (c->Step > 0) --c->Step;
            c->PenDown = FALSE;
            m->VPTR->Refresh(m);
        }
        return;
    }
    const VL_PDMSGPARAMS *p = &pMsg->MsgParams.PDMsgParams;
    /* Only a pen put down on this screen counts: one already down when it
     * came up (held at reset to ask for the calibration) is lifted first. */
    if (pMsg->Message == VL_MSG_PDBUTTONDOWN || (pMsg->Message == VL_MSG_PDMOVE && c->PenDown)) {
        UINT16 x, y;
        if (VL_GetPointerReading(p->x, p->y, &x, &y)) {
            c->PenX = x;
            c->PenY = y;
            c->PenDown = TRUE;
        }
        return;
    }
    if (pMsg->Message != VL_MSG_PDBUTTONUP || !c->PenDown) return;
    c->PenDown = FALSE;
    const INT8 i = c->Step;
    c->Readings[2 * i] = c->PenX;
    c->Readings[2 * i + 1] = c->PenY;
    c->Pixels[2 * i] = CrossAt(CrossX, i);
    c->Pixels[2 * i + 1] = CrossAt(CrossY, i);
    if (i == 2) {
        m->VPTR->Exit(m, EXIT_TAKEN);
        return;
    }
    ++c->Step;
    m->VPTR->Refresh(m);
}

/* The check's result line and the target in its colour. */
static void DrawVerdict(UINT8 Verdict) {
    const VL_COLOR Color = Verdict == 0 ? VL_CC_Black : Verdict == 1 ? VL_CC_Green : VL_CC_Red;
    const char *Text = Verdict == 0 ? CheckText : Verdict == 1 ? HitText : MissText;
    VL_FillRectangle(TARGET_X - 12, TARGET_Y - 12, 25, 25, VL_CC_WindowColor);
    DrawCross(TARGET_X, TARGET_Y, Color);
    VL_FillRectangle(48, 140, 224, 16, VL_CC_WindowColor);
    DrawText(56, 140, Color, Text);
}

static void CheckWindow_Paint(void *Container, void *Sender, void *EventParams) {
    (void)EventParams;
    VL_IWindow *w = (VL_IWindow *)Sender;
    VL_RECT r;
    w->VPTR->GetClientRect(w, &r);
    VL_FillRectangle(r.x, r.y, r.Width, r.Height, VL_CC_WindowColor);
    DrawVerdict(((const CALIBRATION *)Container)->Verdict);
}

/* A tap above the buttons is the check: a hit near the target's centre,
 * anywhere else a miss. */
static void CheckManager_Message(void *Container, void *Sender, void *EventParams) {
    (void)Sender;
    CALIBRATION *c = (CALIBRATION *)Container;
    const VL_MSG *pMsg = (const VL_MSG *)EventParams;
    if (pMsg->Message != VL_MSG_PDBUTTONUP) return;
    const INT16 x = pMsg->MsgParams.PDMsgParams.x, y = pMsg->MsgParams.PDMsgParams.y;
    if (y >= 160) return;
    const INT16 dx = (INT16)(x - TARGET_X), dy = (INT16)(y - TARGET_Y);
    const BOOL hit = dx >= -TARGET_REACH && dx <= TARGET_REACH && dy >= -TARGET_REACH && dy <= TARGET_REACH;
    c->Verdict = hit ? 1 : 2;
    DrawVerdict(c->Verdict);
}

static void OKButton_Click(void *Container, void *Sender, void *EventParams) {
    (void)Sender;
    (void)EventParams;
    VL_IControlManager *m = &((CALIBRATION *)Container)->CheckManager.ControlManagerIntf;
    m->VPTR->Exit(m, EXIT_OK);
}

static void AgainButton_Click(void *Container, void *Sender, void *EventParams) {
    (void)Sender;
    (void)EventParams;
    VL_IControlManager *m = &((CALIBRATION *)Container)->CheckManager.ControlManagerIntf;
    m->VPTR->Exit(m, EXIT_AGAIN);
}

extern "C" void VL_RunPointerCalibration(void) {
    CALIBRATION cal;
    CALIBRATION *c = &cal;
    CopyText(c->Title, TitleText);
    CopyText(c->OK, OKText);
    CopyText(c->Again, AgainText);
    VL_InitGraph(VL_CC_White);
    VL_InitMessageDevice();
    VL_CreateBaseControlManager(&c->CrossManager, c->CrossControls, 1);
    VL_ClearBaseControlManagerContro(&c->CrossManager);
    c->CrossManager.Container = c;
    c->CrossManager.OnPaint = CrossManager_Paint;
    c->CrossManager.OnMessage = CrossManager_Message;
    VL_CreatePopUpWindow(&c->CheckWindow, 40, 40, 240, 168, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16,
                         VL_WINDOWSTYLE_NOCLOSEBOX, c->Title, NULL);
    c->CheckWindow.Container = c;
    c->CheckWindow.OnPaint = CheckWindow_Paint;
    VL_CreateBaseButton(&c->OKButton, 72, 168, 64, 28, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, c->OK);
    VL_CreateBaseButton(&c->AgainButton, 184, 168, 64, 28, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, c->Again);
    c->OKButton.Container = c;
    c->OKButton.OnClick = OKButton_Click;
    c->AgainButton.Container = c;
    c->AgainButton.OnClick = AgainButton_Click;
    VL_CreateBaseControlManagerEx(&c->CheckManager, &c->CheckWindow.WindowIntf, c->CheckControls, 2);
    VL_ClearBaseControlManagerContro(&c->CheckManager);
    VL_AddBaseControlManagerControl(&c->CheckManager, &c->OKButton.ControlIntf);
    VL_AddBaseControlManagerControl(&c->CheckManager, &c->AgainButton.ControlIntf);
    c->CheckManager.Container = c;
    c->CheckManager.OnMessage = CheckManager_Message;
    c->Refused = FALSE;
    for (;;) {
        c->Step = 0;
        c->PenDown = FALSE;
        if (c->CrossManager.ControlManagerIntf.VPTR->Run(&c->CrossManager.ControlManagerIntf) == EXIT_LEAVE) break;
        /* Points that cannot calibrate leave the pointer as it was, where
         * the check's buttons may be out of reach: the crosshairs again. */
        c->Refused = VL_SetPointerCalibration(c->Readings, c->Pixels, FALSE) ? FALSE : TRUE;
        if (c->Refused) continue;
        /* The new map serves the check at once; it is kept only on OK. */
        VL_ClearGraph(VL_CC_White);
        c->Verdict = 0;
        if (c->CheckManager.ControlManagerIntf.VPTR->Run(&c->CheckManager.ControlManagerIntf) == EXIT_OK &&
            VL_SetPointerCalibration(c->Readings, c->Pixels, TRUE)) {
            break;
        }
    }
    VL_EndGraph();
}

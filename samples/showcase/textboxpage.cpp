/* textboxpage.cpp - the text box page of the tour: a small desktop with a
 * task bar, a Start menu, three text boxes and an on-screen number pad that
 * types through the message source's callbacks. */
#include "VL.h"

#include "showcase.h"

static TEXTCHAR TextBoxText1[] = "Velmora-GUI supports base TextBox control &";
static TEXTCHAR TextBoxText2[] = "input method.";
static TEXTCHAR TextBoxText3[] = "This is an emulational Windows 95 UI demo.";
static TEXTCHAR StartText[] = "Start";
static TEXTCHAR ExitText[] = "Exit";
/* Fourteen keys of three 6-pixel characters: 18 pixels a key, 252 in all. */
static TEXTCHAR SoftKeyboardText[] = " 1  2  3  4  5  6  7  8  9  0  .  +  -  < ";

static TEXTCHAR StartItem1[] = "Program";
static TEXTCHAR StartItem2[] = "Document";
static TEXTCHAR StartItem3[] = "Setting";
static TEXTCHAR StartItem4[] = "Search";
static TEXTCHAR StartItem5[] = "Help";
static TEXTCHAR StartItem6[] = "Run";
static TEXTCHAR StartItem7[] = "Exit";
static PTEXTSTR StartMenuItems[7] = {StartItem1, StartItem2, StartItem3, StartItem4,
                                     StartItem5, StartItem6, StartItem7};

/* The boxes' buffers: MaxLength + 1 bytes each. */
static TEXTCHAR TextBuf1[11];
static TEXTCHAR TextBuf2[11];
static TEXTCHAR TextBuf3[21];

static VL_BASEMENU StartBaseMenu;
static VL_BASEBUTTON StartBaseBtn;
static VL_BASETEXTBOX BaseTextBox1;
static VL_BASETEXTBOX BaseTextBox2;
static VL_BASETEXTBOX BaseTextBox3;
static VL_BASEBUTTON ExitBaseBtn;
static VL_BASECONTROLMANAGER BaseControlManager1;
static VL_IControl *pControls[6];

/* The number pad: its position, and the key waiting to be delivered as a
 * keyboard message (both fields 0 = none). */
static INT16 SoftKeyboardX;
static INT16 SoftKeyboardY;
static UINT8 SoftKeyboardVKCode;
static UINT8 SoftKeyboardKeyASCII;

static void InitSoftKeyboard(void) {
    SoftKeyboardVKCode = 0;
    SoftKeyboardKeyASCII = 0;
}

static void ShowSoftKeyboard(void) {
    VL_FillRectangle(SoftKeyboardX, SoftKeyboardY, 252, 12, VL_CC_LightGray);
    VL_TextOut(SoftKeyboardX, SoftKeyboardY, VL_CC_Black, SoftKeyboardText, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
}

/* Looks at every message the source produces: a press on a key of the pad
 * leaves that key pending. The message itself goes on unchanged. */
static void SKInputMethodCallback(VL_MSG *pMsg) {
    INT16 x;
    INT16 y;
    INT16 k;

    if (pMsg->Message != VL_MSG_PDBUTTONDOWN) return;
    x = pMsg->MsgParams.PDMsgParams.x;
    y = pMsg->MsgParams.PDMsgParams.y;
    for (k = 0; k < 14; k++) {
        if (SoftKeyboardX + 18 * k <= x && x <= SoftKeyboardX + 18 * k + 17 && SoftKeyboardY <= y &&
            y <= SoftKeyboardY + 11) {
            break;
        }
    }

    SoftKeyboardVKCode = 0;
    SoftKeyboardKeyASCII = 0;
    if (k <= 8) {
        SoftKeyboardKeyASCII = (UINT8)('1' + k);
    } else if (k == 9) {
        SoftKeyboardKeyASCII = '0';
    } else if (k == 10) {
        SoftKeyboardKeyASCII = '.';
    } else if (k == 11) {
        SoftKeyboardKeyASCII = '+';
    } else if (k == 12) {
        SoftKeyboardKeyASCII = '-';
    } else if (k == 13) {
        SoftKeyboardVKCode = VL_VK_BACKSPACE;
        SoftKeyboardKeyASCII = 0;
    }
}

/* Asked first on every VL_GetMessage: delivers a pending pad key as a
 * keyboard message without reading the devices. */
static BOOL SKGenerateMessageCallback(VL_MSG *pMsg) {
    if (SoftKeyboardVKCode == 0 && SoftKeyboardKeyASCII == 0) return FALSE;
    pMsg->Message = VL_MSG_KEYDOWN;
    pMsg->MsgParams.KDMsgParams.VKCode = SoftKeyboardVKCode;
    pMsg->MsgParams.KDMsgParams.KeyASCII = SoftKeyboardKeyASCII;
    SoftKeyboardVKCode = 0;
    SoftKeyboardKeyASCII = 0;
    return TRUE;
}

static void BaseControlManager1_Paint(void * /*Container*/, void * /*Sender*/, void * /*EventParams*/) {
    VL_TextOut(32, 16, VL_CC_Black, TextBoxText1, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
    VL_TextOut(32, 32, VL_CC_Black, TextBoxText2, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
    VL_TextOut(32, 48, VL_CC_Black, TextBoxText3, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
    SoftKeyboardX = 56;
    SoftKeyboardY = 204;
    ShowSoftKeyboard();
}

static void StartBaseBtn_Click(void * /*Container*/, void * /*Sender*/, void * /*EventParams*/) {
    VL_ShowBaseMenu(&StartBaseMenu, &BaseControlManager1.ControlManagerIntf);
}

static void StartBaseMenu_Click(void * /*Container*/, void *Sender, void * /*EventParams*/) {
    if (VL_GetBaseMenuSelectedIndex((VL_BASEMENU *)Sender) == 6) {
        BaseControlManager1.ControlManagerIntf.VPTR->Exit(&BaseControlManager1.ControlManagerIntf, 1);
    }
}

static void ExitBaseBtn_Click(void * /*Container*/, void * /*Sender*/, void * /*EventParams*/) {
    BaseControlManager1.ControlManagerIntf.VPTR->Exit(&BaseControlManager1.ControlManagerIntf, 1);
}

void BaseTextBoxDemo(void) {
    VL_ClearGraph(VL_CC_Cyan);
    /* The task bar. */
    VL_FillRectangle(0, 228, 320, 12, VL_CC_LightGray);

    VL_CreateBaseMenu(&StartBaseMenu, 0, 122, 72, 106, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12,
                      VL_MENUSTYLE_BORDER | VL_MENUSTYLE_POPUP, StartMenuItems, 7);
    VL_CreateBaseButton(&StartBaseBtn, 0, 228, 30, 12, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, VL_BUTTONSTYLE_FLAT,
                        StartText);
    VL_CreateBaseTextBox(&BaseTextBox1, 24, 92, 68, 20, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, 0, TextBuf1, 10);
    VL_CreateBaseTextBox(&BaseTextBox2, 24, 116, 68, 20, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, 0, TextBuf2, 10);
    VL_CreateBaseTextBox(&BaseTextBox3, 24, 144, 120, 12, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12,
                         VL_TEXTBOXSTYLE_NOBORDER, TextBuf3, 20);
    VL_CreateBaseButton(&ExitBaseBtn, 24, 176, 32, 16, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, 0, ExitText);
    StartBaseMenu.OnClick = StartBaseMenu_Click;
    StartBaseBtn.OnClick = StartBaseBtn_Click;
    ExitBaseBtn.OnClick = ExitBaseBtn_Click;

    VL_CreateBaseControlManager(&BaseControlManager1, pControls, 6);
    BaseControlManager1.OnPaint = BaseControlManager1_Paint;
    VL_ClearBaseControlManagerContro(&BaseControlManager1);
    VL_AddBaseControlManagerControl(&BaseControlManager1, (VL_IControl *)&StartBaseMenu);
    VL_AddBaseControlManagerControl(&BaseControlManager1, (VL_IControl *)&StartBaseBtn);
    VL_AddBaseControlManagerControl(&BaseControlManager1, (VL_IControl *)&BaseTextBox1);
    VL_AddBaseControlManagerControl(&BaseControlManager1, (VL_IControl *)&BaseTextBox2);
    VL_AddBaseControlManagerControl(&BaseControlManager1, (VL_IControl *)&BaseTextBox3);
    VL_AddBaseControlManagerControl(&BaseControlManager1, (VL_IControl *)&ExitBaseBtn);

    /* The number pad's callbacks exist only while this page runs. */
    InitSoftKeyboard();
    VL_InstallGenerateMessageCallbac(SKGenerateMessageCallback);
    VL_InstallInputMethodCallback(SKInputMethodCallback);
    BaseControlManager1.ControlManagerIntf.VPTR->Run(&BaseControlManager1.ControlManagerIntf);
    VL_InstallGenerateMessageCallbac(NULL);
    VL_InstallInputMethodCallback(NULL);
}

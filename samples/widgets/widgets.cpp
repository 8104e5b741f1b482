/* widgets - the base controls together without a window: a radio menu of
 * three modes, one text box per mode, OK (writes the chosen mode's text on
 * the result line) and Cancel (ends the program). */
#include "VL.h"

/* "模式 1", "模式 2", "模式 3" (mode 1 to 3) */
static TEXTCHAR MenuItem1[] = "\xC4\xA3\xCA\xBD" " 1";
static TEXTCHAR MenuItem2[] = "\xC4\xA3\xCA\xBD" " 2";
static TEXTCHAR MenuItem3[] = "\xC4\xA3\xCA\xBD" " 3";
// The index of an item picks the label and the text buffer in OKBaseBtn_Click: index 0 goes with
// ResultLabel1 and TextBuf1, index 2 with ResultLabel3 and TextBuf3.
static PTEXTSTR MenuItems1[3] = {MenuItem1, MenuItem2, MenuItem3};

/* "模式1 文本：" .. "模式3 文本：" (mode n text:, full-width colon), one
 * per menu item, the same length each. */
static TEXTCHAR ResultLabels[3][13] = {"\xC4\xA3\xCA\xBD" "1 " "\xCE\xC4\xB1\xBE\xA3\xBA",
                                       "\xC4\xA3\xCA\xBD" "2 " "\xCE\xC4\xB1\xBE\xA3\xBA",
                                       "\xC4\xA3\xCA\xBD" "3 " "\xCE\xC4\xB1\xBE\xA3\xBA"};
/* "Velmora-GUI基本控件示例程序" (base controls sample program) */
static TEXTCHAR TitleText[] = "Velmora-GUI" "\xBB\xF9\xB1\xBE\xBF\xD8\xBC\xFE\xCA\xBE\xC0\xFD\xB3\xCC\xD0\xF2";
/* "确定" (OK) and "取消" (Cancel) */
static TEXTCHAR OKText[] = "\xC8\xB7\xB6\xA8";
static TEXTCHAR CancelText[] = "\xC8\xA1\xCF\xFB";

/* One text per menu item. */
static TEXTCHAR TextBufs[3][21];

static VL_BASEMENU BaseMenu1;
static VL_BASETEXTBOX BaseTextBox1;
static VL_BASETEXTBOX BaseTextBox2;
static VL_BASETEXTBOX BaseTextBox3;
static VL_BASEBUTTON OKBaseBtn;
static VL_BASEBUTTON CancelBaseBtn;
/* The manager's array, filled here in focus order: the manager takes every
 * entry of it. */
static VL_IControl *pControls[6] = {&BaseMenu1.ControlIntf,    &BaseTextBox1.ControlIntf, &BaseTextBox2.ControlIntf,
                                    &BaseTextBox3.ControlIntf, &OKBaseBtn.ControlIntf,    &CancelBaseBtn.ControlIntf};
static VL_BASECONTROLMANAGER BaseControlManager1;

static void BaseControlManager1_Paint(void *Container, void *Sender, void *EventParams) {
    (void)Container;
    (void)Sender;
    (void)EventParams;
    // Only the title is drawn here; the result line is the work of OKBaseBtn_Click.
    VL_TextOut(32, 16, VL_CC_Black, TitleText, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
}

static void OKBaseBtn_Click(void *Container, void *Sender, void *EventParams) {
    (void)Container;
    (void)Sender;
    (void)EventParams;
    VL_FillRectangle(0, 208, 320, 16, VL_CC_Cyan);
    const INT16 Mode = VL_GetBaseMenuSelectedIndex(&BaseMenu1);
    if (Mode >= 0 && Mode <= 2) {
        VL_TextOut(32, 208, VL_CC_Black, ResultLabels[Mode], VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
        VL_TextOut(128, 208, VL_CC_Black, TextBufs[Mode], VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
    }
}

static void CancelBaseBtn_Click(void *Container, void *Sender, void *EventParams) {
    (void)Container;
    (void)Sender;
    (void)EventParams;
    // Makes Run return, after which main closes the display and ends with status 0.
    BaseControlManager1.ControlManagerIntf.VPTR->Exit(&BaseControlManager1.ControlManagerIntf, 1);
}

int main(void) {
    VL_InitGraph(VL_CC_Cyan);
    VL_InitMessageDevice();
    VL_CreateBaseMenu(&BaseMenu1, 32, 48, 64, 54, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, VL_MENUSTYLE_RADIO, MenuItems1, 3);
    VL_CreateBaseTextBox(&BaseTextBox1, 128, 48, 168, 24, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, TextBufs[0], 20);
    VL_CreateBaseTextBox(&BaseTextBox2, 128, 80, 168, 24, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, TextBufs[1], 20);
    VL_CreateBaseTextBox(&BaseTextBox3, 128, 112, 168, 24, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, TextBufs[2], 20);
    VL_CreateBaseButton(&OKBaseBtn, 64, 160, 64, 32, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, OKText);
    VL_CreateBaseButton(&CancelBaseBtn, 192, 160, 64, 32, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, CancelText);
    OKBaseBtn.OnClick = OKBaseBtn_Click;
    CancelBaseBtn.OnClick = CancelBaseBtn_Click;
    VL_CreateBaseControlManager(&BaseControlManager1, pControls, 6);
    BaseControlManager1.OnPaint = BaseControlManager1_Paint;
    BaseControlManager1.ControlManagerIntf.VPTR->Run(&BaseControlManager1.ControlManagerIntf);
    VL_EndGraph();
    return 0;
}

/* buttonpage.cpp - the button page of the tour: three push buttons, a page
 * text repainted by the manager, and a bar turning while the message source
 * is idle. */
#include "VL.h"

#include "showcase.h"

/* 退出 */
static TEXTCHAR ExitText[] = "\xCD\xCB\xB3\xF6";
/* 帮助 */
static TEXTCHAR HelpText[] = "\xB0\xEF\xD6\xFA";
/* 关于 */
static TEXTCHAR AboutText[] = "\xB9\xD8\xD3\xDA";
/* VL支持消息驱动机制，支持获取键盘和指点设备 */
static TEXTCHAR PaintText1[] = "VL\xD6\xA7\xB3\xD6\xCF\xFB\xCF\xA2\xC7\xFD\xB6\xAF\xBB\xFA\xD6\xC6\xA3\xAC\xD6\xA7\xB3\xD6\xBB\xF1\xC8\xA1\xBC\xFC\xC5\xCC\xBA\xCD\xD6\xB8\xB5\xE3\xC9\xE8\xB1\xB8";
/* 消息，支持消息空闲回调。VL支持各种控件，使 */
static TEXTCHAR PaintText2[] = "\xCF\xFB\xCF\xA2\xA3\xAC\xD6\xA7\xB3\xD6\xCF\xFB\xCF\xA2\xBF\xD5\xCF\xD0\xBB\xD8\xB5\xF7\xA1\xA3VL\xD6\xA7\xB3\xD6\xB8\xF7\xD6\xD6\xBF\xD8\xBC\xFE\xA3\xAC\xCA\xB9";
/* 用控件管理器管理控件，无需窗口支持即可使用 */
static TEXTCHAR PaintText3[] = "\xD3\xC3\xBF\xD8\xBC\xFE\xB9\xDC\xC0\xED\xC6\xF7\xB9\xDC\xC0\xED\xBF\xD8\xBC\xFE\xA3\xAC\xCE\xDE\xD0\xE8\xB4\xB0\xBF\xDA\xD6\xA7\xB3\xD6\xBC\xB4\xBF\xC9\xCA\xB9\xD3\xC3";
/* 控件。VL支持控件的事件驱动和事件处理函数。 */
static TEXTCHAR PaintText4[] = "\xBF\xD8\xBC\xFE\xA1\xA3VL\xD6\xA7\xB3\xD6\xBF\xD8\xBC\xFE\xB5\xC4\xCA\xC2\xBC\xFE\xC7\xFD\xB6\xAF\xBA\xCD\xCA\xC2\xBC\xFE\xB4\xA6\xC0\xED\xBA\xAF\xCA\xFD\xA1\xA3";
static TEXTCHAR HelpMessage[] = "VL EM/GUI Help !";
static TEXTCHAR AboutMessage[] = "Velmora-GUI V1.00";

static VL_BASEBUTTON ExitBaseBtn;
static VL_BASEBUTTON HelpBaseBtn;
static VL_BASEBUTTON AboutBaseBtn;
static VL_BASECONTROLMANAGER BaseControlManager1;
// Holds one slot for each button on the page; a fourth button needs a larger array and a larger
// count in BaseButtonDemo.
static VL_IControl *pControls[3];

/* Phase 0..3 of the turning bar. */
static INT16 Status1;

// Draws one of four lines inside the square x 152 to 167, y 112 to 127. The idle step uses it both
// to draw and to erase, so the erasing line runs between exactly the same end points as the
// visible one.
static void DrawTurningBar(INT16 Phase, VL_COLOR Color) {
    switch (Phase) {
    case 0:
        VL_DrawLine(160, 112, 160, 127, Color);
        break;
    case 1:
        VL_DrawLine(167, 112, 152, 127, Color);
        break;
    case 2:
        VL_DrawLine(167, 120, 152, 120, Color);
        break;
    // Phase 3 lands here, as would a value outside 0 to 3.
    default:
        VL_DrawLine(167, 127, 152, 112, Color);
        break;
    }
}

/* Idle step: erase the current bar, advance, draw the next one, wait. */
static void MessageIdleCallback(void) {
    // Erasing means redrawing in the page's background colour, so this must stay the same colour
    // that BaseButtonDemo clears the screen with.
    DrawTurningBar(Status1, VL_CC_LightGray);
    Status1++;
    // From 3 the increment gives 4, which wraps to 0, so the phases run 0, 1, 2, 3, 0.
    if (Status1 > 3) Status1 = 0;
    DrawTurningBar(Status1, VL_CC_Blue);
    // Holds each phase for about a tenth of a second. The wait happens inside the callback, so a
    // longer one also delays the return to the message source.
    VL_WaitMilliseconds(100);
}

static void BaseControlManager1_Paint(void * /*Container*/, void * /*Sender*/, void * /*EventParams*/) {
    // The box covers y 16 to 79, which is four text lines at a 16 pixel pitch. It stops above the
    // bar at y 112 and the message strip at y 152, so a repaint leaves both alone.
    VL_FillRectangle(32, 16, 256, 64, VL_CC_LightGray);
    VL_TextOut(32, 16, VL_CC_Black, PaintText1, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
    VL_TextOut(32, 32, VL_CC_Black, PaintText2, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
    VL_TextOut(32, 48, VL_CC_Black, PaintText3, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
    VL_TextOut(32, 64, VL_CC_Black, PaintText4, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
}

static void ExitBaseBtn_Click(void * /*Container*/, void * /*Sender*/, void * /*EventParams*/) {
    BaseControlManager1.ControlManagerIntf.VPTR->Exit(&BaseControlManager1.ControlManagerIntf, 1);
}

static void HelpBaseBtn_Click(void * /*Container*/, void * /*Sender*/, void * /*EventParams*/) {
    // Help and About share this strip, x 96 to 223 and y 152 to 167. Clearing it first keeps the
    // longer About text from showing behind the Help text.
    VL_FillRectangle(96, 152, 128, 16, VL_CC_LightGray);
    VL_TextOut(96, 152, VL_CC_Blue, HelpMessage, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
}

static void AboutBaseBtn_Click(void * /*Container*/, void * /*Sender*/, void * /*EventParams*/) {
    VL_FillRectangle(96, 152, 128, 16, VL_CC_LightGray);
    VL_TextOut(96, 152, VL_CC_Blue, AboutMessage, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
}

// Sets up the page completely before Run takes over, and returns once the Exit button's handler
// has ended that loop. The objects are static, so each call builds them again in the same storage.
void BaseButtonDemo(void) {
    VL_ClearGraph(VL_CC_LightGray);

    VL_CreateBaseButton(&ExitBaseBtn, 64, 200, 32, 16, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, 0, ExitText);
    VL_CreateBaseButton(&HelpBaseBtn, 144, 200, 32, 16, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, 0, HelpText);
    VL_CreateBaseButton(&AboutBaseBtn, 224, 200, 32, 16, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, 0, AboutText);
    ExitBaseBtn.OnClick = ExitBaseBtn_Click;
    HelpBaseBtn.OnClick = HelpBaseBtn_Click;
    AboutBaseBtn.OnClick = AboutBaseBtn_Click;

    VL_CreateBaseControlManager(&BaseControlManager1, pControls, 3);
    BaseControlManager1.OnPaint = BaseControlManager1_Paint;
    VL_ClearBaseControlManagerContro(&BaseControlManager1);
    VL_AddBaseControlManagerControl(&BaseControlManager1, (VL_IControl *)&ExitBaseBtn);
    VL_AddBaseControlManagerControl(&BaseControlManager1, (VL_IControl *)&HelpBaseBtn);
    VL_AddBaseControlManagerControl(&BaseControlManager1, (VL_IControl *)&AboutBaseBtn);

    // The static would otherwise keep the phase of an earlier visit. The first idle step erases
    // phase 0 and draws phase 1, so phase 1 is the first bar seen.
    Status1 = 0;
    // Must come before Run, which does not return until the page ends.
    VL_InstallMessageOnIdleCallback(MessageIdleCallback);
    BaseControlManager1.ControlManagerIntf.VPTR->Run(&BaseControlManager1.ControlManagerIntf);
    /* Later pages run without the animation. */
    VL_InstallMessageOnIdleCallback(NULL);
}

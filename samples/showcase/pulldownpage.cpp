/* pulldownpage.cpp - the pull-down menu page of the tour: a menu bar of flat
 * buttons that open pop-up menus, with a cascaded Print menu. */
#include "VL.h"

#include "showcase.h"

/* VL使用基本按钮控件和基本菜单控件可以容易地 */
static TEXTCHAR PullText1[] = "VL\xCA\xB9\xD3\xC3\xBB\xF9\xB1\xBE\xB0\xB4\xC5\xA5\xBF\xD8\xBC\xFE\xBA\xCD\xBB\xF9\xB1\xBE\xB2\xCB\xB5\xA5\xBF\xD8\xBC\xFE\xBF\xC9\xD2\xD4\xC8\xDD\xD2\xD7\xB5\xD8";
/* 实现下拉式菜单，还可以实现多级菜单的级联。 */
static TEXTCHAR PullText2[] = "\xCA\xB5\xCF\xD6\xCF\xC2\xC0\xAD\xCA\xBD\xB2\xCB\xB5\xA5\xA3\xAC\xBB\xB9\xBF\xC9\xD2\xD4\xCA\xB5\xCF\xD6\xB6\xE0\xBC\xB6\xB2\xCB\xB5\xA5\xB5\xC4\xBC\xB6\xC1\xAA\xA1\xA3";
/* <Alt>+<F4> -- 退出 */
static TEXTCHAR PullText3[] = "<Alt>+<F4> -- \xCD\xCB\xB3\xF6";
/* 文件 */
static TEXTCHAR FileText[] = "\xCE\xC4\xBC\xFE";
/* 编辑 */
static TEXTCHAR EditText[] = "\xB1\xE0\xBC\xAD";
/* 帮助 */
static TEXTCHAR HelpBarText[] = "\xB0\xEF\xD6\xFA";

/* 新建 */
static TEXTCHAR FileItem1[] = "\xD0\xC2\xBD\xA8";
/* 打开... */
static TEXTCHAR FileItem2[] = "\xB4\xF2\xBF\xAA...";
/* 保存 */
static TEXTCHAR FileItem3[] = "\xB1\xA3\xB4\xE6";
/* 另存为... */
static TEXTCHAR FileItem4[] = "\xC1\xED\xB4\xE6\xCE\xAA...";
/* 打印    > */
static TEXTCHAR FileItem5[] = "\xB4\xF2\xD3\xA1    >";
/* 退出 */
static TEXTCHAR FileItem6[] = "\xCD\xCB\xB3\xF6";
// Order matters: FileBaseMenu_Click tests the selected index against 4 (the Print entry) and 5
// (the exit entry), so moving, adding or removing an item here means changing those numbers and
// the count 6 given to VL_CreateBaseMenu.
static PTEXTSTR FileMenuItems[6] = {FileItem1, FileItem2, FileItem3, FileItem4, FileItem5, FileItem6};

/* 剪切 */
static TEXTCHAR EditItem1[] = "\xBC\xF4\xC7\xD0";
/* 复制 */
static TEXTCHAR EditItem2[] = "\xB8\xB4\xD6\xC6";
/* 粘贴 */
static TEXTCHAR EditItem3[] = "\xD5\xB3\xCC\xF9";
static PTEXTSTR EditMenuItems[3] = {EditItem1, EditItem2, EditItem3};

/* 目录 */
static TEXTCHAR HelpItem1[] = "\xC4\xBF\xC2\xBC";
/* 索引 */
static TEXTCHAR HelpItem2[] = "\xCB\xF7\xD2\xFD";
/* 关于... */
static TEXTCHAR HelpItem3[] = "\xB9\xD8\xD3\xDA...";
static PTEXTSTR HelpMenuItems[3] = {HelpItem1, HelpItem2, HelpItem3};

/* 打印预览... */
static TEXTCHAR PrintItem1[] = "\xB4\xF2\xD3\xA1\xD4\xA4\xC0\xC0...";
/* 打印... */
static TEXTCHAR PrintItem2[] = "\xB4\xF2\xD3\xA1...";
static PTEXTSTR PrintMenuItems[2] = {PrintItem1, PrintItem2};

// The manager is handed pointers to these menus and buttons, so they have to stay alive for as
// long as Run is working; static storage guarantees that.
static VL_BASEMENU FileBaseMenu;
static VL_BASEMENU EditBaseMenu;
static VL_BASEMENU HelpBaseMenu;
static VL_BASEMENU PrintBaseMenu;
static VL_BASEBUTTON FileBaseBtn;
static VL_BASEBUTTON EditBaseBtn;
static VL_BASEBUTTON HelpBaseBtn;
static VL_BASECONTROLMANAGER BaseControlManager1;
// One slot for each control the page adds: four menus and three buttons. A new control needs a
// larger array and the same larger count in VL_CreateBaseControlManager.
static VL_IControl *pControls[7];

// Draws only the text. The cyan background and the grey bar are painted once by PullDownMenuDemo
// before Run starts. The first line sits at y 32, well below the bar, which ends at y 11.
static void BaseControlManager1_Paint(void * /*Container*/, void * /*Sender*/, void * /*EventParams*/) {
    VL_TextOut(32, 32, VL_CC_Black, PullText1, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
    VL_TextOut(32, 48, VL_CC_Black, PullText2, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
    VL_TextOut(32, 80, VL_CC_Black, PullText3, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
}

/* Sees every message before the controls, so Alt+F4 ends the page even while
 * a pop-up menu is open and takes the key. */
static void BaseControlManager1_Message(void * /*Container*/, void * /*Sender*/, void *EventParams) {
    VL_MSG *pMsg = (VL_MSG *)EventParams;

    // The message kind is tested first because the KDMsgParams fields have a meaning only for key
    // messages.
    if (pMsg->Message == VL_MSG_KEYDOWN && pMsg->MsgParams.KDMsgParams.VKCode == VL_VK_ALTF4) {
        BaseControlManager1.ControlManagerIntf.VPTR->Exit(&BaseControlManager1.ControlManagerIntf, 1);
    }
}

static void FileBaseBtn_Click(void * /*Container*/, void * /*Sender*/, void * /*EventParams*/) {
    // No position is passed: the menu opens where it was created, at x 24 and y 12, directly below
    // the File button.
    VL_ShowBaseMenu(&FileBaseMenu, &BaseControlManager1.ControlManagerIntf);
}

static void EditBaseBtn_Click(void * /*Container*/, void * /*Sender*/, void * /*EventParams*/) {
    VL_ShowBaseMenu(&EditBaseMenu, &BaseControlManager1.ControlManagerIntf);
}

static void HelpBaseBtn_Click(void * /*Container*/, void * /*Sender*/, void * /*EventParams*/) {
    VL_ShowBaseMenu(&HelpBaseMenu, &BaseControlManager1.ControlManagerIntf);
}

// Sender is the menu that was clicked, so the index is read from it. Items 0 to 3 match neither
// test and have no effect here.
static void FileBaseMenu_Click(void * /*Container*/, void *Sender, void * /*EventParams*/) {
    /* "Print    >" opens the second-level menu beside it. */
    if (VL_GetBaseMenuSelectedIndex((VL_BASEMENU *)Sender) == 4) {
        VL_ShowBaseMenu(&PrintBaseMenu, &BaseControlManager1.ControlManagerIntf);
    }
    if (VL_GetBaseMenuSelectedIndex((VL_BASEMENU *)Sender) == 5) {
        // Same way out as Alt+F4: Run returns, PullDownMenuDemo returns, and main goes on with the
        // next page.
        BaseControlManager1.ControlManagerIntf.VPTR->Exit(&BaseControlManager1.ControlManagerIntf, 1);
    }
}

void PullDownMenuDemo(void) {
    // Shared by all four menus so that they look and behave alike.
    const UINT8 PopUpStyle = VL_MENUSTYLE_BORDER | VL_MENUSTYLE_POPUP;

    VL_ClearGraph(VL_CC_Cyan);
    /* The menu bar. */
    VL_FillRectangle(0, 0, 320, 12, VL_CC_LightGray);

    // The position is worked out from the File menu. Its left edge 102 is 24 + 78, the right edge
    // of that menu, and its top 68 is 12 + 4 * 14, level with item 4. Menu heights here are 14
    // pixels an item plus 8: 36 for two items, 50 for three, 92 for six. Changing the File menu's
    // place, width or item order means recomputing these numbers.
    VL_CreateBaseMenu(&PrintBaseMenu, 102, 68, 90, 36, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, PopUpStyle,
                      PrintMenuItems, 2);
    // Each bar menu takes the x of its button (24, 60, 96) and y 12, the lower edge of the bar, so
    // it seems to hang from the button.
    VL_CreateBaseMenu(&FileBaseMenu, 24, 12, 78, 92, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, PopUpStyle,
                      FileMenuItems, 6);
    VL_CreateBaseMenu(&EditBaseMenu, 60, 12, 48, 50, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, PopUpStyle,
                      EditMenuItems, 3);
    VL_CreateBaseMenu(&HelpBaseMenu, 96, 12, 66, 50, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, PopUpStyle,
                      HelpMenuItems, 3);
    // The buttons stand side by side, each 36 wide (24 to 59, 60 to 95, 96 to 131), and are 12
    // high to fill the bar exactly.
    VL_CreateBaseButton(&FileBaseBtn, 24, 0, 36, 12, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, VL_BUTTONSTYLE_FLAT,
                        FileText);
    VL_CreateBaseButton(&EditBaseBtn, 60, 0, 36, 12, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, VL_BUTTONSTYLE_FLAT,
                        EditText);
    VL_CreateBaseButton(&HelpBaseBtn, 96, 0, 36, 12, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, VL_BUTTONSTYLE_FLAT,
                        HelpBarText);
    // Handlers are attached after the controls are created and before Run starts to deliver
    // clicks. File is the one menu whose choices run code of this page.
    FileBaseMenu.OnClick = FileBaseMenu_Click;
    FileBaseBtn.OnClick = FileBaseBtn_Click;
    EditBaseBtn.OnClick = EditBaseBtn_Click;
    HelpBaseBtn.OnClick = HelpBaseBtn_Click;

    VL_CreateBaseControlManager(&BaseControlManager1, pControls, 7);
    BaseControlManager1.RefreshDelayedEnabled = TRUE;
    BaseControlManager1.OnPaint = BaseControlManager1_Paint;
    BaseControlManager1.OnMessage = BaseControlManager1_Message;
    /* Menus before the bar buttons under them; the submenu before its parent. */
    VL_ClearBaseControlManagerContro(&BaseControlManager1);
    // These casts rely on the interface part lying at the very start of each control structure.
    VL_AddBaseControlManagerControl(&BaseControlManager1, (VL_IControl *)&PrintBaseMenu);
    VL_AddBaseControlManagerControl(&BaseControlManager1, (VL_IControl *)&FileBaseMenu);
    VL_AddBaseControlManagerControl(&BaseControlManager1, (VL_IControl *)&EditBaseMenu);
    VL_AddBaseControlManagerControl(&BaseControlManager1, (VL_IControl *)&HelpBaseMenu);
    VL_AddBaseControlManagerControl(&BaseControlManager1, (VL_IControl *)&FileBaseBtn);
    VL_AddBaseControlManagerControl(&BaseControlManager1, (VL_IControl *)&EditBaseBtn);
    VL_AddBaseControlManagerControl(&BaseControlManager1, (VL_IControl *)&HelpBaseBtn);
    // Blocks until one of the handlers calls Exit.
    BaseControlManager1.ControlManagerIntf.VPTR->Run(&BaseControlManager1.ControlManagerIntf);
}

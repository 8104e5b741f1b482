/* menupage.cpp - the base menu page of the tour: a fixed menu, a group of
 * radio buttons and a scrolling list box, all made of the one menu control. */
#include "VL.h"

#include "showcase.h"

/* VL支持多功能的基本菜单控件，可以兼做固定菜 */
static TEXTCHAR MenuText1[] = "VL\xD6\xA7\xB3\xD6\xB6\xE0\xB9\xA6\xC4\xDC\xB5\xC4\xBB\xF9\xB1\xBE\xB2\xCB\xB5\xA5\xBF\xD8\xBC\xFE\xA3\xAC\xBF\xC9\xD2\xD4\xBC\xE6\xD7\xF6\xB9\xCC\xB6\xA8\xB2\xCB";
/* 单、单选按钮和列表框，还可以实现弹出式菜单 */
static TEXTCHAR MenuText2[] = "\xB5\xA5\xA1\xA2\xB5\xA5\xD1\xA1\xB0\xB4\xC5\xA5\xBA\xCD\xC1\xD0\xB1\xED\xBF\xF2\xA3\xAC\xBB\xB9\xBF\xC9\xD2\xD4\xCA\xB5\xCF\xD6\xB5\xAF\xB3\xF6\xCA\xBD\xB2\xCB\xB5\xA5";
/* 以及下拉式菜单。 */
static TEXTCHAR MenuText3[] = "\xD2\xD4\xBC\xB0\xCF\xC2\xC0\xAD\xCA\xBD\xB2\xCB\xB5\xA5\xA1\xA3";
/* 退出 */
static TEXTCHAR ExitText[] = "\xCD\xCB\xB3\xF6";

/* 新建 */
static TEXTCHAR MenuItem1_1[] = "\xD0\xC2\xBD\xA8";
/* 打开 ... */
static TEXTCHAR MenuItem1_2[] = "\xB4\xF2\xBF\xAA ...";
/* 保存 */
static TEXTCHAR MenuItem1_3[] = "\xB1\xA3\xB4\xE6";
/* 另存为 ... */
static TEXTCHAR MenuItem1_4[] = "\xC1\xED\xB4\xE6\xCE\xAA ...";
/* 退出 */
static TEXTCHAR MenuItem1_5[] = "\xCD\xCB\xB3\xF6";
// The position in this array is the index the click handler tests. The exit item sits at index 4,
// so inserting or moving an entry means changing BaseMenu1_Click too.
static PTEXTSTR MenuItems1[5] = {MenuItem1_1, MenuItem1_2, MenuItem1_3, MenuItem1_4, MenuItem1_5};

/* 单选按钮 1 */
static TEXTCHAR MenuItem2_1[] = "\xB5\xA5\xD1\xA1\xB0\xB4\xC5\xA5 1";
/* 单选按钮 2 */
static TEXTCHAR MenuItem2_2[] = "\xB5\xA5\xD1\xA1\xB0\xB4\xC5\xA5 2";
/* 单选按钮 3 */
static TEXTCHAR MenuItem2_3[] = "\xB5\xA5\xD1\xA1\xB0\xB4\xC5\xA5 3";
static PTEXTSTR MenuItems2[3] = {MenuItem2_1, MenuItem2_2, MenuItem2_3};

/* 列表项 1 */
static TEXTCHAR MenuItem3_1[] = "\xC1\xD0\xB1\xED\xCF\xEE 1";
/* 列表项 2 */
static TEXTCHAR MenuItem3_2[] = "\xC1\xD0\xB1\xED\xCF\xEE 2";
/* 列表项 3 */
static TEXTCHAR MenuItem3_3[] = "\xC1\xD0\xB1\xED\xCF\xEE 3";
/* 列表项 4 */
static TEXTCHAR MenuItem3_4[] = "\xC1\xD0\xB1\xED\xCF\xEE 4";
/* 列表项 5 */
static TEXTCHAR MenuItem3_5[] = "\xC1\xD0\xB1\xED\xCF\xEE 5";
/* 列表项 6 */
static TEXTCHAR MenuItem3_6[] = "\xC1\xD0\xB1\xED\xCF\xEE 6";
/* 列表项 7 */
static TEXTCHAR MenuItem3_7[] = "\xC1\xD0\xB1\xED\xCF\xEE 7";
/* 列表项 8 */
static TEXTCHAR MenuItem3_8[] = "\xC1\xD0\xB1\xED\xCF\xEE 8";
// The count of 8 is passed separately when the menu is created, so it must change along with this
// list.
static PTEXTSTR MenuItems3[8] = {MenuItem3_1, MenuItem3_2, MenuItem3_3, MenuItem3_4,
                                 MenuItem3_5, MenuItem3_6, MenuItem3_7, MenuItem3_8};

// All three share one type; the style flags and item lists given in BaseMenuDemo make them a plain
// menu, a radio group and a list box.
static VL_BASEMENU BaseMenu1;
static VL_BASEMENU BaseMenu2;
static VL_BASEMENU BaseMenu3;
static VL_BASEBUTTON ExitBaseBtn;
static VL_BASECONTROLMANAGER BaseControlManager1;
// One slot for each of the three menus and the button.
static VL_IControl *pControls[4];

/* Only the fifth item of the fixed menu does something: it ends the page. */
static void BaseMenu1_Click(void * /*Container*/, void *Sender, void * /*EventParams*/) {
    // The index counts from zero, so 4 is the fifth entry. Sender is cast without a check, which
    // holds because this handler is attached only to a VL_BASEMENU.
    if (VL_GetBaseMenuSelectedIndex((VL_BASEMENU *)Sender) == 4) {
        BaseControlManager1.ControlManagerIntf.VPTR->Exit(&BaseControlManager1.ControlManagerIntf, 1);
    }
}

// Ends the page with the same code, 1, as the fifth menu item, so the two ways out cannot be told
// apart by the result.
static void ExitBaseBtn_Click(void * /*Container*/, void * /*Sender*/, void * /*EventParams*/) {
    BaseControlManager1.ControlManagerIntf.VPTR->Exit(&BaseControlManager1.ControlManagerIntf, 1);
}

// Draws the texts once, creates the controls, registers them and then stays in Run until the
// button or the fixed menu's last item calls Exit.
void BaseMenuDemo(void) {
    VL_ClearGraph(VL_CC_Cyan);
    /* No paint handler: these texts stay on screen for the whole page. */
    VL_TextOut(32, 16, VL_CC_Black, MenuText1, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
    VL_TextOut(32, 32, VL_CC_Black, MenuText2, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);
    VL_TextOut(32, 48, VL_CC_Black, MenuText3, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12);

    // The height allows 14 pixels an item: 5 items give 70 here, and 3 items give 42 for the radio
    // group. Adding an item to either list calls for a taller control.
    VL_CreateBaseMenu(&BaseMenu1, 64, 80, 80, 70, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, 0, MenuItems1, 5);
    VL_CreateBaseMenu(&BaseMenu2, 176, 80, 80, 42, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, VL_MENUSTYLE_RADIO,
                      MenuItems2, 3);
    // Eight items at that same 14 pixels would need 112, more than the 66 given, hence the scroll
    // style. It starts at y 160, below the fixed menu, which ends at y 149.
    VL_CreateBaseMenu(&BaseMenu3, 64, 160, 80, 66, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12,
                      VL_MENUSTYLE_BORDER | VL_MENUSTYLE_SCROLL, MenuItems3, 8);
    VL_CreateBaseButton(&ExitBaseBtn, 176, 160, 32, 16, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, 0, ExitText);
    // The radio group and the list box get no click handler, so choosing an entry there has no
    // effect on the page's flow.
    BaseMenu1.OnClick = BaseMenu1_Click;
    ExitBaseBtn.OnClick = ExitBaseBtn_Click;

    // The capacity of 4 must cover every control added below and must not exceed the length of
    // pControls.
    VL_CreateBaseControlManager(&BaseControlManager1, pControls, 4);
    VL_ClearBaseControlManagerContro(&BaseControlManager1);
    VL_AddBaseControlManagerControl(&BaseControlManager1, (VL_IControl *)&BaseMenu1);
    VL_AddBaseControlManagerControl(&BaseControlManager1, (VL_IControl *)&BaseMenu2);
    VL_AddBaseControlManagerControl(&BaseControlManager1, (VL_IControl *)&BaseMenu3);
    VL_AddBaseControlManagerControl(&BaseControlManager1, (VL_IControl *)&ExitBaseBtn);
    BaseControlManager1.ControlManagerIntf.VPTR->Run(&BaseControlManager1.ControlManagerIntf);
}

// VL_CRAL.cpp - colour constants shared by the ports whose displays show the
// VGA default 16-colour palette: each constant is an index into it.
#include "VL_CRAL.h"

extern "C" {

// The low three bits mix blue (1), green (2) and red (4), and 8 brightens, so cyan is 2 + 1 = 3;
// values must stay within 0..15.
const VL_COLORCONSTANT VL_CC_Red = 4;
const VL_COLORCONSTANT VL_CC_Green = 2;
const VL_COLORCONSTANT VL_CC_Blue = 1;
const VL_COLORCONSTANT VL_CC_Cyan = 3;
const VL_COLORCONSTANT VL_CC_Magenta = 5;
// Bright, 8 + 4 + 2: without the 8, index 6 is brown in this palette.
const VL_COLORCONSTANT VL_CC_Yellow = 14;
const VL_COLORCONSTANT VL_CC_Black = 0;
const VL_COLORCONSTANT VL_CC_DarkGray = 8;
const VL_COLORCONSTANT VL_CC_LightGray = 7;
const VL_COLORCONSTANT VL_CC_White = 15;
const VL_COLORCONSTANT VL_CC_ControlTextColor = 0;
// Both edge colours must differ from the 7 of buttons and windows, or the edge vanishes into the
// face.
const VL_COLORCONSTANT VL_CC_3DLightEdgeColor = 15;
const VL_COLORCONSTANT VL_CC_3DDarkEdgeColor = 8;
const VL_COLORCONSTANT VL_CC_ButtonColor = 7;
const VL_COLORCONSTANT VL_CC_ButtonActivatedTextColor = 0;
const VL_COLORCONSTANT VL_CC_ButtonActivatedBackColor = 9;
const VL_COLORCONSTANT VL_CC_MenuColor = 7;
const VL_COLORCONSTANT VL_CC_MenuBorderColor = 0;
const VL_COLORCONSTANT VL_CC_MenuSelectedTextColor = 15;
// Same index as VL_CC_MenuColor, so only the white text marks a selected item until the activated
// pair's blue background applies.
const VL_COLORCONSTANT VL_CC_MenuSelectedBackColor = 7;
const VL_COLORCONSTANT VL_CC_MenuActivatedSelectedTextC = 15;
const VL_COLORCONSTANT VL_CC_MenuActivatedSelectedBackC = 1;
const VL_COLORCONSTANT VL_CC_TextBoxColor = 7;
const VL_COLORCONSTANT VL_CC_TextBoxBorderColor = 0;
const VL_COLORCONSTANT VL_CC_WindowColor = 7;
const VL_COLORCONSTANT VL_CC_WindowTitleTextColor = 15;
const VL_COLORCONSTANT VL_CC_WindowTitleBackColor = 1;

}  // extern "C"

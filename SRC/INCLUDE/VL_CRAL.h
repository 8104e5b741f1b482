/* VL_CRAL.h - colour constants. A port changes the values, never the names. */
#ifndef VL_CRAL_H
#define VL_CRAL_H

#include "VL_TYPES.h"

VL_BEGIN_DECLS

extern VL_COLORCONSTANT VL_CC_Red;
extern VL_COLORCONSTANT VL_CC_Green;
extern VL_COLORCONSTANT VL_CC_Blue;
extern VL_COLORCONSTANT VL_CC_Cyan;
extern VL_COLORCONSTANT VL_CC_Magenta;
extern VL_COLORCONSTANT VL_CC_Yellow;
extern VL_COLORCONSTANT VL_CC_Black;
extern VL_COLORCONSTANT VL_CC_DarkGray;
extern VL_COLORCONSTANT VL_CC_LightGray;
extern VL_COLORCONSTANT VL_CC_White;
extern VL_COLORCONSTANT VL_CC_ControlTextColor;
extern VL_COLORCONSTANT VL_CC_3DLightEdgeColor;
extern VL_COLORCONSTANT VL_CC_3DDarkEdgeColor;
extern VL_COLORCONSTANT VL_CC_ButtonColor;
extern VL_COLORCONSTANT VL_CC_ButtonActivatedTextColor;
extern VL_COLORCONSTANT VL_CC_ButtonActivatedBackColor;
extern VL_COLORCONSTANT VL_CC_MenuColor;
extern VL_COLORCONSTANT VL_CC_MenuBorderColor;
extern VL_COLORCONSTANT VL_CC_MenuSelectedTextColor;
extern VL_COLORCONSTANT VL_CC_MenuSelectedBackColor;
extern VL_COLORCONSTANT VL_CC_MenuActivatedSelectedTextC;
extern VL_COLORCONSTANT VL_CC_MenuActivatedSelectedBackC;
extern VL_COLORCONSTANT VL_CC_TextBoxColor;
extern VL_COLORCONSTANT VL_CC_TextBoxBorderColor;
extern VL_COLORCONSTANT VL_CC_WindowColor;
extern VL_COLORCONSTANT VL_CC_WindowTitleTextColor;
extern VL_COLORCONSTANT VL_CC_WindowTitleBackColor;

VL_END_DECLS

#endif /* VL_CRAL_H */

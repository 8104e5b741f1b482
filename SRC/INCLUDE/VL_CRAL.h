/** @file VL_CRAL.h
 * CRAL, the Colour Resource Abstraction Layer: the colour constants. A port
 * changes the values, never the names. */
#ifndef VL_CRAL_H
#define VL_CRAL_H

#include "VL_TYPES.h"

VL_BEGIN_DECLS

/** @defgroup vl_colours Colours (CRAL, Colour Resource Abstraction Layer)
 * Named colours as variables: ten plain colours, then the colours the
 * controls paint with. Programs pass them wherever a VL_COLOR is wanted.
 * @{ */


extern VL_COLORCONSTANT VL_CC_Red;  /**< Red. */
extern VL_COLORCONSTANT VL_CC_Green;  /**< Green. */
extern VL_COLORCONSTANT VL_CC_Blue;  /**< Blue. */
extern VL_COLORCONSTANT VL_CC_Cyan;  /**< Cyan. */
extern VL_COLORCONSTANT VL_CC_Magenta;  /**< Magenta. */
extern VL_COLORCONSTANT VL_CC_Yellow;  /**< Yellow. */
extern VL_COLORCONSTANT VL_CC_Black;  /**< Black. */
extern VL_COLORCONSTANT VL_CC_DarkGray;  /**< Dark grey. */
extern VL_COLORCONSTANT VL_CC_LightGray;  /**< Light grey. */
extern VL_COLORCONSTANT VL_CC_White;  /**< White. */
extern VL_COLORCONSTANT VL_CC_ControlTextColor;  /**< Text of controls. */
extern VL_COLORCONSTANT VL_CC_3DLightEdgeColor;  /**< Lit edge of raised and sunken frames. */
extern VL_COLORCONSTANT VL_CC_3DDarkEdgeColor;  /**< Shaded edge of raised and sunken frames. */
extern VL_COLORCONSTANT VL_CC_ButtonColor;  /**< Button face. */
extern VL_COLORCONSTANT VL_CC_ButtonActivatedTextColor;  /**< Caption of the focused button. */
extern VL_COLORCONSTANT VL_CC_ButtonActivatedBackColor;  /**< Face of the focused button. */
extern VL_COLORCONSTANT VL_CC_MenuColor;  /**< Menu background. */
extern VL_COLORCONSTANT VL_CC_MenuBorderColor;  /**< Menu border. */
extern VL_COLORCONSTANT VL_CC_MenuSelectedTextColor;  /**< Selected item text, menu without the focus. */
extern VL_COLORCONSTANT VL_CC_MenuSelectedBackColor;  /**< Selected item background, menu without the focus. */
extern VL_COLORCONSTANT VL_CC_MenuActivatedSelectedTextC;  /**< Selected item text, focused menu. */
extern VL_COLORCONSTANT VL_CC_MenuActivatedSelectedBackC;  /**< Selected item background, focused menu. */
extern VL_COLORCONSTANT VL_CC_TextBoxColor;  /**< Text box background. */
extern VL_COLORCONSTANT VL_CC_TextBoxBorderColor;  /**< Text box border. */
extern VL_COLORCONSTANT VL_CC_WindowColor;  /**< Pop-up window frame and client area. */
extern VL_COLORCONSTANT VL_CC_WindowTitleTextColor;  /**< Window title text and close box. */
extern VL_COLORCONSTANT VL_CC_WindowTitleBackColor;  /**< Window title bar. */

/** @} */

VL_END_DECLS

#endif /* VL_CRAL_H */

/** @file VL_CRAL.h
 * CRAL, the Colour Resource Abstraction Layer: the colour constants. A port
 * changes the values, never the names. */
#ifndef VL_CRAL_H
#define VL_CRAL_H

#include "VL_TYPES.h"

VL_BEGIN_DECLS

/** @defgroup vl_colours Colours (CRAL, Colour Resource Abstraction Layer)
 * Named colours as read-only variables: ten plain colours, then the colours
 * the controls paint with. Programs pass them wherever a VL_COLOR is wanted.
 * A port defines each one const with its own value; const lets the code
 * that reads one keep it across calls instead of loading it again.
 * @{ */


extern const VL_COLORCONSTANT VL_CC_Red;  /**< Red. */
extern const VL_COLORCONSTANT VL_CC_Green;  /**< Green. */
extern const VL_COLORCONSTANT VL_CC_Blue;  /**< Blue. */
extern const VL_COLORCONSTANT VL_CC_Cyan;  /**< Cyan. */
extern const VL_COLORCONSTANT VL_CC_Magenta;  /**< Magenta. */
extern const VL_COLORCONSTANT VL_CC_Yellow;  /**< Yellow. */
extern const VL_COLORCONSTANT VL_CC_Black;  /**< Black. */
extern const VL_COLORCONSTANT VL_CC_DarkGray;  /**< Dark grey. */
extern const VL_COLORCONSTANT VL_CC_LightGray;  /**< Light grey. */
extern const VL_COLORCONSTANT VL_CC_White;  /**< White. */
extern const VL_COLORCONSTANT VL_CC_ControlTextColor;  /**< Text of controls. */
extern const VL_COLORCONSTANT VL_CC_3DLightEdgeColor;  /**< Lit edge of raised and sunken frames. */
extern const VL_COLORCONSTANT VL_CC_3DDarkEdgeColor;  /**< Shaded edge of raised and sunken frames. */
extern const VL_COLORCONSTANT VL_CC_ButtonColor;  /**< Button face. */
extern const VL_COLORCONSTANT VL_CC_ButtonActivatedTextColor;  /**< Caption of the focused button. */
extern const VL_COLORCONSTANT VL_CC_ButtonActivatedBackColor;  /**< Face of the focused button. */
extern const VL_COLORCONSTANT VL_CC_MenuColor;  /**< Menu background. */
extern const VL_COLORCONSTANT VL_CC_MenuBorderColor;  /**< Menu border. */
extern const VL_COLORCONSTANT VL_CC_MenuSelectedTextColor;  /**< Selected item text, menu without the focus. */
extern const VL_COLORCONSTANT VL_CC_MenuSelectedBackColor;  /**< Selected item background, menu without the focus. */
extern const VL_COLORCONSTANT VL_CC_MenuActivatedSelectedTextC;  /**< Selected item text, focused menu. */
extern const VL_COLORCONSTANT VL_CC_MenuActivatedSelectedBackC;  /**< Selected item background, focused menu. */
extern const VL_COLORCONSTANT VL_CC_TextBoxColor;  /**< Text box background. */
extern const VL_COLORCONSTANT VL_CC_TextBoxBorderColor;  /**< Text box border. */
extern const VL_COLORCONSTANT VL_CC_WindowColor;  /**< Pop-up window frame and client area. */
extern const VL_COLORCONSTANT VL_CC_WindowTitleTextColor;  /**< Window title text and close box. */
extern const VL_COLORCONSTANT VL_CC_WindowTitleBackColor;  /**< Window title bar. */

/** @} */

VL_END_DECLS

#endif /* VL_CRAL_H */

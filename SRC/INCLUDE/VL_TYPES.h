/** @file VL_TYPES.h
 * Base types and shared constants of VLKIT (VL, Velmora-GUI).
 *
 * Together with the porting-layer modules (names ending in AL, for
 * Abstraction Layer) this is what a port to another target adapts: every
 * width the toolkit relies on is fixed here.
 *
 * No identifier is longer than 32 characters, because the compilers and
 * linkers of the small targets this toolkit was made for keep only 32
 * significant characters; the six longer names are spelled cut
 * (VL_InstallGenerateMessageCallbac, VL_CC_MenuActivatedSelectedTextC, ...)
 * so that a program links the same on every toolchain. */
#ifndef VL_TYPES_H
#define VL_TYPES_H

#include <stdint.h>
#include <stddef.h>

/** @defgroup vl_types Base types and shared constants
 * Fixed-width types, coordinates, colours, font and key types, the rectangle,
 * and the message codes, virtual key codes, pointing-device states and
 * activation values every module shares.
 * @{ */

#ifdef __cplusplus
/** Opens C linkage for the declarations that follow (empty in C). */
#define VL_BEGIN_DECLS extern "C" {
/** Closes what VL_BEGIN_DECLS opened. */
#define VL_END_DECLS }
#else
#define VL_BEGIN_DECLS  /**< Empty in C. */
#define VL_END_DECLS  /**< Empty in C. */
#endif


typedef int8_t INT8;  /**< Signed 8-bit. */
typedef uint8_t UINT8;  /**< Unsigned 8-bit. */
typedef int16_t INT16;  /**< Signed 16-bit. */
typedef uint16_t UINT16;  /**< Unsigned 16-bit. */
typedef int32_t INT32;  /**< Signed 32-bit. */
typedef uint32_t UINT32;  /**< Unsigned 32-bit. */
typedef uint8_t BYTE;  /**< Unsigned 8-bit. */
typedef uint16_t WORD;  /**< Unsigned 16-bit. */
typedef uint32_t DWORD;  /**< Unsigned 32-bit. */

/** Every BOOL the toolkit stores or returns is exactly FALSE (0) or TRUE (1). */
typedef int8_t BOOL;
#ifndef FALSE
/** The one false value. */
#define FALSE 0
#endif
#ifndef TRUE
/** The one true value the toolkit stores or returns. */
#define TRUE 1
#endif

/** One byte of text: ASCII, or either byte of a GB2312 character. */
typedef uint8_t TEXTCHAR;
/** Pointer to a text byte. */
typedef TEXTCHAR *PTEXTCHAR;
/** Zero-terminated text, held by reference wherever it is stored. */
typedef TEXTCHAR *PTEXTSTR;

typedef int16_t VL_XCOORD;  /**< Screen column, signed 16-bit. */
typedef int16_t VL_YCOORD;  /**< Screen row, signed 16-bit. */
typedef uint8_t VL_COLOR;  /**< Palette index; the display uses its low 4 bits. */
typedef uint8_t VL_COLORCONSTANT;  /**< Type of the VL_CC_ colour constants. */
typedef uint8_t VL_FONTNAME;  /**< Font name, VL_FONTNAME_DEFAULT. */
typedef uint8_t VL_FONTSIZE;  /**< Font size in pixels, VL_FONTSIZE_12 or VL_FONTSIZE_16. */
typedef uint8_t VL_FONTBUFBYTE;  /**< One byte of a glyph bitmap. */
typedef uint8_t VL_FONTBUFSIZE;  /**< Size of a glyph buffer in bytes. */
typedef uint16_t VL_STRLEN;  /**< Length of a text in bytes. */
typedef uint8_t VL_VIRTUALKEYCODE;  /**< A VL_VK_ code. */
typedef uint8_t VL_POINTINGDEVICESTATUS;  /**< A VL_PDS_ value. */

/** A rectangle: it covers x .. x + Width - 1 and y .. y + Height - 1. */
typedef struct _VL_RECT {
    INT16 x;  /**< Left column. */
    INT16 y;  /**< Top row. */
    INT16 Width;  /**< Columns covered; 0 or less covers none. */
    INT16 Height;  /**< Rows covered; 0 or less covers none. */
} VL_RECT;

/** @name Message codes (VL_MSG.Message)
 * @{ */
#define VL_MSG_NONE 0x00  /**< No message. */
#define VL_MSG_KEYDOWN 0x01  /**< A keystroke (KDMsgParams). */
#define VL_MSG_PDMOVE 0x41  /**< The pointer moved (PDMsgParams). */
#define VL_MSG_PDBUTTONUP 0x42  /**< The primary button went up (PDMsgParams). */
#define VL_MSG_PDBUTTONDOWN 0x43  /**< The primary button went down (PDMsgParams). */
/** @} */

/** @name Virtual key codes
 * VL_VK_NONE means no virtual key (a character key, or none at all).
 * @{ */
#define VL_VK_NONE 0x00  /**< No key. */
#define VL_VK_ENTER 0x81  /**< Enter. */
#define VL_VK_ESCAPE 0x82  /**< Esc. */
#define VL_VK_BACKSPACE 0x83  /**< Backspace. */
#define VL_VK_UP 0x84  /**< Up arrow. */
#define VL_VK_DOWN 0x85  /**< Down arrow. */
#define VL_VK_LEFT 0x86  /**< Left arrow. */
#define VL_VK_RIGHT 0x87  /**< Right arrow. */
#define VL_VK_PAGEUP 0x88  /**< Page Up. */
#define VL_VK_PAGEDOWN 0x89  /**< Page Down. */
#define VL_VK_HOME 0x8A  /**< Home. */
#define VL_VK_END 0x8B  /**< End. */
#define VL_VK_TAB 0x8C  /**< Tab. */
#define VL_VK_SHIFTTAB 0x8D  /**< Shift+Tab. */
#define VL_VK_ALTF4 0x8E  /**< Alt+F4 (closes a pop-up window). */
#define VL_VK_F1 0xC1  /**< F1. */
#define VL_VK_F2 0xC2  /**< F2. */
#define VL_VK_F3 0xC3  /**< F3. */
#define VL_VK_F4 0xC4  /**< F4. */
#define VL_VK_F5 0xC5  /**< F5. */
#define VL_VK_F6 0xC6  /**< F6. */
#define VL_VK_F7 0xC7  /**< F7. */
#define VL_VK_F8 0xC8  /**< F8. */
#define VL_VK_F9 0xC9  /**< F9. */
#define VL_VK_F10 0xCA  /**< F10. */
/** @} */

/** @name Pointing-device status: the primary button
 * @{ */
#define VL_PDS_BUTTONUP 0  /**< Released. */
#define VL_PDS_BUTTONDOWN 1  /**< Pressed. */
/** @} */

/** @name Control activation values (GetActivated / SetActivated)
 * @{ */
#define VL_ACT_DEACTIVATED 0  /**< Focusable, without the focus. */
#define VL_ACT_ACTIVATED 1  /**< Holds the focus. */
#define VL_ACT_NOFOCUS 4  /**< Never takes the focus; painted first. */
#define VL_ACT_POPUP 8  /**< A pop-up; painted last. */
/** @} */

/** @} */

#endif /* VL_TYPES_H */

/* VL_TYPES.h - base types and shared constants of VLKIT.
 *
 * Together with the porting-layer modules (names ending in AL) this is
 * what a port to another target adapts: every width the toolkit relies
 * on is fixed here.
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

#ifdef __cplusplus
#define VL_BEGIN_DECLS extern "C" {
#define VL_END_DECLS }
#else
#define VL_BEGIN_DECLS
#define VL_END_DECLS
#endif

typedef int8_t INT8;
typedef uint8_t UINT8;
typedef int16_t INT16;
typedef uint16_t UINT16;
typedef int32_t INT32;
typedef uint32_t UINT32;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;

/* Every BOOL the toolkit stores or returns is exactly FALSE (0) or TRUE (1). */
typedef int8_t BOOL;
#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif

typedef uint8_t TEXTCHAR;
typedef TEXTCHAR *PTEXTCHAR;
typedef TEXTCHAR *PTEXTSTR;

typedef int16_t VL_XCOORD;
typedef int16_t VL_YCOORD;
typedef uint8_t VL_COLOR;
typedef uint8_t VL_COLORCONSTANT;
typedef uint8_t VL_FONTNAME;
typedef uint8_t VL_FONTSIZE;
typedef uint8_t VL_FONTBUFBYTE;
typedef uint8_t VL_FONTBUFSIZE;
typedef uint16_t VL_STRLEN;
typedef uint8_t VL_VIRTUALKEYCODE;
typedef uint8_t VL_POINTINGDEVICESTATUS;

/* A rectangle covers x .. x + Width - 1 and y .. y + Height - 1. */
typedef struct _VL_RECT {
    INT16 x;
    INT16 y;
    INT16 Width;
    INT16 Height;
} VL_RECT;

/* Message codes (VL_MSG.Message). */
#define VL_MSG_NONE 0x00
#define VL_MSG_KEYDOWN 0x01
#define VL_MSG_PDMOVE 0x41
#define VL_MSG_PDBUTTONUP 0x42
#define VL_MSG_PDBUTTONDOWN 0x43

/* Virtual key codes. */
#define VL_VK_NONE 0x00
#define VL_VK_ENTER 0x81
#define VL_VK_ESCAPE 0x82
#define VL_VK_BACKSPACE 0x83
#define VL_VK_UP 0x84
#define VL_VK_DOWN 0x85
#define VL_VK_LEFT 0x86
#define VL_VK_RIGHT 0x87
#define VL_VK_PAGEUP 0x88
#define VL_VK_PAGEDOWN 0x89
#define VL_VK_HOME 0x8A
#define VL_VK_END 0x8B
#define VL_VK_TAB 0x8C
#define VL_VK_SHIFTTAB 0x8D
#define VL_VK_ALTF4 0x8E
#define VL_VK_F1 0xC1
#define VL_VK_F2 0xC2
#define VL_VK_F3 0xC3
#define VL_VK_F4 0xC4
#define VL_VK_F5 0xC5
#define VL_VK_F6 0xC6
#define VL_VK_F7 0xC7
#define VL_VK_F8 0xC8
#define VL_VK_F9 0xC9
#define VL_VK_F10 0xCA

/* Pointing-device status. */
#define VL_PDS_BUTTONUP 0
#define VL_PDS_BUTTONDOWN 1

/* Control activation values (GetActivated / SetActivated). */
#define VL_ACT_DEACTIVATED 0
#define VL_ACT_ACTIVATED 1
#define VL_ACT_NOFOCUS 4
#define VL_ACT_POPUP 8

#endif /* VL_TYPES_H */

/* tinyport_input.c - the rest of the tiny port: a lock for a single thread,
 * a keyboard with a few queued keystrokes, no pointing device, and a wait
 * that returns at once. */
#include <VL.h>

#include "tinyport.h"

static int LockDepth = 0;
static unsigned short Keys[8];
static int KeyHead = 0;
static int KeyCount = 0;

void VL_Lock(void) { ++LockDepth; }
void VL_Unlock(void) { --LockDepth; }

void TinyPushKey(unsigned char CharCode, unsigned char ScanCode) {
    if (KeyCount == 8) return;
    Keys[(KeyHead + KeyCount) % 8] = (unsigned short)(ScanCode << 8 | CharCode);
    ++KeyCount;
}

VL_VIRTUALKEYCODE VL_GetVirtualKeyCode(UINT8 *pKeyASCII) {
    unsigned short key;
    if (KeyCount == 0) return VL_VK_NONE;
    key = Keys[KeyHead];
    KeyHead = (KeyHead + 1) % 8;
    --KeyCount;
    if (pKeyASCII != 0) *pKeyASCII = (UINT8)(key & 0xFF);
    if ((key & 0xFF) == 0x0D) return VL_VK_ENTER;
    if ((key & 0xFF) == 0x09) return VL_VK_TAB;
    return VL_VK_NONE;
}

BOOL VL_InitPointingDevice(void) { return FALSE; }
void VL_OpenPointingDeviceCursor(void) {}
void VL_ClosePointingDeviceCursor(void) {}
void VL_GetPointingDeviceStatus(INT16 *px, INT16 *py, UINT8 *pStatus) {
    *px = 0;
    *py = 0;
    *pStatus = VL_PDS_BUTTONUP;
}

void VL_WaitMilliseconds(UINT16 Milliseconds) { (void)Milliseconds; }

/* VL_MSG.cpp - the polling message source: one message per call, made by
 * sampling the keyboard and the pointing device, with three hooks
 * (generate-message, on-idle and input-method callbacks). */
#include "VL_MSG.h"

#include <string.h>

#include "VL_KDAL.h"
#include "VL_MTAL.h"
#include "VL_PDAL.h"

// Turns polled device state into messages by comparing each pointer sample with the last one kept
// here. VL_InitMessageDevice sets the starting sample and clears the hooks, so hooks must be
// installed after it. VL_GetMessage then blocks, polling until a key or pointer change appears,
// unless the generate hook supplies the message first.
static BOOL PointingDeviceExisted = FALSE;
static INT16 LastPDX = 0;
static INT16 LastPDY = 0;
static UINT8 LastPDStatus = 0;
static VL_GENERATEMESSAGECALLBACK GenerateMessageCallback = NULL;
static VL_MESSAGEONIDLECALLBACK MessageOnIdleCallback = NULL;
static VL_INPUTMETHODCALLBACK InputMethodCallback = NULL;

extern "C" {

void VL_InstallGenerateMessageCallbac(VL_GENERATEMESSAGECALLBACK Callback) {
    VL_Lock();
    GenerateMessageCallback = Callback;
    VL_Unlock();
}

void VL_InstallMessageOnIdleCallback(VL_MESSAGEONIDLECALLBACK Callback) {
    VL_Lock();
    MessageOnIdleCallback = Callback;
    VL_Unlock();
}

void VL_InstallInputMethodCallback(VL_INPUTMETHODCALLBACK Callback) {
    VL_Lock();
    InputMethodCallback = Callback;
    VL_Unlock();
}

void VL_InitMessageDevice(void) {
    VL_Lock();
    LastPDX = 0;
    LastPDY = 0;
    LastPDStatus = 0;
    GenerateMessageCallback = NULL;
    MessageOnIdleCallback = NULL;
    InputMethodCallback = NULL;
    if (VL_InitPointingDevice()) {
        PointingDeviceExisted = TRUE;
        // Takes the starting sample from the device, so a button already held now is not reported
        // as a new press.
        VL_GetPointingDeviceStatus(&LastPDX, &LastPDY, &LastPDStatus);
    } else {
        PointingDeviceExisted = FALSE;
    }
    VL_Unlock();
}

void VL_GetMessage(VL_MSG *pMsg) {
    pMsg->Message = VL_MSG_NONE;
    memset(&pMsg->MsgParams, 0, sizeof pMsg->MsgParams);

    // A message supplied here skips the polling, the cursor and the input-method hook.
    if (GenerateMessageCallback != NULL && GenerateMessageCallback(pMsg)) return;

    if (PointingDeviceExisted) VL_OpenPointingDeviceCursor();

    for (;;) {
        if (MessageOnIdleCallback != NULL) MessageOnIdleCallback();

        pMsg->Message = VL_MSG_NONE;
        UINT8 KeyASCII = 0;
        const VL_VIRTUALKEYCODE VKCode = VL_GetVirtualKeyCode(&KeyASCII);
        if (VKCode != VL_VK_NONE || KeyASCII != 0) {
            /* A key always wins over a pending pointer change. */
            pMsg->Message = VL_MSG_KEYDOWN;
            pMsg->MsgParams.KDMsgParams.VKCode = VKCode;
            pMsg->MsgParams.KDMsgParams.KeyASCII = KeyASCII;
            // Leaves before the pointer is sampled, so the LastPD values stay old and a later call
            // can still detect the change.
            break;
        }
        if (!PointingDeviceExisted) continue;

        // Starting from the last sample means that outputs the driver leaves untouched count as no
        // change.
        INT16 CurrPDX = LastPDX;
        INT16 CurrPDY = LastPDY;
        UINT8 CurrPDStatus = LastPDStatus;
        VL_GetPointingDeviceStatus(&CurrPDX, &CurrPDY, &CurrPDStatus);

        UINT8 Message = VL_MSG_NONE;
        // A button change outranks movement. Going from (10, 10) up to (12, 10) down gives one
        // press at (12, 10), and no separate move follows because the new position is stored too.
        if (LastPDStatus == VL_PDS_BUTTONUP && CurrPDStatus == VL_PDS_BUTTONDOWN) {
            Message = VL_MSG_PDBUTTONDOWN;
        } else if (LastPDStatus == VL_PDS_BUTTONDOWN && CurrPDStatus == VL_PDS_BUTTONUP) {
            Message = VL_MSG_PDBUTTONUP;
        } else if (CurrPDX != LastPDX || CurrPDY != LastPDY) {
            Message = VL_MSG_PDMOVE;
        }

        VL_Lock();
        LastPDX = CurrPDX;
        LastPDY = CurrPDY;
        LastPDStatus = CurrPDStatus;
        VL_Unlock();

        if (Message != VL_MSG_NONE) {
            pMsg->Message = Message;
            pMsg->MsgParams.PDMsgParams.Status = CurrPDStatus;
            pMsg->MsgParams.PDMsgParams.x = CurrPDX;
            pMsg->MsgParams.PDMsgParams.y = CurrPDY;
            break;
        }
    }

    // The cursor is shown only while waiting, so it is closed before the hook below and the caller
    // run.
    if (PointingDeviceExisted) VL_ClosePointingDeviceCursor();

    if (InputMethodCallback != NULL) InputMethodCallback(pMsg);
}

}  /* extern "C" */

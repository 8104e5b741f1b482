// nullport.cpp - a port that does nothing, for measuring what the toolkit
// itself costs in flash and RAM on a microcontroller: every porting-layer
// operation exists and returns at once. Not a port to run.
#include "VL.h"

extern "C" {

BOOL VL_InitGraphEnv(void) {
    VL_XCoordMax = 319;
    VL_YCoordMax = 239;
    return TRUE;
}
void VL_EndGraphEnv(void) {}
void VL_PutPixel(VL_XCOORD, VL_YCOORD, VL_COLOR) {}
void VL_PutHorizontalLine(VL_XCOORD, VL_YCOORD, INT16, VL_COLOR) {}
void VL_FillBackground(VL_COLOR) {}

void VL_Lock(void) {}
void VL_Unlock(void) {}

VL_VIRTUALKEYCODE VL_GetVirtualKeyCode(UINT8 *) { return VL_VK_NONE; }

BOOL VL_InitPointingDevice(void) { return FALSE; }
void VL_OpenPointingDeviceCursor(void) {}
void VL_ClosePointingDeviceCursor(void) {}
void VL_GetPointingDeviceStatus(INT16 *px, INT16 *py, UINT8 *pStatus) {
    *px = 0;
    *py = 0;
    *pStatus = VL_PDS_BUTTONUP;
}

void VL_WaitMilliseconds(UINT16) {}

}  // extern "C"

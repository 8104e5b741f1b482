// VL_WEBPAGE.h - the browser port's surface and the two calls its display
// makes to the page (defined in VL_WEB.cpp with the page's JavaScript;
// a build of the display for the PC supplies its own). Internal to the port.
#ifndef VL_WEBPAGE_H
#define VL_WEBPAGE_H

#include "VL_TYPES.h"

#define VL_WEB_WIDTH 320
#define VL_WEB_HEIGHT 240

extern "C" {

// The surface as colour indices, row by row.
extern UINT8 VL_WebScreen[VL_WEB_HEIGHT][VL_WEB_WIDTH];
// Set by every drawing call, cleared by the page when it has painted the
// surface: the page repaints only frames that changed.
extern UINT8 VL_WebDirty;

// Hands the page the surface, the dirty flag and the 16 colours as RGBA
// words (red in the lowest byte), once the display has started.
void VL_WebAttach(const UINT8 *screen, UINT8 *dirty, const UINT32 *rgba);
// Lets the page paint the surface now.
void VL_WebFrame(void);
}

#endif  // VL_WEBPAGE_H

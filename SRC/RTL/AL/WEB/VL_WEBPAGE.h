// VL_WEBPAGE.h - the two calls the browser port's display makes to the
// page (defined in VL_WEB.cpp with the page's JavaScript;
// a build of the display for the PC supplies its own). Internal to the port.
#ifndef VL_WEBPAGE_H
#define VL_WEBPAGE_H

#include "VL_TYPES.h"

extern "C" {

// Hands the page the surface (VL_SURFACE.h), its dirty flag (the page
// clears it when it has painted the surface, so it repaints only frames
// that changed) and the 16 colours as RGBA words (red in the lowest byte),
// once the display has started.
void VL_WebAttach(const UINT8 *screen, UINT8 *dirty, const UINT32 *rgba);
// Lets the page paint the surface now.
void VL_WebFrame(void);
}

#endif  // VL_WEBPAGE_H

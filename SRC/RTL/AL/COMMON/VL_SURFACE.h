/* VL_SURFACE.h - the one-byte-a-pixel screen that the PC, the browser and
 * the null port draw on: 320x240 colour indices in memory, row by row, and a
 * flag that every drawing call sets (the port clears it once it has shown
 * the surface). VL_SURFACE.cpp holds the plain display operations over it,
 * VL_SURFFAST.cpp its fast paths; a port adds its own VL_InitGraphEnv and
 * VL_EndGraphEnv. Internal to the porting layer; C-compatible. */
#ifndef VL_SURFACE_H
#define VL_SURFACE_H

#include <stddef.h>

#include "VL_TYPES.h"

#define VL_SURFACE_WIDTH 320
#define VL_SURFACE_HEIGHT 240

VL_BEGIN_DECLS

/* The surface, colour indices 0..15 (a colour's high four bits are
 * dropped as it is drawn). */
extern UINT8 VL_Surface[VL_SURFACE_HEIGHT][VL_SURFACE_WIDTH];
/* Set to 1 by every operation that writes the surface. */
extern UINT8 VL_SurfaceDirty;
/* Fills a run of a row: the C library's memset, called through a pointer
 * the compiler cannot see through. With a run's bounds known (at most 320
 * bytes) it would otherwise expand the fill inline as a string instruction
 * whose start-up cost dominates such short runs. */
extern void *(*volatile VL_SurfaceRowFill)(void *, int, size_t);

VL_END_DECLS

#endif /* VL_SURFACE_H */

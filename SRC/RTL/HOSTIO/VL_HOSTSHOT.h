// VL_HOSTSHOT.h - screenshots: PNG writing in the one VGA default palette
// (VL_VgaPaletteRgb, SRC/RTL/AL/COMMON/VL_GIALCOM.h) with an atomic replace. Shared by the PC port (VL_HostSaveScreenshot, the SDL
// window) and the board harnesses. Host-side code only (C++17).
#ifndef VL_HOSTSHOT_H
#define VL_HOSTSHOT_H

#include <cstdint>

namespace vlhost {

// Colour index (low 4 bits used) as 0xAARRGGBB, fully opaque.
uint32_t VgaArgb(uint8_t index);

// Writes a width x height image of colour indices (row by row, low 4 bits
// used) as an 8-bit RGB PNG in the VGA palette colours, through
// WriteFileAtomic (VL_HOSTFILE.h): the target is either the whole new image
// or left as it was, and nothing is left behind. Returns true on success;
// false for a null or empty path, a path ending in '/', a size outside
// 1..65535, or any write failure. Not thread-safe.
bool WritePngAtomic(const char *path, const uint8_t *indices, int width, int height);

}  // namespace vlhost

#endif  // VL_HOSTSHOT_H

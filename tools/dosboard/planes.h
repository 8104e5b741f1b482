// planes.h - VGA mode 12h video memory as the session layer dumps it: four
// planes of 640x480 pixels, 80 bytes a row, plane 0 first; a pixel's colour
// index has bit k from plane k, the leftmost of a byte's pixels in bit 7.
#ifndef DOSBOARD_PLANES_H
#define DOSBOARD_PLANES_H

#include <cstdint>
#include <string>
#include <vector>

namespace dosboard {

constexpr int kVgaWidth = 640;
constexpr int kVgaHeight = 480;
constexpr size_t kPlaneBytes = 80 * 480;

// The top-left width x height pixels (at most 640x480) of a dump as colour
// indices, row by row. False when the dump is not four whole planes.
bool PlanesToIndices(const std::string &dump, int width, int height, std::vector<uint8_t> *out);

}  // namespace dosboard

#endif  // DOSBOARD_PLANES_H

// fakefb.h - the stand-in framebuffer of the Linux port's tests: a sparse
// file holding the panel's memory and PATH.info beside it with the screen
// info the port would get from the kernel (the format the port reads), and
// the reading of a picture back out of it as colour indices. Shared by the
// linuxfbboard harness and the display conformance adapter. Host C++17.
#ifndef LINUXFBBOARD_FAKEFB_H
#define LINUXFBBOARD_FAKEFB_H

#include <cstdint>
#include <string>
#include <vector>

namespace linuxfbboard {

struct FakeFormat {
    int xres = 320;
    int yres = 240;
    int bpp = 32;
    int lineBytes = 320 * 4;   // at least xres * bytes per pixel; may be odd
    int xoffset = 0;           // the visible area's place in the memory
    int yoffset = 0;
    int red[2] = {16, 8};      // offset, length (unused at 8 bpp)
    int green[2] = {8, 8};
    int blue[2] = {0, 8};
    int alpha[2] = {0, 0};
    int scale = 0;             // VL_FBSCALE: 0 unset (top-left, 1:1), else centred N x N
};

// A named format: "8", "16" (RGB565), "16bgr" (BGR565), "24", "24bgr",
// "32" (XRGB), "32bgra" (alpha on top, blue high), with an optional ",odd"
// (odd line length and a visible area off the memory's start), ",big"
// (an 800x600 panel) and ",scale2" (800x600, centred at twice the size).
// False for a name it does not know.
bool FormatByName(const std::string &name, FakeFormat *out);

// The panel value the port must store for colour index i (the VGA palette
// through the format's channels; the index itself at 8 bpp).
uint32_t PanelValue(const FakeFormat &f, int index);

// Creates PATH (sparse, yoffset + yres rows, every byte `fill`) and
// PATH.info. False with *error set.
bool CreateFake(const std::string &path, const FakeFormat &f, uint8_t fill, std::string *error);

// The size of the fake's memory (the file), in bytes.
long FakeBytes(const FakeFormat &f);

// The 320x240 logical screen in the fake's memory m as colour indices. A
// pixel block that is not one palette value is a fault: false with *error
// naming the first.
bool ReadScreen(const uint8_t *m, const FakeFormat &f, std::vector<uint8_t> *indices, std::string *error);
// Whether every byte outside the logical screen still holds `fill`; false
// with *error naming the first that does not.
bool CheckOutside(const uint8_t *m, const FakeFormat &f, uint8_t fill, std::string *error);
// Puts a picture of colour indices into the memory as the port would.
void LoadScreen(uint8_t *m, const FakeFormat &f, const uint8_t *indices);

// ReadScreen and CheckOutside on the file PATH.
bool ReadFake(const std::string &path, const FakeFormat &f, uint8_t fill, std::vector<uint8_t> *indices,
              std::string *error);

}  // namespace linuxfbboard

#endif  // LINUXFBBOARD_FAKEFB_H

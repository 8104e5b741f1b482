// dcs_display.h - a 320x240 MIPI DCS display controller (ILI9341 class) as
// seen from its SPI side: bytes with the level of the data/command line,
// chip select. Decodes the column and page address set (2Ah, 2Bh), memory
// write (2Ch, RGB565 pixels, high byte first) and keeps the pixels; the other
// commands' parameters are taken and ignored.
#ifndef AVRBOARD_DCS_DISPLAY_H
#define AVRBOARD_DCS_DISPLAY_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace avrboard {

class DcsDisplay {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    DcsDisplay();

    // One byte the controller clocked in while selected; data is the D/C
    // level sampled with its last bit (true = data, false = command).
    void Byte(uint8_t value, bool data);
    // Chip select went high: a command in progress ends.
    void Deselect();

    // The screen as colour indices of the VGA default palette, row by row.
    // A pixel whose RGB565 value is none of the 16 palette colours shows as
    // 0 and is counted in foreignPixels().
    const uint8_t *Indices();

    uint16_t Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * kWidth + x]; }
    // Sets a pixel from outside, as if the panel had shown it all along: no
    // bus traffic, the window and write position stay as they are (test
    // fixtures).
    void SetPixel(int x, int y, uint16_t value) { pixels_[static_cast<size_t>(y) * kWidth + x] = value; }

    // Statistics.
    uint64_t bytes() const { return bytes_; }
    uint64_t pixelWrites() const { return pixelWrites_; }
    uint64_t outsideWrites() const { return outsideWrites_; }  // memory writes beyond 320x240
    uint64_t foreignPixels() const { return foreign_; }
    uint64_t unknownCommands() const { return unknown_; }
    // Whether the window was ever set with a start beyond its end.
    uint64_t badWindows() const { return badWindows_; }

    // RGB565 of a VGA palette index, as the port converts it.
    static uint16_t PaletteRgb565(int index);

private:
    std::vector<uint16_t> pixels_;
    std::vector<uint8_t> indices_;
    uint8_t command_ = 0;
    int paramCount_ = 0;
    uint8_t params_[4] = {0, 0, 0, 0};
    int colStart_ = 0, colEnd_ = kWidth - 1, pageStart_ = 0, pageEnd_ = kHeight - 1;
    int col_ = 0, page_ = 0;
    bool haveHigh_ = false;
    uint8_t high_ = 0;
    uint64_t bytes_ = 0, pixelWrites_ = 0, outsideWrites_ = 0, foreign_ = 0, unknown_ = 0, badWindows_ = 0;
};

}  // namespace avrboard

#endif  // AVRBOARD_DCS_DISPLAY_H

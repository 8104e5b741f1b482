// dcs_display.h - a MIPI DCS display controller (one of dcs_controllers.h)
// and its glass as seen from the serial side, as strict as the datasheet:
// bytes with the level of the data/command line, chip select, the reset
// line, the time of each. It keeps the frame memory in the controller's own
// order and honours the memory access control (row/column exchange,
// mirroring, BGR), the pixel format (16 or 18 bits), the inversion, sleep
// and display on/off; the toolkit's 320x240 screen is the centre of the
// glass as mounted for landscape. The first broken rule (a command while
// the controller is busy after a reset or sleep out, a byte during reset, a
// short reset pulse, a write clock faster than the datasheet's, a pixel
// format the bus cannot carry) is kept with its time.
#ifndef AVRBOARD_DCS_DISPLAY_H
#define AVRBOARD_DCS_DISPLAY_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dcs_controllers.h"

namespace avrboard {

class DcsDisplay {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    // Just powered: asleep, display off, registers at their defaults, the
    // memory holding noise.
    // parallel: on the 8-bit 8080 bus (else the serial one).
    explicit DcsDisplay(const DcsController &controller = DefaultDcsController(), bool parallel = false);

    // The time of the events that follow, in nanoseconds from power-up (it
    // never goes back).
    void SetTime(uint64_t ns) { now_ = ns; }
    // The reset line: low (true) holds the controller in reset.
    void Reset(bool low);
    // One byte the controller clocked in while selected; data is the D/C
    // level sampled with its last bit (true = data, false = command).
    // clockPeriodNs: the serial clock's period for it (0: not checked).
    void Byte(uint8_t value, bool data, uint64_t clockPeriodNs = 0);
    // 8080 bus: a write strobe, WR high for highNs since the rising edge
    // before, then low for lowNs, its rising edge cycleNs after the one
    // before (checked against the datasheet; the byte itself goes to Byte).
    void Strobe(uint64_t highNs, uint64_t lowNs, uint64_t cycleNs);
    // Chip select went high: a command in progress ends.
    void Deselect();

    // The screen as the viewer sees it now, as colour indices of the VGA
    // default palette, row by row: all 0 (black) while the glass shows
    // nothing (asleep, settling, display off, in reset). A pixel of no
    // palette colour shows as 0 and is counted in foreignPixels().
    const uint8_t *Indices();
    // Whether the glass shows the memory now.
    bool Showing() const;

    // The screen pixel (x, y) as the glass shows it (whatever Showing()
    // says), in RGB565.
    uint16_t Pixel(int x, int y) const;
    // Sets a screen pixel from outside, as if the panel had shown it all
    // along: no bus traffic, the window and write position stay as they
    // are (test fixtures).
    void SetPixel(int x, int y, uint16_t rgb565);

    // The first broken rule, "" if none: what, and when.
    const std::string &violation() const { return violation_; }
    const DcsController &controller() const { return *controller_; }

    // Statistics.
    uint64_t bytes() const { return bytes_; }
    uint64_t pixelWrites() const { return pixelWrites_; }
    uint64_t outsideWrites() const { return outsideWrites_; }  // memory writes beyond the memory
    uint64_t foreignPixels() const { return foreign_; }
    uint64_t unknownCommands() const { return unknown_; }
    // Whether the window was ever set with a start beyond its end.
    uint64_t badWindows() const { return badWindows_; }

    // RGB565 of a VGA palette index, as the port converts it.
    static uint16_t PaletteRgb565(int index);

private:
    void Violate(const std::string &rule);
    void Defaults();
    void Busy(uint64_t ns, const char *why);
    void Command(uint8_t value);
    void Parameter(uint8_t value);
    void StorePixel(uint32_t rgb666);
    // The memory cell of a logical (column, page) under the access control
    // m; false where it lies outside the memory.
    bool Cell(uint8_t m, int column, int page, size_t *index) const;
    // The screen pixel (x, y) as the glass shows it, RGB666 (6 bits a
    // channel, red highest).
    uint32_t Shown(int x, int y) const;

    const DcsController *controller_;
    bool parallel_;
    std::vector<uint32_t> memory_;  // RGB666 in the controller's order
    // The memory cell of each screen pixel, -1 where the glass has none:
    // the mounting is fixed, and the suites read whole screens per case.
    std::vector<int32_t> screenCells_;
    std::vector<uint8_t> indices_;
    uint64_t now_ = 0;
    std::string violation_;
    // Pins and power states.
    bool inReset_ = false;
    uint64_t resetStart_ = 0;
    uint64_t busyFrom_ = 0, busyFor_ = 0;  // no command in this time
    const char *busyWhy_ = "";
    bool asleep_ = true, displayOn_ = false, inverted_ = false;
    uint64_t settledAt_ = 0;
    // Registers.
    uint8_t madctl_ = 0, colmod_ = 0x66;
    // The command in progress and its parameters.
    uint8_t command_ = 0;
    int paramCount_ = 0;
    uint8_t params_[4] = {0, 0, 0, 0};
    int colStart_ = 0, colEnd_ = 0, pageStart_ = 0, pageEnd_ = 0;
    int col_ = 0, page_ = 0;
    int pixelByte_ = 0;
    uint8_t pixelBytes_[3] = {0, 0, 0};
    uint64_t bytes_ = 0, pixelWrites_ = 0, outsideWrites_ = 0, foreign_ = 0, unknown_ = 0, badWindows_ = 0;
};

}  // namespace avrboard

#endif  // AVRBOARD_DCS_DISPLAY_H

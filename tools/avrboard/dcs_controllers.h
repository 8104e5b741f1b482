// dcs_controllers.h - what avrboard's display model knows of each DCS
// controller it can stand in for: the memory and the glass, how the glass
// is mounted for the toolkit's landscape screen, and the datasheet's timing
// rules that a firmware must keep.
#ifndef AVRBOARD_DCS_CONTROLLERS_H
#define AVRBOARD_DCS_CONTROLLERS_H

#include <cstdint>
#include <string>

namespace avrboard {

struct DcsController {
    const char *name;
    // The frame memory in the controller's own order: columns x pages with
    // the memory access control (MADCTL) at 0.
    int columns, pages;
    // The MADCTL under which the viewer of the mounted glass sees column as
    // x and page as y, the origin top left (row/column exchange and mirror
    // bits only).
    uint8_t landscapeMadctl;
    bool bgrGlass;       // true colours only with MADCTL's BGR bit set
    bool invertedGlass;  // true colours only with the inversion on (IPS)
    bool spi16Bit;       // takes 16-bit pixels on its serial bus
    // Timing, in nanoseconds.
    uint64_t resetSpikeMax;     // a shorter low pulse is a spike the controller ignores
    uint64_t resetPulseMin;     // a reset holds the line low at least this long
    uint64_t resetBusy;         // no command this long after the reset ends
    uint64_t softwareResetBusy; // nor after a software reset
    uint64_t sleepOutBusy;      // nor after sleep out
    uint64_t sleepOutSettle;    // the picture shows only this long after sleep out
    uint64_t spiWriteCycleMin;  // the serial clock's period for writes
    uint64_t parallelWriteLowMin;    // 8080 bus: WR low at least this long
    uint64_t parallelWriteHighMin;   // high at least this long between two writes
    uint64_t parallelWriteCycleMin;  // and from one rising edge of WR to the next
};

// The controller of that name (ILI9341, ST7789, ST7789_320X240, ILI9488,
// ILI9486, any case), or nullptr.
const DcsController *FindDcsController(const std::string &name);
// The one a firmware that names none drives.
const DcsController &DefaultDcsController();
// The names, for messages: "ILI9341, ST7789, ...".
std::string DcsControllerNames();

}  // namespace avrboard

#endif  // AVRBOARD_DCS_CONTROLLERS_H

// dcs_controllers.cpp - the controllers' facts, from their datasheets'
// command sets and AC characteristics.
#include "dcs_controllers.h"

#include <strings.h>

namespace avrboard {

namespace {

constexpr uint64_t kUs = 1000, kMs = 1000000;

// All four: a reset pulse of at least 10 us, one under 5 us ignored; 5 ms before the first command
// after a hardware or software reset taken in sleep mode; 5 ms after sleep
// out before the next command, and 120 ms for the supplies to settle before
// the picture is good. On the 8080 bus WR is low at least 15 ns a write
// and high at least 15 ns between two.
const DcsController kControllers[] = {
    // 240x320; modules wire a BGR glass; write clock cycle 100 ns, 8080
    // write cycle 66 ns.
    {"ILI9341", 240, 320, 0x20, true, false, true, 5 * kUs, 10 * kUs, 5 * kMs, 5 * kMs, 5 * kMs, 120 * kMs, 100, 15, 15, 66},
    // 240x320 IPS modules, RGB, mounted with the column order reversed;
    // write clock cycle 16 ns, 8080 write cycle 66 ns.
    {"ST7789", 240, 320, 0x60, false, true, true, 5 * kUs, 10 * kUs, 5 * kMs, 5 * kMs, 5 * kMs, 120 * kMs, 16, 15, 15, 66},
    // The same controller on a 320x240 IPS glass made for landscape: the
    // memory's first page along the glass's left edge, its columns running
    // up, so the toolkit's landscape takes the exchange and the row order.
    {"ST7789_320X240", 240, 320, 0xA0, false, true, true, 5 * kUs, 10 * kUs, 5 * kMs, 5 * kMs, 5 * kMs, 120 * kMs, 16, 15, 15,
     66},
    // 320x480, BGR; on the serial bus 18-bit pixels only; write cycle 50 ns
    // on either bus.
    {"ILI9488", 320, 480, 0x20, true, false, false, 5 * kUs, 10 * kUs, 5 * kMs, 5 * kMs, 5 * kMs, 120 * kMs, 50, 15, 15, 50},
    // 320x480, BGR; serial write cycle 66 ns, 8080 write cycle 50 ns.
    {"ILI9486", 320, 480, 0x20, true, false, true, 5 * kUs, 10 * kUs, 5 * kMs, 5 * kMs, 5 * kMs, 120 * kMs, 66, 15, 15, 50},
};

}  // namespace

const DcsController *FindDcsController(const std::string &name) {
    for (const DcsController &c : kControllers) {
        if (strcasecmp(c.name, name.c_str()) == 0) return &c;
    }
    return nullptr;
}

const DcsController &DefaultDcsController() { return kControllers[0]; }

std::string DcsControllerNames() {
    std::string s;
    for (const DcsController &c : kControllers) s += (s.empty() ? "" : ", ") + std::string(c.name);
    return s;
}

}  // namespace avrboard

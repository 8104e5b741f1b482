// dcsbus.h - a controller model of avrboard (dcs_display.h) driven the way
// a firmware drives it: commands, parameters, windows and runs of 16-bit
// pixels on its serial bus, at a time the test sets.
#ifndef VLTEST_DCSBUS_H
#define VLTEST_DCSBUS_H

#include <cstdint>
#include <initializer_list>

#include "dcs_display.h"

namespace vltest {

struct DcsBus {
    avrboard::DcsDisplay d;
    uint64_t t = 0;  // nanoseconds
    explicit DcsBus(const avrboard::DcsController &c = avrboard::DefaultDcsController()) : d(c) {}
    void At(uint64_t ns) {
        t = ns;
        d.SetTime(t);
    }
    void After(uint64_t ns) { At(t + ns); }
    // A byte as the SPI at 8 MHz clocks it (or at the period given).
    void Cmd(uint8_t c, uint64_t period = 125) { d.Byte(c, false, period); }
    void Data(std::initializer_list<uint8_t> bytes) {
        for (uint8_t b : bytes) d.Byte(b, true, 125);
    }
    // Column range x1..x2, page range y1..y2, memory write.
    void Window(int x1, int y1, int x2, int y2) {
        Cmd(0x2A);
        Data({uint8_t(x1 >> 8), uint8_t(x1), uint8_t(x2 >> 8), uint8_t(x2)});
        Cmd(0x2B);
        Data({uint8_t(y1 >> 8), uint8_t(y1), uint8_t(y2 >> 8), uint8_t(y2)});
        Cmd(0x2C);
    }
    void Pixels(int n, uint16_t c) {
        for (int i = 0; i < n; ++i) Data({uint8_t(c >> 8), uint8_t(c)});
    }
};

}  // namespace vltest

#endif  // VLTEST_DCSBUS_H

// display_port.h - what the display conformance suite needs to know about a
// port's display beyond the operations themselves. Each port's suite is one
// program: display_conformance.cpp, the port's display sources and one
// adapter file that defines kDisplayPort.
#ifndef VLKIT_DISPLAY_PORT_H
#define VLKIT_DISPLAY_PORT_H

#include <cstdint>
#include <string>

namespace conformance {

struct DisplayPort {
    const char *name;
    // The logical screen a successful VL_InitGraphEnv reports.
    int width;
    int height;
    // The device as after switching the machine on: nothing started yet.
    // Toolkit globals are not touched (each test runs in its own process).
    void (*powerUp)();
    // Makes the next VL_InitGraphEnv fail. nullptr for a port whose start
    // cannot fail.
    void (*failNextInit)();
    // The whole picture the device shows, as colour indices, row by row
    // (width x height bytes).
    void (*read)(uint8_t *indices);
    // Puts a picture in place without drawing (for test fixtures), leaving
    // the port's own state and the device's drawing state alone.
    void (*load)(const uint8_t *indices);
    // What the device saw go wrong since powerUp (a write beyond the panel,
    // a colour outside the palette, ...); empty when nothing did.
    std::string (*faults)();
    // The background fill sets whole groups of this many columns from
    // column 0, up to the end of the group holding VL_XCoordMax (8 where a
    // byte holds eight pixels and the fill writes whole bytes, else 1).
    int fillColumns;
};

// The port this program tests.
extern const DisplayPort kDisplayPort;

}  // namespace conformance

#endif  // VLKIT_DISPLAY_PORT_H

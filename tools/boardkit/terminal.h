// terminal.h - replaying a PC-port input script to a firmware whose only
// input is a terminal keyboard (or another key device, through a hook):
// each keystroke becomes the bytes a terminal sends for it, one key at a time, each given once the firmware has taken
// the last and waits for a key again. Board-independent: the harness says
// how bytes reach the firmware and when it waits.
#ifndef BOARDKIT_TERMINAL_H
#define BOARDKIT_TERMINAL_H

#include <cstdint>
#include <functional>
#include <string>

#include "VL_HOSTKEYS.h"
#include "VL_HOSTSCRIPT.h"
#include "harness.h"

namespace boardkit {

// The bytes a terminal (xterm, or VT220 where xterm has no key) sends for
// the keystroke: false when no terminal sends that keystroke. Checked
// against the firmware's own decoder: the bytes decode to this keystroke.
bool TerminalBytes(const vlhost::Keystroke &key, std::string *bytes);

// What the replay needs of the board.
struct TerminalHooks {
    enum class Run { kWaiting, kEnded, kFault };
    // Sends bytes to the firmware's RX back to back at the line's rate.
    std::function<void(const std::string &)> send;
    // Runs the firmware at least `us` microseconds of its time and then
    // until it waits for a key with everything sent taken: kWaiting; or
    // until the program ended (kEnded) or a fault or runaway (kFault, *why).
    std::function<Run(uint64_t us, std::string *why)> run;
    // The 320x240 colour indices of the display.
    std::function<const uint8_t *()> screen;
    // Optional, for a firmware whose keys are another device's: carries
    // out the keystroke on it (true), or false when that device cannot
    // give it. Without it the keys go as a terminal's bytes through send.
    std::function<bool(const vlhost::Keystroke &)> key;
    // Optional: the pointing device carries out a pointer line. Without
    // it a pointer line is one the firmware cannot take.
    std::function<void(const vlhost::ScriptItem &)> pointer;
    // The firmware's devices in the message of a line they cannot give.
    std::string devices = "the firmware's only input is a terminal keyboard";
};

struct TerminalOptions {
    uint64_t gapUs = 120000;  // from one key to the next, as a person types
    bool paste = false;       // a `type` line's bytes in one burst, as a paste
};

// The whole run: statuses and messages as the serial replay gives them; a
// script line a terminal cannot give (a pointer line, a key no terminal
// sends) is status 2 naming the line.
Outcome RunTerminal(Input input, const TerminalHooks &hooks, const TerminalOptions &options);

}  // namespace boardkit

#endif  // BOARDKIT_TERMINAL_H

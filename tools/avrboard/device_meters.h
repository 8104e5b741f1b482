// device_meters.h - avrboard --stats: the cycles each input device's own
// code takes, where the firmware reads that device (call_meter.h), as
// NAME-calls, NAME-cycles-max and NAME-cycles-mean lines:
//   touch-poll-pen-up, touch-poll-pen-down: VL_AvrTouchChanged, one look
//     at the pen (with the pen down: a reading of every channel, each
//     sample's median filter and the calibration map), by the pen's state
//     after it
//   keypad-tick: timer 2's compare handler, one sample of the buttons and
//     the encoder
//   terminal-byte: the receive handler, for each byte of the terminal's
// The PS/2 keyboard's figures are its model's (ps2_device.h).
#ifndef AVRBOARD_DEVICE_METERS_H
#define AVRBOARD_DEVICE_METERS_H

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "board.h"
#include "call_meter.h"
#include "elffile.h"

namespace avrboard {

class DeviceMeters {
public:
    // Finds the devices' code in the firmware of the loaded part.
    void Attach(const boardkit::ElfFile &elf, const std::string &mcu, Board *board);
    // After every instruction.
    void Step();
    void Print(FILE *out) const;

private:
    struct Meter {
        std::unique_ptr<CallMeter> meter;
        std::vector<std::string> names;  // one a bucket
    };
    void Add(const boardkit::ElfFile &elf, const std::string &symbol, std::vector<std::string> names);

    Board *board_ = nullptr;
    std::vector<uint32_t> handlers_;
    std::vector<Meter> meters_;
};

}  // namespace avrboard

#endif  // AVRBOARD_DEVICE_METERS_H

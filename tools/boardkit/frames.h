// frames.h - the host side of the boards' serial event protocol
// (docs/serial-events.md): encoding frames for the firmware and parsing the
// bytes the firmware sends. Shared by avrboard and qemuboard.
#ifndef BOARDKIT_FRAMES_H
#define BOARDKIT_FRAMES_H

#include <cstdint>
#include <string>
#include <vector>

namespace boardkit {

using Bytes = std::vector<uint8_t>;

// Frames host -> firmware: 0xA5, type, payload, check (the byte sum of type,
// payload and check is 0 modulo 256).
Bytes KeyFrame(uint8_t charCode, uint8_t scanCode);
Bytes PointerFrame(int16_t x, int16_t y, uint8_t buttons);
Bytes NothingFrame();
Bytes WaitFrame(uint32_t ms);
Bytes DeviceFrame(bool present);

// One thing the firmware said on its TX line.
struct TxEvent {
    enum Kind {
        None,            // byte taken, message not complete yet
        Request,         // 'R'
        PointerRequest,  // 'I'
        End,             // 'X' with the dropped-frame count
        Fault,           // 'F' with its text (up to, without, '\n')
        Stray,           // a byte outside the protocol
    };
    Kind kind = None;
    uint16_t dropped = 0;  // End
    std::string text;      // Fault
    uint8_t byte = 0;      // Stray
};

// Strict parser of the firmware's TX bytes. A fault text longer than 200
// bytes is cut there and reported at once (a runaway writer must not grow
// the host's memory).
class TxParser {
public:
    TxEvent Feed(uint8_t byte);

private:
    enum State { Idle, EndLo, EndHi, FaultText } state_ = Idle;
    uint8_t lo_ = 0;
    std::string text_;
};

}  // namespace boardkit

#endif  // BOARDKIT_FRAMES_H

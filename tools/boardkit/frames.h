// frames.h - the host side of the boards' serial event protocol
// (docs/serial-events.md): encoding frames for the firmware and parsing the
// bytes the firmware sends. Shared by the board harnesses.
#ifndef BOARDKIT_FRAMES_H
#define BOARDKIT_FRAMES_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "VL_SERFRAME.h"

namespace boardkit {

using Bytes = std::vector<uint8_t>;

// Reply frames host -> firmware, each carrying the sequence number of the
// request it answers: 0, the stuffed content (type, seq, payload, CRC), 0.
Bytes KeyFrame(uint8_t seq, uint8_t charCode, uint8_t scanCode);
Bytes PointerFrame(uint8_t seq, int16_t x, int16_t y, uint8_t buttons);
Bytes NothingFrame(uint8_t seq);
Bytes WaitFrame(uint8_t seq, uint32_t ms);
Bytes DeviceFrame(uint8_t seq, bool present);
// Any frame (tests build the firmware's frames and damaged ones with it).
Bytes Frame(uint8_t type, uint8_t seq, const Bytes &payload);
// Decodes one whole reply frame (as the functions above build it) into its
// type and payload: for a harness that hands the replies on without a
// serial line. False for anything else.
bool ReadReply(const Bytes &wire, uint8_t *type, Bytes *payload);

// The firmware's drop counts, by cause (the order of the 'X' frame): frames,
// and bytes lost to a full receive ring.
enum DropCause { kDropMalformed, kDropCrc, kDropType, kDropStale, kDropOverrun, kDropCauses };
using DropCounts = std::array<uint16_t, kDropCauses>;
// "3 frames (2 failed the CRC, 1 duplicate or unrequested)", with ", and 4
// bytes lost (receive buffer full)" when there are such; "" for none.
std::string DescribeDrops(const DropCounts &counts);

// One thing the firmware said on its TX line.
struct TxEvent {
    enum Kind {
        None,            // byte taken, message not complete yet
        Request,         // 'R' with its sequence number
        PointerRequest,  // 'I' with its sequence number
        End,             // 'X' with the dropped-frame counts
        Fault,           // 'F' with its text (up to, without, '\n')
        Bad,             // a damaged frame or one the firmware never sends
    };
    Kind kind = None;
    uint8_t seq = 0;     // Request, PointerRequest
    DropCounts dropped{};  // End
    std::string text;    // Fault; Bad: what is wrong
};

// Strict parser of the firmware's TX bytes: frames, and a raw fault report
// ('F' where a frame would start). A fault text longer than 200 bytes is cut
// there and reported at once (a runaway writer must not grow the host's
// memory).
class TxParser {
public:
    TxParser();
    TxEvent Feed(uint8_t byte);

private:
    VL_SERFRAME frame_;
    bool boundary_ = true;  // nothing since the last zero byte (or the start)
    bool inFault_ = false;
    std::string text_;
};

}  // namespace boardkit

#endif  // BOARDKIT_FRAMES_H

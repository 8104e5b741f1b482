// frames.cpp - frame encoding and the firmware TX parser.
#include "frames.h"

namespace boardkit {

namespace {

constexpr uint8_t kSync = 0xA5;
constexpr size_t kMaxFaultText = 200;

Bytes Frame(uint8_t type, std::initializer_list<uint8_t> payload) {
    Bytes out;
    out.push_back(kSync);
    out.push_back(type);
    uint8_t sum = type;
    for (uint8_t b : payload) {
        out.push_back(b);
        sum = static_cast<uint8_t>(sum + b);
    }
    out.push_back(static_cast<uint8_t>(0x100 - sum));
    return out;
}

}  // namespace

Bytes KeyFrame(uint8_t charCode, uint8_t scanCode) { return Frame('K', {charCode, scanCode}); }

Bytes PointerFrame(int16_t x, int16_t y, uint8_t buttons) {
    const uint16_t ux = static_cast<uint16_t>(x);
    const uint16_t uy = static_cast<uint16_t>(y);
    return Frame('P', {static_cast<uint8_t>(ux & 0xFF), static_cast<uint8_t>(ux >> 8),
                       static_cast<uint8_t>(uy & 0xFF), static_cast<uint8_t>(uy >> 8), buttons});
}

Bytes NothingFrame() { return Frame('N', {}); }

Bytes WaitFrame(uint32_t ms) {
    return Frame('W', {static_cast<uint8_t>(ms), static_cast<uint8_t>(ms >> 8), static_cast<uint8_t>(ms >> 16),
                       static_cast<uint8_t>(ms >> 24)});
}

Bytes DeviceFrame(bool present) { return Frame('D', {static_cast<uint8_t>(present ? 1 : 0)}); }

TxEvent TxParser::Feed(uint8_t byte) {
    TxEvent ev;
    switch (state_) {
        case Idle:
            if (byte == 'R') {
                ev.kind = TxEvent::Request;
            } else if (byte == 'I') {
                ev.kind = TxEvent::PointerRequest;
            } else if (byte == 'X') {
                state_ = EndLo;
            } else if (byte == 'F') {
                state_ = FaultText;
                text_.clear();
            } else {
                ev.kind = TxEvent::Stray;
                ev.byte = byte;
            }
            break;
        case EndLo:
            lo_ = byte;
            state_ = EndHi;
            break;
        case EndHi:
            ev.kind = TxEvent::End;
            ev.dropped = static_cast<uint16_t>(lo_ | (byte << 8));
            state_ = Idle;
            break;
        case FaultText:
            if (byte != '\n') text_.push_back(static_cast<char>(byte));
            if (byte == '\n' || text_.size() >= kMaxFaultText) {
                ev.kind = TxEvent::Fault;
                ev.text = text_;
                text_.clear();
                state_ = Idle;
            }
            break;
    }
    return ev;
}

}  // namespace boardkit

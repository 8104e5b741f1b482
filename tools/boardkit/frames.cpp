// frames.cpp - frame encoding and the firmware TX parser.
#include "frames.h"

#include "VL_SERIN.h"

namespace boardkit {

namespace {

constexpr size_t kMaxFaultText = 200;
// Only the number of causes and the place of the overrun count are checked here; the order of the
// four frame causes before it must be kept in step by hand.
static_assert(kDropCauses == VL_SERIN_DROP_CAUSES && kDropOverrun == VL_SERIN_DROP_OVERRUN,
              "the host reads the counts in the firmware's order");

// Payload lengths of the frames the firmware sends.
INT8 TxPayloadLength(UINT8 type) {
    if (type == VL_SERIN_REQUEST || type == VL_SERIN_POINTER_REQUEST) return 0;
    // Two bytes for each of the five causes, so 10; the -1 below is for types the firmware never
    // sends, as 0 already means an empty payload.
    if (type == VL_SERIN_END) return 2 * kDropCauses;
    return -1;
}

}  // namespace

// Both outputs are written only on success, so a caller's values survive a false return.
bool ReadReply(const Bytes &wire, uint8_t *type, Bytes *payload) {
    VL_SERFRAME f;
    VL_SerframeReset(&f);
    for (uint8_t b : wire) {
        const uint8_t r = VL_SerframeFeed(&f, b, VL_SerinReplyLength);
        if (r == VL_SERFRAME_GOOD) {
            *type = f.Kept[0];
            // Kept holds the type at 0, the sequence number at 1 and the payload from 2; the
            // sequence number is not handed on.
            payload->assign(f.Kept + 2, f.Kept + 2 + VL_SerinReplyLength(f.Kept[0]));
            return true;
        }
        if (r != VL_SERFRAME_NONE) return false;
    }
    return false;
}

Bytes Frame(uint8_t type, uint8_t seq, const Bytes &payload) {
    uint8_t wire[VL_SERFRAME_WIRE];
    // The length travels as one byte and wire has a fixed size, so the payload must be short
    // enough for both.
    const uint8_t n = VL_SerframeEncode(type, seq, payload.data(), static_cast<uint8_t>(payload.size()), wire);
    return Bytes(wire, wire + n);
}

Bytes KeyFrame(uint8_t seq, uint8_t charCode, uint8_t scanCode) {
    return Frame(VL_SERIN_KEY, seq, {charCode, scanCode});
}

Bytes PointerFrame(uint8_t seq, int16_t x, int16_t y, uint8_t buttons) {
    // Going through unsigned makes the shift and mask work on the two's complement bits: x = -2
    // becomes 0xFFFE and is sent as FE, FF.
    const uint16_t ux = static_cast<uint16_t>(x);
    const uint16_t uy = static_cast<uint16_t>(y);
    return Frame(VL_SERIN_POINTER, seq,
                 {static_cast<uint8_t>(ux & 0xFF), static_cast<uint8_t>(ux >> 8), static_cast<uint8_t>(uy & 0xFF),
                  static_cast<uint8_t>(uy >> 8), buttons});
}

Bytes NothingFrame(uint8_t seq) { return Frame(VL_SERIN_NOTHING, seq, {}); }

Bytes WaitFrame(uint8_t seq, uint32_t ms) {
    // Low byte first: 1000 ms is 0x3E8 and goes out as E8 03 00 00.
    return Frame(VL_SERIN_WAIT, seq,
                 {static_cast<uint8_t>(ms), static_cast<uint8_t>(ms >> 8), static_cast<uint8_t>(ms >> 16),
                  static_cast<uint8_t>(ms >> 24)});
}

Bytes DeviceFrame(uint8_t seq, bool present) {
    return Frame(VL_SERIN_DEVICE, seq, {static_cast<uint8_t>(present ? 1 : 0)});
}

std::string DescribeDrops(const DropCounts &counts) {
    // Indexed by DropCause, so the texts must follow the enum's order; overruns have none because
    // they count bytes, not frames.
    static const char *const kWhy[kDropOverrun] = {"malformed", "failed the CRC", "of an unknown type",
                                                   "duplicate or unrequested"};
    unsigned long total = 0;
    std::string parts;
    for (int i = 0; i < kDropOverrun; ++i) {
        if (counts[i] == 0) continue;
        total += counts[i];
        if (!parts.empty()) parts += ", ";
        parts += std::to_string(counts[i]) + " " + kWhy[i];
    }
    std::string text;
    if (total != 0) text = std::to_string(total) + (total == 1 ? " frame (" : " frames (") + parts + ")";
    const unsigned lost = counts[kDropOverrun];
    if (lost != 0) {
        // With no dropped frames the joining words are left out: a lone overrun of 1 gives "1 byte
        // lost (receive buffer full)".
        text += (text.empty() ? "" : ", and ") + std::to_string(lost) +
                (lost == 1 ? " byte" : " bytes") + " lost (receive buffer full)";
    }
    return text;
}

TxParser::TxParser() { VL_SerframeReset(&frame_); }

TxEvent TxParser::Feed(uint8_t byte) {
    TxEvent ev;
    if (inFault_) {
        if (byte != '\n') text_.push_back(static_cast<char>(byte));
        if (byte == '\n' || text_.size() >= kMaxFaultText) {
            ev.kind = TxEvent::Fault;
            ev.text = text_;
            text_.clear();
            inFault_ = false;
            // The report ends without a zero byte, so the boundary is set here to let another raw
            // report follow directly.
            boundary_ = true;
        }
        return ev;
    }
    // A fault handler cannot trust the firmware's state, so it writes its
    // report raw; 'F' cannot start a frame (no frame has a stuffing group
    // that long).
    if (boundary_ && byte == VL_SERIN_FAULT) {
        inFault_ = true;
        return ev;
    }
    // Updated only after the fault check, which needs to know about the byte before this one.
    boundary_ = byte == 0;
    const uint8_t r = VL_SerframeFeed(&frame_, byte, TxPayloadLength);
    if (r == VL_SERFRAME_GOOD) {
        const uint8_t type = frame_.Kept[0];
        ev.seq = frame_.Kept[1];
        if (type == VL_SERIN_REQUEST) {
            ev.kind = TxEvent::Request;
        } else if (type == VL_SERIN_POINTER_REQUEST) {
            ev.kind = TxEvent::PointerRequest;
        } else {
            // TxPayloadLength accepts just three types, so what remains is the end frame; a type
            // added there needs its own branch here.
            ev.kind = TxEvent::End;
            for (int i = 0; i < kDropCauses; ++i) {
                // Counts are low byte first from Kept[2]: the overrun count, i = 4, sits in
                // Kept[10] and Kept[11], and 2C 01 reads as 300.
                ev.dropped[i] = static_cast<uint16_t>(frame_.Kept[2 + 2 * i] | frame_.Kept[3 + 2 * i] << 8);
            }
        }
    } else if (r != VL_SERFRAME_NONE) {
        ev.kind = TxEvent::Bad;
        ev.text = r == VL_SERFRAME_BADCRC    ? "a frame with a wrong CRC"
                  : r == VL_SERFRAME_BADTYPE ? "a frame of an unknown type"
                                             : "a malformed frame";
    }
    return ev;
}

}  // namespace boardkit

// ps2_device.h - avrboard's PS/2 keyboard: a firmware has one when its ELF
// has the PS/2 key source (VL_Ps2RingIn); the keyboard model then sits on
// the part's clock and data pins, script keystrokes are typed on it as a
// person types, and the firmware counts as waiting for a key once it
// sleeps in the key source's sleep with the ring empty, the keyboard quiet
// and the wire's tick off (no frame under way, no wary time after a loss).
// A keystroke damaged on the wire and lost is typed again, as a person who
// saw nothing happen would; one that went out whole and was lost is a
// fault of the firmware.
#ifndef AVRBOARD_PS2_DEVICE_H
#define AVRBOARD_PS2_DEVICE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VL_HOSTKEYS.h"
#include "board.h"
#include "call_meter.h"
#include "elffile.h"
#include "ps2_keyboard.h"
#include "ps2_simavr.h"

namespace avrboard {

class Ps2Device {
public:
    // Whether the firmware reads a PS/2 keyboard.
    static bool In(const boardkit::ElfFile &file) { return file.HasSymbol("VL_Ps2RingIn"); }

    // Reads the key source's symbols and puts the keyboard on the pins of
    // the loaded part (unplugged: the socket empty, the lines pulled up).
    // False with *error set when a symbol is missing.
    bool Attach(Board *board, const boardkit::ElfFile &file, const std::string &mcu, const Ps2Faults &faults,
                uint64_t cyclesPerUs, bool unplugged, std::string *error);
    // Types the keystroke; false (nothing typed) when no key gives it or
    // the keyboard is unplugged.
    bool Type(const vlhost::Keystroke &key);
    // Whether the firmware waits for a key with all it was given taken.
    // Call while running: a lost keystroke is typed again from here, and
    // one lost though it went out whole sets Failed.
    bool Waiting();
    bool Failed(std::string *why) const;

    // Once per instruction: notes when a keystroke reaches the ring and
    // when the first SPI byte after it completes.
    void Observe();
    // From the last clock edge of the frame that completed a keystroke to
    // the first SPI byte completed after it, in cycles: the longest and
    // the sum over Reached keystrokes (those followed by an SPI byte).
    uint64_t LatencyMax() const { return latencyMax_; }
    uint64_t LatencySum() const { return latencySum_; }
    unsigned Reached() const { return reached_; }
    // A poll of the key source (VL_KeySourceWaiting), less the time it
    // slept and the interrupt handlers that ran meanwhile: the longest and
    // the sum over Polls polls. Its sleep ends only with something to do,
    // so a poll mostly returns a keystroke.
    uint64_t PollMax() const { return poll_->figures().max; }
    uint64_t PollSum() const { return poll_->figures().sum; }
    unsigned Polls() const { return poll_->figures().calls; }
    // The clock interrupt's handler, from its first instruction to its
    // return: the longest and the sum over Edges calls.
    uint64_t EdgeMax() const { return edge_->figures().max; }
    uint64_t EdgeSum() const { return edge_->figures().sum; }
    unsigned Edges() const { return edge_->figures().calls; }

    int Retyped() const { return retyped_; }
    int FaultedFrames() const { return keyboard_ ? keyboard_->FaultedFrames() : 0; }
    int ShortRequests() const { return keyboard_ ? keyboard_->ShortRequests() : 0; }

private:
    uint8_t RingIn() const { return board_->Data(ringIn_); }

    Board *board_ = nullptr;
    uint32_t ringIn_ = 0, ringOut_ = 0;
    uint32_t sleepStart_ = 0, sleepEnd_ = 0;
    std::unique_ptr<Ps2SimavrPins> pins_;
    std::unique_ptr<Ps2Keyboard> keyboard_;
    vlhost::Keystroke last_{};
    bool plugged_ = true;
    bool checking_ = false;  // the last keystroke typed is not yet seen in the ring
    uint8_t ringBefore_ = 0;
    int retyped_ = 0;
    uint8_t seenIn_ = 0;
    bool timing_ = false;  // a keystroke in the ring waits for its first SPI byte
    uint64_t edgeAt_ = 0, spiAt_ = 0;
    uint64_t latencyMax_ = 0, latencySum_ = 0;
    unsigned reached_ = 0;
    std::unique_ptr<CallMeter> edge_;  // the clock interrupt's handler
    std::unique_ptr<CallMeter> poll_;  // the key source's poll
    std::string failure_;
};

}  // namespace avrboard

#endif  // AVRBOARD_PS2_DEVICE_H

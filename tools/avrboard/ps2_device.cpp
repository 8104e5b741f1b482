// ps2_device.cpp - the PS/2 keyboard in avrboard.
#include "ps2_device.h"

#include <cstdio>

#include "firmware_info.h"

namespace avrboard {

namespace {

// TIMSK2 and its overflow enable, at the same data address on the
// ATmega48..328 and 640..2560: the PS/2 glue's tick runs while it is set.
constexpr uint32_t kTimsk2 = 0x70;
constexpr uint8_t kToie2 = 0x01;
// Tries of a keystroke damaged on the wire before the run fails.
constexpr int kRetypes = 5;
constexpr uint32_t kSpl = 0x5D, kSph = 0x5E;

}  // namespace

// Every symbol is looked up before a member is set, so a failure leaves the object as it was. The
// board must already be loaded, since the pins are built on its part.
bool Ps2Device::Attach(Board *board, const boardkit::ElfFile &file, const std::string &mcu,
                       const Ps2Faults &faults, uint64_t cyclesPerUs, bool unplugged,
                       std::string *error) {
    boardkit::ElfSymbol in, out, sleep, isr, poll;
    // INT0 on the ATmega328P family, INT4 on the ATmega2560 family.
    const char *isrName = Ps2SimavrPins::DefaultClock(mcu).port == 'E' ? "__vector_5" : "__vector_1";
    if (!file.Symbol("VL_Ps2RingIn", &in, error) || !file.Symbol("VL_Ps2RingOut", &out, error) ||
        !file.Symbol("VL_Ps2PortSleep", &sleep, error) || !file.Symbol(isrName, &isr, error) ||
        !file.Symbol("VL_KeySourceWaiting", &poll, error)) {
        return false;
    }
    const std::vector<uint32_t> handlers = InterruptHandlers(file);
    edge_.reset(new CallMeter(isr.address, handlers));
    poll_.reset(new CallMeter(poll.address, handlers));
    board_ = board;
    ringIn_ = in.address & 0xFFFFu;  // data space: the ELF adds 0x800000
    ringOut_ = out.address & 0xFFFFu;
    sleepStart_ = sleep.address;
    sleepEnd_ = sleep.address + sleep.size;
    pins_.reset(new Ps2SimavrPins(board->avr(), Ps2SimavrPins::DefaultClock(mcu), Ps2SimavrPins::DefaultData(mcu)));
    keyboard_.reset(new Ps2Keyboard(pins_.get(), cyclesPerUs, faults));
    // An unplugged keyboard is still built, so that Waiting can ask it whether it is quiet; it is
    // just not joined to the pins.
    plugged_ = !unplugged;
    if (plugged_) pins_->Attach(keyboard_.get());
    return true;
}

bool Ps2Device::Type(const vlhost::Keystroke &key) {
    // Taken before the keystroke goes out: Waiting compares the ring's index with this to tell
    // whether the keystroke arrived.
    ringBefore_ = RingIn();
    if (!plugged_ || !keyboard_->Type(key.charCode, key.scanCode)) return false;
    pins_->Kick();
    last_ = key;
    checking_ = true;
    return true;
}

bool Ps2Device::Waiting() {
    if (!board_->Sleeping() || board_->Pc() < sleepStart_ || board_->Pc() >= sleepEnd_) return false;
    const uint8_t in = RingIn();
    // The cheap test of sleep and place comes first. A ring that is empty while the keyboard still
    // sends, or while the tick runs, may yet fill, so all three must hold before a keystroke is
    // judged.
    if (in != board_->Data(ringOut_) || !keyboard_->Quiet() || (board_->Data(kTimsk2) & kToie2) != 0) return false;
    // Each keystroke is judged once. After a failure the answer stays true, which lets the
    // caller's run stop and ask Failed.
    if (!checking_ || !failure_.empty()) return true;
    checking_ = false;
    if (in != ringBefore_) return true;
    if (keyboard_->Intact(keyboard_->Keystrokes() - 1)) {
        char buf[120];
        std::snprintf(buf, sizeof buf, "keystroke %zu (0x%02X 0x%02X) went out whole on the PS/2 wire and was lost", keyboard_->Keystrokes(),
                      last_.charCode, last_.scanCode);
        failure_ = buf;
        return true;
    }
    if (++retyped_ > kRetypes * static_cast<int>(keyboard_->Keystrokes())) {
        failure_ = "keystrokes damaged on the PS/2 wire were typed again too often";
        return true;
    }
    // Type sets checking_ and ringBefore_ afresh, so the new try is judged like the first. False
    // keeps the simulation running while it goes out.
    Type(last_);
    return false;
}

void Ps2Device::Observe() {
    const uint32_t sp = board_->Data(kSpl) | (board_->Data(kSph) << 8);
    const uint32_t pc = board_->Pc();
    const uint64_t now = board_->Cycles();
    const bool asleep = board_->Sleeping();
    edge_->Step(now, pc, sp, asleep);
    poll_->Step(now, pc, sp, asleep);
    const uint8_t in = RingIn();
    // A move of the ring's index starts a measurement, and the first later change of the SPI count
    // ends it: a clock fall at cycle 1000 and a byte at 5000 give 4000. A second keystroke before
    // any SPI byte restarts it, so the earlier one is not counted.
    if (in != seenIn_) {
        seenIn_ = in;
        timing_ = true;
        edgeAt_ = pins_->LastClockFall();
        spiAt_ = board_->spiBytes();
    } else if (timing_ && board_->spiBytes() != spiAt_) {
        timing_ = false;
        const uint64_t latency = board_->Cycles() - edgeAt_;
        latencySum_ += latency;
        if (latency > latencyMax_) latencyMax_ = latency;
        ++reached_;
    }
}

// Leaves *why untouched when nothing failed.
bool Ps2Device::Failed(std::string *why) const {
    if (failure_.empty()) return false;
    *why = failure_;
    return true;
}

}  // namespace avrboard

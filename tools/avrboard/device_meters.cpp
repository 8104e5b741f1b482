// device_meters.cpp - the input devices' cycle counts for avrboard --stats.
#include "device_meters.h"

#include <cstddef>

#include "VL_TOUCH.h"
#include "firmware_info.h"

namespace avrboard {

namespace {

// Times the firmware's touch, keypad and terminal routines by watching the simulated CPU from
// outside. Attach looks the routines up by ELF symbol and gives each one it finds a CallMeter.
// Step then feeds the meters the cycle count, program counter, stack pointer and sleep state, and
// Print writes out their figures. Until Attach has added a meter, Step and Print do nothing.
constexpr uint32_t kSpl = 0x5D, kSph = 0x5E;  // the stack pointer, on every part

bool Mega2560Family(const std::string &mcu) {
    return mcu == "atmega2560" || mcu == "atmega1280" || mcu == "atmega640";
}

}  // namespace

void DeviceMeters::Add(const boardkit::ElfFile &elf, const std::string &symbol, std::vector<std::string> names) {
    boardkit::ElfSymbol s;
    std::string error;
    // A missing or zero-sized symbol adds no meter and is no error: the report just lacks that
    // device's lines.
    if (!elf.HasSymbol(symbol) || !elf.Symbol(symbol, &s, &error) || s.size == 0) return;
    Meter m;
    m.meter.reset(new CallMeter(s.address, handlers_, static_cast<int>(names.size())));
    m.names = std::move(names);
    meters_.push_back(std::move(m));
}

void DeviceMeters::Attach(const boardkit::ElfFile &elf, const std::string &mcu, Board *board) {
    board_ = board;
    // Add passes handlers_ to the CallMeter it makes, so the list must be filled before the first
    // Add.
    handlers_ = InterruptHandlers(elf);
    const bool big = Mega2560Family(mcu);
    boardkit::ElfSymbol state;
    std::string error;
    if (elf.HasSymbol("VL_AvrTouchState") && elf.Symbol("VL_AvrTouchState", &state, &error)) {
        Add(elf, "VL_AvrTouchChanged", {"touch-poll-pen-up", "touch-poll-pen-down"});
        if (!meters_.empty()) {
            const uint32_t down = (state.address & 0xFFFFu) + static_cast<uint32_t>(offsetof(VL_TOUCHSTATE, Down));
            // The result indexes names: Down at 0 picks the pen-up bucket, other values the
            // pen-down one. The lambda keeps this, so the object must not move after Attach.
            meters_.back().meter->classify = [this, down]() { return board_->Data(down) != 0 ? 1 : 0; };
        }
    }
    // Timer 2's compare match A, and USART0's receive, by the parts' vector numbers.
    if (elf.HasSymbol("VL_KeypadHead")) Add(elf, big ? "__vector_13" : "__vector_7", {"keypad-tick"});
    if (elf.HasSymbol("VL_TermSource")) Add(elf, big ? "__vector_25" : "__vector_18", {"terminal-byte"});
}

void DeviceMeters::Step() {
    if (meters_.empty()) return;
    // SPH is the high byte: 0x08 and 0xFF give 0x08FF.
    const uint32_t sp = board_->Data(kSpl) | (board_->Data(kSph) << 8);
    const uint32_t pc = board_->Pc();
    const uint64_t now = board_->Cycles();
    const bool asleep = board_->Sleeping();
    for (Meter &m : meters_) m.meter->Step(now, pc, sp, asleep);
}

void DeviceMeters::Print(FILE *out) const {
    for (const Meter &m : meters_) {
        for (size_t b = 0; b < m.names.size(); ++b) {
            const CallMeter::Figures &f = m.meter->figures(static_cast<int>(b));
            std::fprintf(out, "%s-calls %u\n%s-cycles-max %llu\n%s-cycles-mean %llu\n", m.names[b].c_str(), f.calls,
                         m.names[b].c_str(), static_cast<unsigned long long>(f.max), m.names[b].c_str(),
                         static_cast<unsigned long long>(f.mean()));
        }
    }
}

}  // namespace avrboard

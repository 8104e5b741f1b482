// main.cpp - avrboard: runs an AVR firmware of VLKIT in simavr with an
// emulated SPI display behind boardkit's harness main, the input script
// going over USART0.
//
//   avrboard [--timeout SECONDS] [--mcu PART] [--display CONTROLLER]
//            [--cs BIT] [--dc BIT] [--stats] [--trace FILE] [--corrupt N]
//            [--paste] [--seed N] [--eeprom FILE] [--encoder] FIRMWARE.elf
//   environment: VL_INPUT (script), VL_SCREENSHOT (final screen, PNG)
//
// Exit statuses: those of every harness (boardkit/harness.h); 2 also for a
// part the simulator does not run, or one too small for the firmware, and 5
// for a crash, a stack overflow, SPI bytes lost or a display rule broken.
// --corrupt N (a test aid) sends a copy of the N-th frame with one bit
// changed just before the frame itself: the firmware must drop and count
// it, and ask again (that reply then comes twice: the copy is dropped too).
//
// A firmware with the terminal keyboard (its ELF defines VL_TermSource)
// gets the script's keys as a terminal sends them at the line's rate, a
// key each time it waits for one: asleep in VL_TermSleep with every byte
// sent taken and decoded. --paste sends each `type` line in one burst.
// A firmware with a touch panel or a keypad (devices.h) gets its pen and
// keys from those models instead, one script line at a time, each once the
// firmware has seen the last and sleeps again; --seed seeds their noise
// and bounce, --encoder turns Tab, Shift+Tab and Enter into encoder steps
// and pushes rather than button presses, --eeprom keeps the part's EEPROM in a file between runs
// (without it, or before the file exists, a touch firmware finds its
// panel's calibration there; an empty file is an erased EEPROM), and
// --pen-at-reset holds the pen down from reset, as a person asks for the
// calibration, until the script's first pointer line.
// A firmware with the PS/2 keyboard (VL_Ps2RingIn) gets the keyboard model
// on its pins (ps2_device.h); --ps2-faults SEED damages a few percent of
// its frames, --ps2-unplugged leaves its socket empty. With the touch panel
// too, one script drives both: keys on the keyboard, pointer lines on the
// pen, each line once the keyboard's last key is taken and the pen's last
// change seen. --stats adds the devices' cycle counts (device_meters.h).
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "board.h"
#include "device_meters.h"
#include "devices.h"
#include "elffile.h"
#include "firmware_info.h"
#include "harness.h"
#include "ps2_device.h"
#include "terminal.h"
#include "VL_TERMSRC.h"

namespace {

bool PortBit(const std::string &arg, int *bit, std::string *error) {
    // "PB3", "B3" or "3".
    const char *p = arg.c_str();
    if ((p[0] == 'P' || p[0] == 'p') && (p[1] == 'B' || p[1] == 'b')) p += 2;
    else if (p[0] == 'B' || p[0] == 'b') p += 1;
    if (p[0] < '0' || p[0] > '7' || p[1] != '\0') {
        *error = "'" + arg + "' is not a port B pin (PB0..PB7)";
        return false;
    }
    *bit = p[0] - '0';
    return true;
}

class AvrBoard : public boardkit::LinkBoard {
public:
    ~AvrBoard() override {
        if (trace_ != nullptr) std::fclose(trace_);
    }
    AvrBoard()
        : LinkBoard({"avrboard",
                     "[--mcu PART] [--display CONTROLLER] [--cs BIT] [--dc BIT] [--stats] [--trace FILE] "
                     "[--corrupt N] [--paste] [--seed N] [--eeprom FILE] [--encoder] [--ps2-faults SEED] "
                     "[--ps2-unplugged] [--pen-at-reset] FIRMWARE.elf",
                     "  Runs the firmware in simavr at 16 MHz with an SPI display on port B.\n"
                     "  --mcu: the part (default: the firmware's .mmcu section). --display: the\n"
                     "  controller, ILI9341, ST7789, ST7789_320X240, ILI9488 or ILI9486 (default: the one the\n"
                     "  firmware names, else ILI9341), on SPI or, where the firmware says so,\n"
                     "  the 8080 bus of the ATmega2560 shields. --cs, --dc: the\n"
                     "  display's port B pins (PB0..PB7). --timeout: simulated seconds without an\n"
                     "  input request, the wait ordered excluded. --stats: counters at the end.\n"
                     "  --trace FILE: cycles and SPI bytes at each input request. --corrupt N: a\n"
                     "  damaged copy of the N-th frame sent before it. A firmware with the terminal\n"
                     "  keyboard is typed to on USART0 at its baud rate; --paste: each `type` line\n"
                     "  in one burst. A firmware with a touch panel or a keypad gets them on its\n"
                     "  pins; --seed N: their noise and bounce; --eeprom FILE: the EEPROM kept in\n"
                     "  FILE between runs. --encoder: Tab, Shift+Tab and Enter on the keypad's\n"
                     "  encoder, not its buttons.\n"
                     "  A firmware with the PS/2 keyboard has it on its clock and\n"
                     "  data pins, typed to as a person types; --ps2-faults SEED: a few percent of\n"
                     "  its frames damaged (parity, cut short, a clock glitch), drawn from SEED;\n"
                     "  --ps2-unplugged: its socket empty. With the touch panel too, one script\n"
                     "  drives both. --stats also gives each device's cycles per poll.\n"
                     "  --pen-at-reset: the touch panel's pen held on its centre from reset until\n"
                     "  the script's first pointer line.\n",
                     60,
                     {{"--mcu", true, &mcuOption_},
                      {"--display", true, &displayOption_},
                      {"--cs", true},
                      {"--dc", true},
                      {"--stats", false, nullptr, &stats_},
                      {"--trace", true, &tracePath_},
                      {"--corrupt", true, nullptr, nullptr, &corruptAt_, 1000000000},
                      {"--paste", false, nullptr, &paste_},
                      {"--seed", true, nullptr, nullptr, &seed_, 1000000000},
                      {"--eeprom", true, &eepromPath_},
                      {"--encoder", false, nullptr, &encoder_},
                      {"--ps2-faults", true, nullptr, nullptr, &ps2Seed_, 1000000000},
                      {"--ps2-unplugged", false, nullptr, &ps2Unplugged_},
                      {"--pen-at-reset", false, nullptr, &penAtReset_}}}) {}
    bool SetOption(const std::string &name, const std::string &value, std::string *error) override {
        return PortBit(value, name == "--cs" ? &config_.csBit : &config_.dcBit, error);
    }

    bool Start(const std::string &image, const boardkit::Input &, int, std::string *error) override {
        config_.firmware = image;
        if (!file_.Load(config_.firmware, error) || !avrboard::ReadElfInfo(file_, &elf_, error)) return false;
        config_.mcu = !mcuOption_.empty() ? mcuOption_ : elf_.mcu;
        if (config_.mcu.empty()) {
            *error = "'" + config_.firmware + "' names no part in a .mmcu section: give --mcu";
            return false;
        }
        const std::string display = !displayOption_.empty() ? displayOption_ : elf_.display;
        if (!display.empty()) {
            config_.controller = avrboard::FindDcsController(display);
            if (config_.controller == nullptr) {
                *error = "no display controller '" + display + "' (" + avrboard::DcsControllerNames() + ")";
                return false;
            }
        }
        if (!elf_.displayBus.empty() && elf_.displayBus != "spi" && elf_.displayBus != "8080") {
            *error = "'" + config_.firmware + "' drives its display on a '" + elf_.displayBus +
                     "' bus; this board has SPI and the 8080 bus";
            return false;
        }
        config_.parallel = elf_.displayBus == "8080";
        if (!board_.Load(config_, elf_, error)) return false;
        if (!FindTerminal(error)) return false;
        avrboard::DeviceOptions devices;
        devices.seed = static_cast<uint32_t>(seed_);
        devices.eepromPath = eepromPath_;
        devices.encoderFirst = encoder_;
        devices.penAtReset = penAtReset_;
        if (!devices_.Attach(file_, config_.mcu, &board_, devices, error)) return false;
        if (avrboard::Ps2Device::In(file_)) {
            avrboard::Ps2Faults faults;
            if (ps2Seed_ > 0) {
                faults.seed = static_cast<uint32_t>(ps2Seed_);
                faults.parityPercent = faults.cutPercent = faults.glitchPercent = 2;
            }
            if (!ps2Device_.Attach(&board_, file_, config_.mcu, faults, config_.frequency / 1000000u,
                                    ps2Unplugged_, error)) {
                return false;
            }
            ps2_ = true;
        }
        if (stats_) meters_.Attach(file_, config_.mcu, &board_);
        if (!tracePath_.empty()) {
            trace_ = std::fopen(tracePath_.c_str(), "w");
            if (trace_ == nullptr) {
                *error = "cannot write the trace file '" + tracePath_ + "'";
                return false;
            }
            std::fprintf(trace_, "# request cycle spi-bytes\n");
        }
        board_.onTx = [this](uint8_t byte) { pending_.push_back(byte); };
        return true;
    }

    boardkit::Outcome Run(boardkit::Input input, int timeoutSeconds) override {
        if (!terminal_ && !devices_.keypad() && !ps2_) return LinkBoard::Run(std::move(input), timeoutSeconds);
        boardkit::TerminalHooks hooks;
        boardkit::TerminalOptions options;
        if (ps2_) {
            hooks.key = [this](const vlhost::Keystroke &k) { return ps2Device_.Type(k); };
            hooks.devices = ps2Unplugged_ ? "the firmware's only input is an unplugged PS/2 keyboard"
                                          : "the firmware's only input is a PS/2 keyboard";
            // A person's next key comes a while after the keyboard sent
            // the last one.
            options.gapUs = 30000;
        }
        hooks.send = [this](const std::string &bytes) {
            board_.Send(boardkit::Bytes(bytes.begin(), bytes.end()));
            sent_ += bytes.size();
        };
        hooks.run = [this, timeoutSeconds](uint64_t us, std::string *why) { return RunTerminal(us, timeoutSeconds, why); };
        hooks.screen = [this]() { return board_.display().Indices(); };
        if (devices_.keypad()) {
            hooks.key = [this](const vlhost::Keystroke &k) { return devices_.Key(k); };
            hooks.devices = "the firmware's keys are its keypad's buttons and encoder";
        }
        if (devices_.touch()) {
            hooks.pointer = [this](const vlhost::ScriptItem &item) { devices_.Pointer(item); };
            if (!devices_.keypad()) {
                hooks.devices = ps2_ ? "the firmware's keys are a PS/2 keyboard's" : "the firmware's keys are a terminal keyboard's";
            }
        } else if (devices_.keypad()) {
            hooks.devices += ", and it has no pointing device";
        }
        options.paste = paste_;
        return boardkit::RunTerminal(std::move(input), hooks, options);
    }

    void Send(const boardkit::Bytes &b) override {
        if (++framesSent_ == corruptAt_) {
            // The last stuffed byte, kept non-zero so that the frame's end stays.
            boardkit::Bytes damaged = b;
            uint8_t &last = damaged[damaged.size() - 2];
            last = static_cast<uint8_t>(last ^ (last == 1 ? 2 : 1));
            board_.Send(damaged);
        }
        board_.Send(b);
    }

    // Runs the simulation up to the next byte, or until the clock passes
    // the deadline: the run is the same whatever the wall time.
    Received Receive(uint8_t *byte, uint64_t deadlineUs, std::string *why) override {
        if (pending_.empty()) {
            const uint64_t f = config_.frequency;
            const uint64_t limit = heard_ + ((deadlineUs + 1) * f + 999999) / 1000000;
            const avrboard::Board::Stop stop =
                board_.Run([&]() { return !pending_.empty() || board_.Cycles() >= limit; });
            if (stop != avrboard::Board::Stop::Running) {
                *why = board_.why();
                return Received::kEnded;
            }
            if (pending_.empty()) return Received::kNothing;
        }
        *byte = pending_.front();
        pending_.pop_front();
        return Received::kByte;
    }

    const uint8_t *Screen() override { return board_.Screen(); }

    bool Clock(uint64_t *us) override {
        const uint64_t f = config_.frequency, c = board_.Cycles() - heard_;
        *us = c / f * 1000000 + c % f * 1000000 / f;
        return true;
    }
    void Heard() override { heard_ = board_.Cycles(); }
    void OnRequest(unsigned long n) override {
        if (trace_ == nullptr) return;
        std::fprintf(trace_, "%lu %llu %llu\n", n, static_cast<unsigned long long>(board_.Cycles()),
                     static_cast<unsigned long long>(board_.spiBytes()));
    }
    const char *FaultPrefix() const override { return ""; }
    const char *ClockName() const override { return "simulated time"; }
    bool ClockRunsInWaits() const override { return true; }

    void Finish(boardkit::Outcome *out) override {
        std::string eepromError;
        if (!devices_.Finish(&eepromError) && out->status != boardkit::kStatusFault) {
            out->status = boardkit::kStatusFault;
            out->message = eepromError;
        }
        if (!devices_.fault().empty() && out->status != boardkit::kStatusFault) {
            out->status = boardkit::kStatusFault;
            out->message = devices_.fault();
        }
        if (trace_ != nullptr) {
            std::fprintf(trace_, "end %llu %llu\n", static_cast<unsigned long long>(board_.Cycles()),
                         static_cast<unsigned long long>(board_.spiBytes()));
            std::fclose(trace_);
            trace_ = nullptr;
        }
        unsigned droppedTotal = 0;
        for (int i = 0; i < boardkit::kDropOverrun; ++i) droppedTotal += out->dropped[i];
        if (stats_) {
            avrboard::DcsDisplay &d = board_.display();
            board_.Screen();
            std::printf("display %s\n", d.controller().name);
            std::printf("mcu %s\nflash-bytes %u\nstatic-ram-bytes %u\nram-bytes %u\nstack-high-water %u\n"
                        "cycles %llu\nspi-bytes %llu\nspi-collisions %llu\nrequests %lu\nresent-replies %lu\n"
                        "dropped-frames %u\noverrun-bytes %u\n"
                        "foreign-pixels %llu\noutside-writes %llu\nunknown-commands %llu\n",
                        config_.mcu.c_str(), elf_.flashBytes, elf_.staticRamBytes,
                        board_.ramEnd() + 1 - elf_.dataStart, board_.StackHighWater(),
                        static_cast<unsigned long long>(board_.Cycles()),
                        static_cast<unsigned long long>(board_.spiBytes()),
                        static_cast<unsigned long long>(board_.collisions()), out->requests, out->resent,
                        droppedTotal, static_cast<unsigned>(out->dropped[boardkit::kDropOverrun]),
                        static_cast<unsigned long long>(d.foreignPixels()),
                        static_cast<unsigned long long>(d.outsideWrites()),
                        static_cast<unsigned long long>(d.unknownCommands()));
            std::printf("pixel-writes %llu\n", static_cast<unsigned long long>(d.pixelWrites()));
            if (devices_.keypad()) std::printf("keypad-keystrokes %lu\n", devices_.keystrokes());
            meters_.Print(stdout);
            if (ps2_) {
                std::printf("ps2-damaged-frames %d\nps2-retyped %d\nps2-short-requests %d\n"
                            "ps2-keys-drawn %u\nps2-key-to-spi-cycles-max %llu\nps2-key-to-spi-cycles-mean %llu\n"
                            "ps2-clock-interrupts %u\nps2-clock-interrupt-cycles-max %llu\n"
                            "ps2-clock-interrupt-cycles-mean %llu\nps2-polls %u\n"
                            "ps2-poll-cycles-max %llu\nps2-poll-cycles-mean %llu\n",
                            ps2Device_.FaultedFrames(), ps2Device_.Retyped(), ps2Device_.ShortRequests(),
                            ps2Device_.Reached(), static_cast<unsigned long long>(ps2Device_.LatencyMax()),
                            static_cast<unsigned long long>(
                                ps2Device_.Reached() > 0 ? ps2Device_.LatencySum() / ps2Device_.Reached() : 0),
                            ps2Device_.Edges(), static_cast<unsigned long long>(ps2Device_.EdgeMax()),
                            static_cast<unsigned long long>(
                                ps2Device_.Edges() > 0 ? ps2Device_.EdgeSum() / ps2Device_.Edges() : 0),
                            ps2Device_.Polls(), static_cast<unsigned long long>(ps2Device_.PollMax()),
                            static_cast<unsigned long long>(
                                ps2Device_.Polls() > 0 ? ps2Device_.PollSum() / ps2Device_.Polls() : 0));
            }
        }
        const unsigned overrun = terminal_ ? board_.Data(termState_ + offsetof(VL_TERMSRC_STATE, Overrun)) : 0;
        if (overrun > 0 && out->status != boardkit::kStatusFault) {
            out->status = boardkit::kStatusFault;
            out->message = "firmware fault: " + std::to_string(overrun) +
                           " bytes from the terminal were lost (its receive ring was full)";
        }
        if (board_.collisions() > 0 && out->status == boardkit::kStatusEnded) {
            out->status = boardkit::kStatusFault;
            out->message = "firmware fault: " + std::to_string(board_.collisions()) +
                           " SPI bytes were written while the previous byte was still shifting out (lost)";
        }
    }

private:
    // The terminal source's symbols, where the firmware has it.
    bool FindTerminal(std::string *error) {
        boardkit::ElfSymbol state, sleep;
        if (!file_.HasSymbol("VL_TermSource")) return true;
        if (!file_.Symbol("VL_TermSource", &state, error) || !file_.Symbol("VL_TermSleep", &sleep, error)) return false;
        terminal_ = true;
        termState_ = state.address & 0xFFFFu;  // data space: the ELF adds 0x800000
        sleepStart_ = sleep.address;
        sleepEnd_ = sleep.address + sleep.size;
        return true;
    }

    // The firmware waits for its next line: a touch panel read since the
    // pen last changed, and the key source asleep with nothing held (the
    // keypad's or the PS/2 keyboard's rule, else the terminal's: asleep in
    // the terminal source's sleep with every byte sent received and
    // decoded, no sequence begun and no keystroke held).
    bool Waiting() {
        if (!devices_.PenSeen()) return false;
        if (devices_.keypad()) return devices_.KeysWaiting();
        if (ps2_) return ps2Device_.Waiting();
        if (!board_.Sleeping() || board_.Pc() < sleepStart_ || board_.Pc() >= sleepEnd_) return false;
        auto at = [this](size_t offset) { return board_.Data(termState_ + static_cast<uint32_t>(offset)); };
        const uint8_t head = at(offsetof(VL_TERMSRC_STATE, Head));
        return at(offsetof(VL_TERMSRC_STATE, Held)) == 0 && at(offsetof(VL_TERMSRC_STATE, Held) + 1) == 0 &&
               head == at(offsetof(VL_TERMSRC_STATE, Tail)) &&
               static_cast<uint8_t>(head + at(offsetof(VL_TERMSRC_STATE, Overrun))) == static_cast<uint8_t>(sent_) &&
               (at(offsetof(VL_TERMSRC_STATE, Decoder) + offsetof(VL_TERMKEY, State)) & 0x0F) == 0;
    }

    boardkit::TerminalHooks::Run RunTerminal(uint64_t us, int timeoutSeconds, std::string *why) {
        const uint64_t f = config_.frequency;
        const uint64_t target = board_.Cycles() + us * f / 1000000u;
        const uint64_t limit = target + static_cast<uint64_t>(timeoutSeconds) * f;
        const avrboard::Board::Stop stop =
            board_.Run([&]() {
                devices_.Watch();
                if (ps2_) ps2Device_.Observe();
                if (stats_) meters_.Step();
                return (board_.Cycles() >= target && Waiting()) || board_.Cycles() >= limit;
            });
        if (stop == avrboard::Board::Stop::Halted) return boardkit::TerminalHooks::Run::kEnded;
        if (stop != avrboard::Board::Stop::Running) {
            *why = board_.why();
            return boardkit::TerminalHooks::Run::kFault;
        }
        if (ps2_ && ps2Device_.Failed(why)) {
            *why = "firmware fault: " + *why;
            return boardkit::TerminalHooks::Run::kFault;
        }
        if (!Waiting()) {
            *why = "runaway: the firmware took no key for " + std::to_string(timeoutSeconds) + " s of simulated time";
            return boardkit::TerminalHooks::Run::kFault;
        }
        return boardkit::TerminalHooks::Run::kWaiting;
    }

    bool terminal_ = false;
    long seed_ = 1;
    bool encoder_ = false;
    std::string eepromPath_;
    avrboard::Devices devices_;
    avrboard::DeviceMeters meters_;
    bool ps2_ = false;
    long ps2Seed_ = 0;
    bool ps2Unplugged_ = false;
    bool penAtReset_ = false;
    bool paste_ = false;
    uint32_t termState_ = 0;
    uint32_t sleepStart_ = 0, sleepEnd_ = 0;
    uint64_t sent_ = 0;
    avrboard::BoardConfig config_;
    bool stats_ = false;
    std::string tracePath_;
    std::string mcuOption_;
    std::string displayOption_;
    long corruptAt_ = 0;
    long framesSent_ = 0;
    FILE *trace_ = nullptr;
    boardkit::ElfFile file_;
    avrboard::ElfInfo elf_;
    avrboard::Board board_;
    avrboard::Ps2Device ps2Device_;  // after the board: its pins go before the part
    std::deque<uint8_t> pending_;
    uint64_t heard_ = 0;  // cycle of the last input request
};

}  // namespace

int main(int argc, char **argv) {
    AvrBoard board;
    return boardkit::HarnessMain(board, argc, argv);
}

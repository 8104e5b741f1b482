// main.cpp - cortexmboard: runs a VLKIT Cortex-M firmware on QEMU's mps2-an385
// board behind boardkit's harness main, the input script going over UART0.
//
// The screen is fetched from guest memory at the frame buffer's ELF symbol
// (QMP pmemsave) rather than sent over the UART: the firmware needs no dump
// code, the serial line carries nothing but the event protocol, and a fetch
// costs no guest instructions, so screenshots do not shift the virtual
// clock or the benchmark counts. Fetches happen only while the firmware
// sleeps waiting for a reply or has halted, so the picture is never torn.
//
// A firmware with the terminal keyboard (its ELF defines VL_TermSource)
// gets the script's keys as a terminal sends them on UART0, one key each
// time it waits for one: its program counter in VL_TermSleep (halted in
// WFI: two readings agree) with every byte sent taken and decoded, as the
// monitor's register dump and guest memory show. It has ended when the
// program counter is in VL_CmHalt. QEMU holds back received bytes the
// firmware has no room for, so a burst loses nothing here by design.
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "elffile.h"
#include "harness.h"
#include "qemu.h"
#include "terminal.h"
#include "VL_TERMSRC.h"

namespace {

constexpr const char *kFrameBufferSymbol = "VL_CmFrameBuffer";
constexpr std::uint32_t kFrameBytes = boardkit::kScreenWidth * boardkit::kScreenHeight / 2;
// How often the busy clock is read while the firmware is silent.
constexpr int kSliceMs = 500;
constexpr std::uint32_t kBusyClockValue = 0x40000004u;  // timer 0's down-counter
constexpr std::uint64_t kBusyTicksPerUs = 25;

std::uint32_t Word(const std::vector<std::uint8_t> &w) {
    return w[0] | w[1] << 8 | w[2] << 16 | static_cast<std::uint32_t>(w[3]) << 24;
}

// Two pixels a byte, the left one in the low nibble (the port's layout).
void Unpack(const std::vector<std::uint8_t> &packed, std::vector<std::uint8_t> *screen) {
    screen->resize(packed.size() * 2);
    for (size_t i = 0; i < packed.size(); ++i) {
        (*screen)[2 * i] = packed[i] & 0x0F;
        (*screen)[2 * i + 1] = packed[i] >> 4;
    }
}

bool ParseHex(const std::string &text, boardkit::Bytes *out) {
    if (text.empty() || text.size() % 2 != 0) return false;
    for (size_t i = 0; i < text.size(); i += 2) {
        char *end = nullptr;
        const std::string pair = text.substr(i, 2);
        const long v = std::strtol(pair.c_str(), &end, 16);
        if (*end != '\0' || !std::isxdigit(static_cast<unsigned char>(pair[0]))) return false;
        out->push_back(static_cast<std::uint8_t>(v));
    }
    return true;
}

class CortexmBoard : public boardkit::LinkBoard {
public:
    CortexmBoard()
        : LinkBoard({"cortexmboard",
                     "[--dump SYMBOL] [--garbage HEX] [--clock] [--stack] FIRMWARE.elf",
                     "  Runs the firmware on qemu-system-arm -M mps2-an385 (VL_QEMU names another binary).\n"
                     "  --timeout: seconds of the firmware's own running time (its busy clock: waits\n"
                     "  excluded) without an input request, and of wall time with that clock stopped\n"
                     "  beyond the wait ordered. --dump: print that symbol's words at the end.\n"
                     "  --garbage: raw bytes (hex pairs) sent just before the first reply, to\n"
                     "  exercise the firmware's handling of malformed frames. --clock: print the\n"
                     "  instructions the program had run (sleeps excluded) at each input request.\n"
                     "  --stack: print how much of the program's stack was used.\n",
                     60,
                     {{"--dump", true, &dumpSymbol_}, {"--garbage", true}, {"--clock", false, nullptr, &clock_},
                      {"--stack", false, nullptr, &stack_}}}) {}
    // --garbage.
    bool SetOption(const std::string &, const std::string &value, std::string *error) override {
        if (ParseHex(value, &garbage_)) return true;
        *error = "bad --garbage value '" + value + "' (hex pairs expected)";
        return false;
    }

    bool Start(const std::string &image, const boardkit::Input &, int, std::string *error) override {
        if (!file_.Load(image, error) || !file_.Symbol(kFrameBufferSymbol, &fb_, error) ||
            (!dumpSymbol_.empty() && !file_.Symbol(dumpSymbol_, &dump_, error)) ||
            (clock_ && !file_.Symbol("VL_CmRequestClock", &requestClock_, error)) ||
            (stack_ && (!file_.Symbol("VL_CmThreadStackBottom", &stackBottom_, error) ||
                        !file_.Symbol("VL_CmThreadStackTop", &stackTop_, error)))) {
            return false;
        }
        // The busy clock at the last request, when the firmware keeps it (an
        // image without serial input does not): the runaway limit counts
        // from there.
        std::string noClock;
        requestClockKnown_ = clock_ || file_.Symbol("VL_CmRequestClock", &requestClock_, &noClock);
        if (fb_.size != kFrameBytes) {
            *error = std::string(kFrameBufferSymbol) + " in " + image + " is " + std::to_string(fb_.size) +
                     " bytes, not " + std::to_string(kFrameBytes);
            return false;
        }
        if (file_.HasSymbol("VL_TermSource")) {
            if (!file_.Symbol("VL_TermSource", &termState_, error) || !file_.Symbol("VL_TermSleep", &termSleep_, error) ||
                !file_.Symbol("VL_CmHalt", &halt_, error)) {
                return false;
            }
            terminal_ = true;
        }
        const char *binary = std::getenv("VL_QEMU");
        if (!qemu_.Start(binary != nullptr && *binary != '\0' ? binary : "qemu-system-arm", image, error)) {
            *error = "cannot run the board: " + *error;
            return false;
        }
        return true;
    }

    boardkit::Outcome Run(boardkit::Input input, int timeoutSeconds) override {
        if (!terminal_) return LinkBoard::Run(std::move(input), timeoutSeconds);
        boardkit::TerminalHooks hooks;
        hooks.send = [this](const std::string &bytes) {
            Send(boardkit::Bytes(bytes.begin(), bytes.end()));
            sent_ += bytes.size();
        };
        hooks.run = [this, timeoutSeconds](std::uint64_t, std::string *why) { return AwaitKeyWait(timeoutSeconds, why); };
        hooks.screen = [this]() { return Screen(); };
        boardkit::Outcome out = boardkit::RunTerminal(std::move(input), hooks, boardkit::TerminalOptions());
        if (!fetchError_.empty() && out.status != boardkit::kStatusFault) {
            out.status = boardkit::kStatusFault;
            out.message = "board harness: " + fetchError_;
        }
        return out;
    }

    void Send(const boardkit::Bytes &bytes) override {
        std::string e;
        if (!qemu_.Write(bytes, &e) && fetchError_.empty()) fetchError_ = e;
    }

    Received Receive(std::uint8_t *byte, std::uint64_t, std::string *why) override {
        switch (qemu_.ReadByte(byte, kSliceMs)) {
            case cortexmboard::Qemu::ReadResult::kTimeout:
                return Received::kNothing;
            case cortexmboard::Qemu::ReadResult::kClosed: {
                const std::string diag = qemu_.Diagnostics();
                *why = "firmware fault: QEMU stopped unexpectedly" + (diag.empty() ? "" : ": " + diag);
                return Received::kEnded;
            }
            case cortexmboard::Qemu::ReadResult::kByte:
                break;
        }
        clockKnown_ = false;
        return Received::kByte;
    }

    const std::uint8_t *Screen() override {
        std::string e;
        if (qemu_.ReadMemory(fb_.address, kFrameBytes, &packed_, &e)) {
            Unpack(packed_, &screen_);
        } else if (fetchError_.empty()) {
            fetchError_ = "cannot read the frame buffer: " + e;
        }
        return screen_.data();
    }

    // The busy clock (instructions under -icount) stands still while the
    // firmware waits, whether for the host or for a 'W' it was ordered: not
    // wall time, which depends on how fast the host runs the guest. Read
    // from the last request on, as the firmware noted it, then in slices.
    // The request's clock is read before the clock itself: a request the
    // firmware makes between the two reads then moves neither past the
    // other (read the other way round, now - base would wrap to a runaway).
    bool Clock(std::uint64_t *us) override {
        std::uint32_t value = 0, base = 0;
        if (!clockKnown_ && requestClockKnown_ && !ReadWord(requestClock_.address, &base)) return false;
        if (!ReadWord(kBusyClockValue, &value)) return false;
        const std::uint32_t now = 0xFFFFFFFFu - value;
        if (!clockKnown_) {
            busyTicks_ = requestClockKnown_ ? static_cast<std::uint32_t>(now - base) : 0;
        } else {
            busyTicks_ += static_cast<std::uint32_t>(now - lastClock_);
        }
        lastClock_ = now;
        clockKnown_ = true;
        *us = busyTicks_ / kBusyTicksPerUs;
        return true;
    }

    void OnRequest(unsigned long) override {
        if (!garbage_.empty()) Send(garbage_);
        garbage_.clear();
        std::vector<std::uint8_t> w;
        std::string e;
        if (clock_ && qemu_.ReadMemory(requestClock_.address, 4, &w, &e)) requestTicks_.push_back(Word(w));
    }

    std::string HarnessError() const override { return fetchError_; }
    const char *FaultPrefix() const override { return "firmware fault: "; }
    const char *ClockName() const override { return "the firmware's own running time"; }
    bool ClockRunsInWaits() const override { return false; }

    void Finish(boardkit::Outcome *out) override {
        std::string error;
        if (!dumpSymbol_.empty() && out->status == boardkit::kStatusEnded) {
            std::vector<std::uint8_t> words;
            if (!qemu_.ReadMemory(dump_.address, dump_.size, &words, &error)) {
                out->status = boardkit::kStatusFault;
                out->message = error;
            }
            for (size_t i = 0; i + 4 <= words.size(); i += 4) {
                std::printf("%u\n", static_cast<unsigned>(words[i] | words[i + 1] << 8 | words[i + 2] << 16 |
                                                          static_cast<std::uint32_t>(words[i + 3]) << 24));
            }
        }
        if (stack_ && out->status != boardkit::kStatusFault && stackTop_.address > stackBottom_.address) {
            // The start-up code painted the stack; the deepest word changed
            // since marks the high-water line.
            std::vector<std::uint8_t> words;
            const std::uint32_t size = stackTop_.address - stackBottom_.address;
            if (qemu_.ReadMemory(stackBottom_.address, size, &words, &error)) {
                std::uint32_t untouched = 0;
                while (untouched + 4 <= size && words[untouched] == 0x5C && words[untouched + 1] == 0xA5 &&
                       words[untouched + 2] == 0xC3 && words[untouched + 3] == 0x5A) {
                    untouched += 4;
                }
                std::printf("stack: %u of %u bytes used\n", static_cast<unsigned>(size - untouched),
                            static_cast<unsigned>(size));
            }
        }
        qemu_.Stop();
        for (size_t i = 0; i < requestTicks_.size(); ++i) {
            std::printf("request %zu: %.0f instructions\n", i + 1,
                        requestTicks_[i] * cortexmboard::kInstructionsPerTimerTick);
        }
    }

private:
    static bool In(std::uint32_t pc, const boardkit::ElfSymbol &f) {
        const std::uint32_t start = f.address & ~1u;  // a Thumb function's symbol has bit 0 set
        return pc >= start && pc < start + f.size;
    }

    // The terminal source's state says every byte sent was taken and
    // decoded, with no sequence begun and no keystroke held.
    bool AllTaken() {
        std::vector<std::uint8_t> m;
        std::string e;
        if (!qemu_.ReadMemory(termState_.address, offsetof(VL_TERMSRC_STATE, Ring), &m, &e)) {
            if (fetchError_.empty()) fetchError_ = "cannot read the terminal source: " + e;
            return false;
        }
        const std::uint8_t head = m[offsetof(VL_TERMSRC_STATE, Head)];
        return m[offsetof(VL_TERMSRC_STATE, Held)] == 0 && m[offsetof(VL_TERMSRC_STATE, Held) + 1] == 0 &&
               head == m[offsetof(VL_TERMSRC_STATE, Tail)] && head == static_cast<std::uint8_t>(sent_) &&
               (m[offsetof(VL_TERMSRC_STATE, Decoder) + offsetof(VL_TERMKEY, State)] & 0x0F) == 0;
    }

    boardkit::TerminalHooks::Run AwaitKeyWait(int timeoutSeconds, std::string *why) {
        using R = boardkit::TerminalHooks::Run;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
        for (;;) {
            std::uint8_t byte = 0;
            cortexmboard::Qemu::ReadResult r;
            while ((r = qemu_.ReadByte(&byte, 0)) == cortexmboard::Qemu::ReadResult::kByte) {
                // Only a fault report comes on the line: 'F', its text, '\n'.
                if (byte == '\n' && !tx_.empty() && tx_[0] == 'F') {
                    *why = "firmware fault: " + tx_.substr(1);
                    return R::kFault;
                }
                tx_ += static_cast<char>(byte);
            }
            if (r == cortexmboard::Qemu::ReadResult::kClosed) {
                const std::string diag = qemu_.Diagnostics();
                *why = "firmware fault: QEMU stopped unexpectedly" + (diag.empty() ? "" : ": " + diag);
                return R::kFault;
            }
            std::uint32_t pc = 0, again = 0;
            std::string e;
            if (!qemu_.ReadPc(&pc, &e)) {
                *why = "board harness: " + e;
                return R::kFault;
            }
            if (In(pc, halt_)) return R::kEnded;
            if (In(pc, termSleep_) && AllTaken() && qemu_.ReadPc(&again, &e) && again == pc) return R::kWaiting;
            if (!fetchError_.empty()) {
                *why = "board harness: " + fetchError_;
                return R::kFault;
            }
            if (std::chrono::steady_clock::now() > until) {
                *why = "firmware fault: runaway: it did not wait for a key again within " +
                       std::to_string(timeoutSeconds) + " s";
                return R::kFault;
            }
            usleep(1000);
        }
    }

    bool terminal_ = false;
    boardkit::ElfSymbol termState_, termSleep_, halt_;
    std::uint64_t sent_ = 0;
    std::string tx_;

    bool ReadWord(std::uint32_t address, std::uint32_t *value) {
        std::vector<std::uint8_t> w;
        std::string e;
        if (!qemu_.ReadMemory(address, 4, &w, &e)) {
            if (fetchError_.empty()) fetchError_ = "cannot read the busy clock: " + e;
            return false;
        }
        *value = Word(w);
        return true;
    }

    std::string dumpSymbol_;
    boardkit::Bytes garbage_;
    bool clock_ = false;
    bool stack_ = false;
    boardkit::ElfFile file_;
    boardkit::ElfSymbol fb_, dump_, requestClock_, stackBottom_, stackTop_;
    bool requestClockKnown_ = false;
    cortexmboard::Qemu qemu_;
    std::vector<std::uint8_t> packed_, screen_ = std::vector<std::uint8_t>(2 * kFrameBytes, 0);
    std::string fetchError_;
    std::vector<std::uint32_t> requestTicks_;
    std::uint64_t busyTicks_ = 0;  // busy clock since the last request
    std::uint32_t lastClock_ = 0;
    bool clockKnown_ = false;
};

}  // namespace

int main(int argc, char **argv) {
    CortexmBoard board;
    return boardkit::HarnessMain(board, argc, argv);
}

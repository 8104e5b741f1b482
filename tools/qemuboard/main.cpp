// main.cpp - qemuboard: runs a VLKIT Cortex-M firmware on QEMU's mps2-an385
// board with the PC port's environment (VL_INPUT, VL_SCREENSHOT) and exit
// statuses, feeding the input script over UART0 through boardkit.
//
// The screen is fetched from guest memory at the frame buffer's ELF symbol
// (QMP pmemsave) rather than sent over the UART: the firmware needs no dump
// code, the serial line carries nothing but the event protocol, and a fetch
// costs no guest instructions, so screenshots do not shift the virtual
// clock or the benchmark counts. Fetches happen only while the firmware
// sleeps waiting for a reply or has halted, so the picture is never torn.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "elffile.h"
#include "qemu.h"
#include "session.h"

namespace {

constexpr const char *kFrameBufferSymbol = "VL_CmFrameBuffer";
constexpr std::uint32_t kFrameBytes = boardkit::kScreenWidth * boardkit::kScreenHeight / 2;
constexpr int kDefaultTimeoutSeconds = 60;
// How often the busy clock is read while the firmware is silent.
constexpr int kSliceMs = 500;
constexpr std::uint32_t kBusyClockValue = 0x40000004u;  // timer 0's down-counter
constexpr double kBusyTicksPerSecond = 25e6;

std::uint32_t Word(const std::vector<std::uint8_t> &w) {
    return w[0] | w[1] << 8 | w[2] << 16 | static_cast<std::uint32_t>(w[3]) << 24;
}

void Usage() {
    std::fprintf(stderr,
                 "usage: qemuboard [--timeout SECONDS] [--dump SYMBOL] [--garbage HEX] [--clock] [--stack] FIRMWARE.elf\n"
                 "  Runs the firmware on qemu-system-arm -M mps2-an385 (VL_QEMU names another binary).\n"
                 "  VL_INPUT: input script; VL_SCREENSHOT: PNG written when the program ends\n"
                 "  or the script runs out. --timeout: seconds of the firmware's own running\n"
                 "  time (its busy clock: waits excluded) without an input request, and of wall\n"
                 "  time with that clock stopped beyond the waits ordered (default %d).\n"
                 "  --dump: print that symbol's words at the end.\n"
                 "  --garbage: raw bytes (hex pairs) sent just before the first reply, to\n"
                 "  exercise the firmware's handling of malformed frames. --clock: print the\n"
                 "  instructions the program had run (sleeps excluded) at each input request.\n"
                 "  --stack: print how much of the program's stack was used.\n"
                 "  Exit status: 0 ended, 2 usage or script error, 3 script ended while the program\n"
                 "  waited, 4 screenshot not written, 5 firmware fault.\n",
                 kDefaultTimeoutSeconds);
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

}  // namespace

int main(int argc, char **argv) {
    int timeoutSeconds = kDefaultTimeoutSeconds;
    std::string dumpSymbol;
    std::string elf;
    boardkit::Bytes garbage;
    bool clock = false;
    bool stack = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--timeout" && i + 1 < argc) {
            char *end = nullptr;
            const long v = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || v <= 0 || v > 86400) {
                std::fprintf(stderr, "qemuboard: bad --timeout value '%s'\n", argv[i]);
                return boardkit::kStatusUsage;
            }
            timeoutSeconds = static_cast<int>(v);
        } else if (a == "--garbage" && i + 1 < argc) {
            if (!ParseHex(argv[++i], &garbage)) {
                std::fprintf(stderr, "qemuboard: bad --garbage value '%s' (hex pairs expected)\n", argv[i]);
                return boardkit::kStatusUsage;
            }
        } else if (a == "--stack") {
            stack = true;
        } else if (a == "--clock") {
            clock = true;
        } else if (a == "--dump" && i + 1 < argc) {
            dumpSymbol = argv[++i];
        } else if (a == "-h" || a == "--help") {
            Usage();
            return 0;
        } else if (!a.empty() && a[0] != '-' && elf.empty()) {
            elf = a;
        } else {
            Usage();
            return boardkit::kStatusUsage;
        }
    }
    if (elf.empty()) {
        Usage();
        return boardkit::kStatusUsage;
    }

    // The script is checked before the firmware starts, as the PC port
    // checks it before anything is drawn.
    boardkit::Input input;
    std::string error;
    if (!boardkit::ReadInput(&input, &error)) {
        std::fprintf(stderr, "qemuboard: %s\n", error.c_str());
        return boardkit::kStatusUsage;
    }

    boardkit::ElfFile file;
    boardkit::ElfSymbol fb, dump, requestClock, stackBottom, stackTop;
    if (!file.Load(elf, &error) || !file.Symbol(kFrameBufferSymbol, &fb, &error) ||
        (!dumpSymbol.empty() && !file.Symbol(dumpSymbol, &dump, &error)) ||
        (clock && !file.Symbol("VL_CmRequestClock", &requestClock, &error)) ||
        (stack && (!file.Symbol("VL_CmThreadStackBottom", &stackBottom, &error) ||
                   !file.Symbol("VL_CmThreadStackTop", &stackTop, &error)))) {
        std::fprintf(stderr, "qemuboard: %s\n", error.c_str());
        return boardkit::kStatusUsage;
    }
    // The busy clock at the last request, when the firmware keeps it (an
    // image without serial input does not): the runaway limit counts from
    // there.
    std::string noClock;
    const bool requestClockKnown = clock || file.Symbol("VL_CmRequestClock", &requestClock, &noClock);
    if (fb.size != kFrameBytes) {
        std::fprintf(stderr, "qemuboard: %s in %s is %u bytes, not %u\n", kFrameBufferSymbol, elf.c_str(),
                     static_cast<unsigned>(fb.size), static_cast<unsigned>(kFrameBytes));
        return boardkit::kStatusUsage;
    }

    qemuboard::Qemu qemu;
    const char *qemuBinary = std::getenv("VL_QEMU");
    if (!qemu.Start(qemuBinary != nullptr && *qemuBinary != '\0' ? qemuBinary : "qemu-system-arm", elf, &error)) {
        std::fprintf(stderr, "qemuboard: cannot run the board: %s\n", error.c_str());
        return boardkit::kStatusUsage;
    }

    std::vector<std::uint8_t> packed, screen(2 * kFrameBytes, 0);
    std::string fetchError;
    boardkit::Session::Hooks hooks;
    hooks.send = [&](const boardkit::Bytes &bytes) {
        std::string e;
        if (!qemu.Write(bytes, &e) && fetchError.empty()) fetchError = e;
    };
    hooks.screen = [&]() -> const std::uint8_t * {
        std::string e;
        if (qemu.ReadMemory(fb.address, kFrameBytes, &packed, &e)) {
            Unpack(packed, &screen);
        } else if (fetchError.empty()) {
            fetchError = "cannot read the frame buffer: " + e;
        }
        return screen.data();
    };
    std::vector<std::uint32_t> requestTicks;
    hooks.onRequest = [&]() {
        if (!garbage.empty()) hooks.send(garbage);
        garbage.clear();
        std::vector<std::uint8_t> w;
        std::string e;
        if (clock && qemu.ReadMemory(requestClock.address, 4, &w, &e)) requestTicks.push_back(Word(w));
    };
    // A runaway is judged by the firmware's own busy clock (instructions,
    // under -icount), which stands still while it waits, whether for the
    // host or for a 'W' it was ordered: not by wall time, which depends on
    // how fast the host runs the guest. A firmware whose clock stands still
    // and that asks nothing (a lost wake-up) is cut off after the wall
    // time of the waits ordered since its last request plus the timeout.
    std::uint64_t orderedMs = 0;
    hooks.onWait = [&](std::uint32_t ms) { orderedMs += ms; };
    boardkit::Session session(std::move(input), hooks);
    std::uint64_t busyTicks = 0;  // busy clock since the last request
    std::uint32_t lastClock = 0;
    bool clockKnown = false;
    long stillMs = 0;  // wall time the busy clock has not moved
    auto readWord = [&](std::uint32_t address, std::uint32_t *value) {
        std::vector<std::uint8_t> w;
        std::string e;
        if (!qemu.ReadMemory(address, 4, &w, &e)) {
            if (fetchError.empty()) fetchError = "cannot read the busy clock: " + e;
            return false;
        }
        *value = Word(w);
        return true;
    };

    while (!session.finished()) {
        std::uint8_t byte = 0;
        const qemuboard::Qemu::ReadResult r = qemu.ReadByte(&byte, kSliceMs);
        if (r == qemuboard::Qemu::ReadResult::kTimeout) {
            std::uint32_t value = 0, base = 0;
            if (!readWord(kBusyClockValue, &value)) continue;
            const std::uint32_t now = 0xFFFFFFFFu - value;
            if (!clockKnown) {
                if (requestClockKnown && !readWord(requestClock.address, &base)) continue;
                busyTicks = requestClockKnown ? static_cast<std::uint32_t>(now - base) : 0;
            } else {
                busyTicks += static_cast<std::uint32_t>(now - lastClock);
            }
            stillMs = clockKnown && now == lastClock ? stillMs + kSliceMs : 0;
            lastClock = now;
            clockKnown = true;
            if (busyTicks > timeoutSeconds * kBusyTicksPerSecond) {
                session.Fault("firmware fault: runaway: no input request for " + std::to_string(timeoutSeconds) +
                              " s of the firmware's own running time (waits excluded)");
            } else if (stillMs > (timeoutSeconds + static_cast<long>(orderedMs / 1000)) * 1000L) {
                session.Fault("firmware fault: lock-up: its clock stood still and it asked nothing for " +
                              std::to_string(stillMs / 1000) + " s of wall time (waits ordered: " +
                              std::to_string(orderedMs) + " ms)");
            }
        } else if (r == qemuboard::Qemu::ReadResult::kClosed) {
            std::string diag = qemu.Diagnostics();
            session.Fault("firmware fault: QEMU stopped unexpectedly" + (diag.empty() ? "" : ": " + diag));
        } else {
            clockKnown = false;
            stillMs = 0;
            // A new request ends the waits ordered before it (its reply may
            // order the next); the rest of a request frame, which may come
            // after the reply went out, does not.
            const unsigned long asked = session.asks();
            const std::uint64_t before = orderedMs;
            session.OnTx(byte);
            if (session.asks() != asked) orderedMs -= before;
        }
        if (!fetchError.empty() && !session.finished()) session.Fault("board harness: " + fetchError);
    }

    int status = session.status();
    std::string message = session.message();
    if (!fetchError.empty() && status != boardkit::kStatusFault) {
        status = boardkit::kStatusFault;
        message = "board harness: " + fetchError;
    }
    if (!dumpSymbol.empty() && status == boardkit::kStatusEnded) {
        std::vector<std::uint8_t> words;
        if (!qemu.ReadMemory(dump.address, dump.size, &words, &error)) {
            std::fprintf(stderr, "qemuboard: %s\n", error.c_str());
            return boardkit::kStatusFault;
        }
        for (size_t i = 0; i + 4 <= words.size(); i += 4) {
            std::printf("%u\n", static_cast<unsigned>(words[i] | words[i + 1] << 8 | words[i + 2] << 16 |
                                                      static_cast<std::uint32_t>(words[i + 3]) << 24));
        }
    }
    if (stack && status != boardkit::kStatusFault && stackTop.address > stackBottom.address) {
        // The start-up code painted the stack; the deepest word changed since
        // marks the high-water line.
        std::vector<std::uint8_t> words;
        const std::uint32_t size = stackTop.address - stackBottom.address;
        if (qemu.ReadMemory(stackBottom.address, size, &words, &error)) {
            std::uint32_t untouched = 0;
            while (untouched + 4 <= size && words[untouched] == 0x5C && words[untouched + 1] == 0xA5 &&
                   words[untouched + 2] == 0xC3 && words[untouched + 3] == 0x5A) {
                untouched += 4;
            }
            std::printf("stack: %u of %u bytes used\n", static_cast<unsigned>(size - untouched),
                        static_cast<unsigned>(size));
        }
    }
    qemu.Stop();
    for (size_t i = 0; i < requestTicks.size(); ++i) {
        std::printf("request %zu: %.0f instructions\n", i + 1,
                    requestTicks[i] * qemuboard::kInstructionsPerTimerTick);
    }
    const std::string drops = boardkit::DescribeDrops(session.dropped());
    if (!drops.empty()) std::fprintf(stderr, "qemuboard: the firmware dropped %s\n", drops.c_str());
    if (!message.empty()) std::fprintf(stderr, "qemuboard: %s\n", message.c_str());
    return status;
}

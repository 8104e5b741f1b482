// main.cpp - avrboard: runs an AVR firmware of VLKIT in simavr with an
// emulated SPI display, replaying a PC-port input script over USART0.
//
//   avrboard [--mcu PART] [--cs BIT] [--dc BIT] [--timeout SECONDS]
//            [--stats] [--trace FILE] [--corrupt N] FIRMWARE.elf
//   environment: VL_INPUT (script), VL_SCREENSHOT (final screen, PNG)
//
// Exit statuses: 0 the program ended, 2 bad usage or script line (a part
// the simulator does not run, or one too small for the firmware, too), 3 the
// script ended while the program waited for input, 4 a screenshot cannot be
// written, 5 the firmware crashed, ran away or overflowed its stack.
// --corrupt N (a test aid) sends a copy of the N-th frame with one bit
// changed just before the frame itself: the firmware must drop and count
// it, and ask again (that reply then comes twice: the copy is dropped too).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "board.h"
#include "elffile.h"
#include "firmware_info.h"
#include "session.h"

namespace {

[[noreturn]] void Fail(int status, const std::string &message) {
    std::fflush(stdout);
    std::fprintf(stderr, "avrboard: %s\n", message.c_str());
    std::exit(status);
}

void Usage() {
    Fail(boardkit::kStatusUsage,
         "usage: avrboard [--mcu PART] [--cs BIT] [--dc BIT] [--timeout SECONDS] [--stats] [--trace FILE] "
         "FIRMWARE.elf (input script in VL_INPUT, final screenshot in VL_SCREENSHOT)");
}

int PortBit(const char *arg) {
    // "PB3", "B3" or "3".
    const char *p = arg;
    if ((p[0] == 'P' || p[0] == 'p') && (p[1] == 'B' || p[1] == 'b')) p += 2;
    else if (p[0] == 'B' || p[0] == 'b') p += 1;
    if (p[0] < '0' || p[0] > '7' || p[1] != '\0') {
        Fail(boardkit::kStatusUsage, std::string("'") + arg + "' is not a port B pin (PB0..PB7)");
    }
    return p[0] - '0';
}

}  // namespace

int main(int argc, char **argv) {
    avrboard::BoardConfig config;
    bool stats = false;
    std::string tracePath;
    std::string mcuOption;
    long corruptAt = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> const char * {
            if (i + 1 >= argc) Usage();
            return argv[++i];
        };
        if (a == "--mcu") {
            mcuOption = value();
        } else if (a == "--cs") {
            config.csBit = PortBit(value());
        } else if (a == "--dc") {
            config.dcBit = PortBit(value());
        } else if (a == "--timeout") {
            char *end = nullptr;
            const char *v = value();
            config.timeoutSeconds = std::strtod(v, &end);
            if (end == v || *end != '\0' || !(config.timeoutSeconds > 0) || config.timeoutSeconds > 100000) {
                Fail(boardkit::kStatusUsage, std::string("--timeout '") + v + "' is not a number of seconds");
            }
        } else if (a == "--corrupt") {
            char *end = nullptr;
            const char *v = value();
            corruptAt = std::strtol(v, &end, 10);
            if (end == v || *end != '\0' || corruptAt < 1) {
                Fail(boardkit::kStatusUsage, std::string("--corrupt '") + v + "' is not a frame number from 1");
            }
        } else if (a == "--stats") {
            stats = true;
        } else if (a == "--trace") {
            tracePath = value();
        } else if (a == "--help" || a == "-h") {
            Usage();
        } else if (!a.empty() && a[0] == '-') {
            Fail(boardkit::kStatusUsage, "unknown option '" + a + "'");
        } else if (config.firmware.empty()) {
            config.firmware = a;
        } else {
            Usage();
        }
    }
    if (config.firmware.empty()) Usage();

    boardkit::Input input;
    std::string error;
    if (!boardkit::ReadInput(&input, &error)) Fail(boardkit::kStatusUsage, error);

    boardkit::ElfFile file;
    avrboard::ElfInfo elf;
    if (!file.Load(config.firmware, &error) || !avrboard::ReadElfInfo(file, &elf, &error)) {
        Fail(boardkit::kStatusUsage, error);
    }
    config.mcu = !mcuOption.empty() ? mcuOption : elf.mcu;
    if (config.mcu.empty()) {
        Fail(boardkit::kStatusUsage, "'" + config.firmware + "' names no part in a .mmcu section: give --mcu");
    }

    avrboard::Board board;
    if (!board.Load(config, elf, &error)) Fail(boardkit::kStatusUsage, error);

    FILE *trace = nullptr;
    if (!tracePath.empty()) {
        trace = std::fopen(tracePath.c_str(), "w");
        if (trace == nullptr) Fail(boardkit::kStatusUsage, "cannot write the trace file '" + tracePath + "'");
        std::fprintf(trace, "# request cycle spi-bytes\n");
    }

    boardkit::Session::Hooks hooks;
    long framesSent = 0;
    hooks.send = [&](const boardkit::Bytes &b) {
        if (++framesSent == corruptAt) {
            // The last stuffed byte, kept non-zero so that the frame's end stays.
            boardkit::Bytes damaged = b;
            uint8_t &last = damaged[damaged.size() - 2];
            last = static_cast<uint8_t>(last ^ (last == 1 ? 2 : 1));
            board.Send(damaged);
        }
        board.Send(b);
    };
    hooks.screen = [&board]() { return board.display().Indices(); };
    boardkit::Session *sessionPtr = nullptr;
    hooks.onRequest = [&]() {
        board.Heard();
        if (trace != nullptr) {
            std::fprintf(trace, "%lu %llu %llu\n", sessionPtr->requests(),
                         static_cast<unsigned long long>(board.Cycles()),
                         static_cast<unsigned long long>(board.spiBytes()));
        }
    };
    // A wait the host orders is not the firmware running away.
    uint32_t orderedMs = 0;
    hooks.onWait = [&orderedMs](uint32_t ms) { orderedMs = ms; };
    boardkit::Session session(std::move(input), hooks);
    sessionPtr = &session;
    board.onTx = [&](uint8_t byte) {
        const unsigned long asked = session.asks();
        orderedMs = 0;
        session.OnTx(byte);
        if (session.asks() != asked) {
            board.Heard();
            board.Excuse(orderedMs);
        }
    };

    const avrboard::Board::Stop stop = board.Run([&session]() { return session.finished(); });
    if (stop != avrboard::Board::Stop::Running) session.Fault(board.why());

    int status = session.status();
    std::string message = session.message();
    if (trace != nullptr) {
        std::fprintf(trace, "end %llu %llu\n", static_cast<unsigned long long>(board.Cycles()),
                     static_cast<unsigned long long>(board.spiBytes()));
        std::fclose(trace);
    }
    unsigned droppedTotal = 0;
    for (int i = 0; i < boardkit::kDropOverrun; ++i) droppedTotal += session.dropped()[i];
    if (stats) {
        avrboard::DcsDisplay &d = board.display();
        d.Indices();
        std::printf("mcu %s\nflash-bytes %u\nstatic-ram-bytes %u\nram-bytes %u\nstack-high-water %u\n"
                    "cycles %llu\nspi-bytes %llu\nspi-collisions %llu\nrequests %lu\nresent-replies %lu\n"
                    "dropped-frames %u\noverrun-bytes %u\n"
                    "foreign-pixels %llu\noutside-writes %llu\nunknown-commands %llu\n",
                    config.mcu.c_str(), elf.flashBytes, elf.staticRamBytes, board.ramEnd() + 1 - elf.dataStart,
                    board.StackHighWater(), static_cast<unsigned long long>(board.Cycles()),
                    static_cast<unsigned long long>(board.spiBytes()),
                    static_cast<unsigned long long>(board.collisions()), session.requests(), session.resent(),
                    droppedTotal, static_cast<unsigned>(session.dropped()[boardkit::kDropOverrun]),
                    static_cast<unsigned long long>(d.foreignPixels()),
                    static_cast<unsigned long long>(d.outsideWrites()),
                    static_cast<unsigned long long>(d.unknownCommands()));
    }
    if (board.collisions() > 0 && status == boardkit::kStatusEnded) {
        status = boardkit::kStatusFault;
        message = "firmware fault: " + std::to_string(board.collisions()) +
                  " SPI bytes were written while the previous byte was still shifting out (lost)";
    }
    std::fflush(stdout);
    const std::string drops = boardkit::DescribeDrops(session.dropped());
    if (!drops.empty()) std::fprintf(stderr, "avrboard: the firmware dropped %s\n", drops.c_str());
    if (!message.empty()) {
        if (status == boardkit::kStatusScriptEnded) {
            std::fprintf(stderr, "%s\n", message.c_str());
        } else {
            std::fprintf(stderr, "avrboard: %s\n", message.c_str());
        }
    }
    return status;
}

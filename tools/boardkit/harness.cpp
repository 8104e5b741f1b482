// harness.cpp - the shared main of the board harnesses.
#include "harness.h"

#include <chrono>
#include <cstdio>

namespace boardkit {

namespace {

// Takes a board from its command line to an exit status. HarnessMain parses the arguments, reads
// the input script, starts the board, runs it and prints the end report. On the serial link,
// LinkBoard::Run feeds received bytes to a Session, which sends the replies, and when no byte
// comes it asks RunawayClock whether the firmware is stuck. The two are tied by the wait a reply
// orders: the session reports it through a hook and the clock excuses it. Wall times come from the
// steady clock, so changing the system's time does not disturb them.
uint64_t WallMs() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

const OptionInfo *FindOption(const std::vector<OptionInfo> &options, const std::string &name) {
    for (const OptionInfo &o : options) {
        if (name == o.name) return &o;
    }
    return nullptr;
}

}  // namespace

// Signs, spaces and other non-digits are refused, leading zeros are accepted ("007" gives 7), and
// *value is left untouched on failure.
bool ParseCount(const std::string &text, long max, long *value) {
    if (text.empty()) return false;
    long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || v > (max - (c - '0')) / 10) return false;
        v = v * 10 + (c - '0');
    }
    if (v < 1) return false;
    *value = v;
    return true;
}

bool ParseTimeout(const std::string &text, int *seconds) {
    long v = 0;
    // The limit is tested before each digit is added, so v cannot overflow. For "86401", v is 8640
    // at the last digit and (86400 - 1) / 10 is 8639, so it is refused; "86400" compares 8640 with
    // 8640 and passes.
    if (!ParseCount(text, kMaxTimeoutSeconds, &v)) return false;
    *seconds = static_cast<int>(v);
    return true;
}

void RunawayClock::Request(uint32_t waitMs, uint64_t wallMs) {
    excusedMs_ = waitMs;
    Byte(wallMs);
}

// Leaves excusedMs_ alone: the wait ordered by the last reply stays excused until the next
// request, whatever bytes come between. Clearing known_ makes the next Check start a new
// stand-still, measured from that reading.
void RunawayClock::Byte(uint64_t wallMs) {
    known_ = false;
    stillSince_ = wallMs;
    stillMs_ = 0;
}

// The cast comes first because 86400 s in microseconds does not fit in 32 bits. With a 10 s
// timeout and a 2500 ms wait the limit is 12500000 us if the clock runs in waits, else 10000000.
uint64_t RunawayClock::DeadlineUs() const {
    return static_cast<uint64_t>(timeoutSeconds_) * 1000000u +
           (runsInWaits_ ? static_cast<uint64_t>(excusedMs_) * 1000u : 0u);
}

RunawayClock::Verdict RunawayClock::Check(uint64_t firmwareUs, uint64_t wallMs) {
    // Any change counts as movement, even a smaller reading.
    if (!known_ || firmwareUs != last_) {
        known_ = true;
        last_ = firmwareUs;
        stillSince_ = wallMs;
    }
    stillMs_ = wallMs - stillSince_;
    if (firmwareUs > DeadlineUs()) return kRunaway;
    // The wait is added for both sorts of clock, since wall time passes during it either way: 10 s
    // with a 2500 ms wait allows 12500 ms.
    if (stillMs_ > static_cast<uint64_t>(timeoutSeconds_) * 1000u + excusedMs_) return kLockUp;
    return kRunning;
}

Outcome LinkBoard::Run(Input input, int timeoutSeconds) {
    uint32_t orderedMs = 0;
    // The hooks are built before the Session they serve, so onRequest reaches it through this
    // pointer, which is set before the first byte is fed in.
    Session *session = nullptr;
    Session::Hooks hooks;
    hooks.send = [this](const Bytes &bytes) { Send(bytes); };
    hooks.screen = [this]() { return Screen(); };
    hooks.onRequest = [&]() { OnRequest(session->requests()); };
    hooks.onWait = [&orderedMs](uint32_t ms) { orderedMs = ms; };
    Session s(std::move(input), hooks);
    session = &s;
    RunawayClock clock(timeoutSeconds, ClockRunsInWaits());
    clock.Byte(WallMs());
    while (!s.finished()) {
        uint8_t byte = 0;
        std::string why;
        const Received r = Receive(&byte, clock.DeadlineUs(), &why);
        if (r == Received::kByte) {
            const unsigned long asked = s.asks();
            // Cleared before the byte is handled, so a request whose reply orders no wait passes 0
            // to the clock and ends the earlier excuse.
            orderedMs = 0;
            s.OnTx(byte);
            // asks() counts repeated requests too, unlike requests(), so a resent reply also
            // restarts the clock.
            if (s.asks() != asked) {
                Heard();
                clock.Request(orderedMs, WallMs());
            } else {
                clock.Byte(WallMs());
            }
        } else if (r == Received::kEnded) {
            s.Fault(why);
        } else {
            uint64_t us = 0;
            if (Clock(&us)) {
                const RunawayClock::Verdict v = clock.Check(us, WallMs());
                if (v == RunawayClock::kRunaway) {
                    s.Fault(std::string(FaultPrefix()) + "runaway: no input request for " +
                            std::to_string(timeoutSeconds) + " s of " + ClockName() + " (ordered waits excluded)");
                } else if (v == RunawayClock::kLockUp) {
                    s.Fault(std::string(FaultPrefix()) + "lock-up: its clock stood still and it asked nothing for " +
                            std::to_string(clock.stillMs() / 1000) + " s of wall time (waits ordered: " +
                            std::to_string(clock.excusedMs()) + " ms)");
                }
            }
        }
        const std::string error = HarnessError();
        if (!error.empty()) s.Fault("board harness: " + error);
    }
    Outcome out;
    out.status = s.status();
    out.message = s.message();
    out.dropped = s.dropped();
    out.requests = s.requests();
    out.resent = s.resent();
    const std::string error = HarnessError();
    // Fault has no effect once the session has finished, so a harness error that shows up with the
    // last byte is put in here. A fault already recorded keeps its message.
    if (!error.empty() && out.status != kStatusFault) {
        out.status = kStatusFault;
        out.message = "board harness: " + error;
    }
    return out;
}

Arguments ParseArguments(Board &board, int argc, const char *const *argv) {
    Arguments args;
    args.timeoutSeconds = board.info().defaultTimeoutSeconds;
    const std::vector<OptionInfo> &options = board.info().options;
    auto bad = [&args](const std::string &error) {
        args.kind = Arguments::kBad;
        args.error = error;
        return args;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-h" || a == "--help") {
            args.kind = Arguments::kHelp;
            return args;
        }
        if (a.empty() || a[0] != '-') {
            if (!args.image.empty()) return bad("one image only: '" + a + "' after '" + args.image + "'");
            args.image = a;
            continue;
        }
        const OptionInfo *own = FindOption(options, a);
        if (a != "--timeout" && own == nullptr) return bad("unknown option '" + a + "'");
        std::string value;
        // own may be null for --timeout, so that test must come first. The next argument is taken
        // as the value even if it starts with '-'.
        if (a == "--timeout" || own->hasValue) {
            if (i + 1 >= argc) return bad("option " + a + " needs a value");
            value = argv[++i];
        }
        if (a == "--timeout") {
            if (!ParseTimeout(value, &args.timeoutSeconds)) {
                return bad("--timeout '" + value + "' is not a whole number of seconds from 1 to " +
                           std::to_string(kMaxTimeoutSeconds));
            }
            continue;
        }
        if (own->text != nullptr) {
            *own->text = value;
        } else if (own->flag != nullptr) {
            *own->flag = true;
        } else if (own->count != nullptr) {
            if (!ParseCount(value, own->max, own->count)) {
                return bad("bad " + a + " value '" + value + "' (a whole number from 1 to " + std::to_string(own->max) +
                           ")");
            }
        } else {
            std::string error;
            if (!board.SetOption(a, value, &error)) return bad(error);
        }
    }
    if (args.image.empty()) return bad("");
    return args;
}

std::string UsageText(Board &board) {
    const BoardInfo &info = board.info();
    return std::string("usage: ") + info.name + " [--timeout SECONDS] " + info.synopsis + "\n" + info.help +
           "  --timeout takes whole seconds from 1 to " + std::to_string(kMaxTimeoutSeconds) + " (default " +
           std::to_string(info.defaultTimeoutSeconds) +
           ").\n"
           "  VL_INPUT: input script; VL_SCREENSHOT: PNG written when the program ends\n"
           "  or the script runs out. Exit status: 0 ended, 2 usage or script error,\n"
           "  3 script ended while the program waited, 4 screenshot not written, 5 fault.\n";
}

int HarnessMain(Board &board, int argc, const char *const *argv) {
    const Arguments args = ParseArguments(board, argc, argv);
    if (args.kind == Arguments::kHelp) {
        std::fputs(UsageText(board).c_str(), stdout);
        return kStatusEnded;
    }
    if (args.kind == Arguments::kBad) {
        if (!args.error.empty()) std::fprintf(stderr, "%s: %s\n", board.Name(), args.error.c_str());
        std::fputs(UsageText(board).c_str(), stderr);
        return kStatusUsage;
    }
    // The script is checked before the emulator starts, as the PC port
    // checks it before anything is drawn.
    Input input;
    std::string error;
    if (!ReadInput(&input, &error) || !board.Start(args.image, input, args.timeoutSeconds, &error)) {
        std::fprintf(stderr, "%s: %s\n", board.Name(), error.c_str());
        return kStatusUsage;
    }
    Outcome out = board.Run(std::move(input), args.timeoutSeconds);
    // Finish may change the outcome, so it must run before the status, message and drop counts are
    // read.
    board.Finish(&out);
    std::fflush(stdout);
    const std::string drops = DescribeDrops(out.dropped);
    if (!drops.empty()) std::fprintf(stderr, "%s: the firmware dropped %s\n", board.Name(), drops.c_str());
    if (out.status == kStatusScriptEnded) {
        std::fprintf(stderr, "%s\n", out.message.c_str());
    } else if (!out.message.empty()) {
        std::fprintf(stderr, "%s: %s\n", board.Name(), out.message.c_str());
    }
    return out.status;
}

}  // namespace boardkit

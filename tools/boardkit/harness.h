// harness.h - the one main of the board harnesses (avrboard, cortexmboard,
// dosboard, linuxfbboard): the command line, the input, the runaway clock,
// the end report. Each harness is an emulator's glue behind Board.
//
// Rules every harness keeps:
// - Command line: `NAME [--timeout SECONDS] [own options] IMAGE`. --timeout
//   takes whole seconds from 1 to kMaxTimeoutSeconds (one day); -h/--help
//   prints the usage on stdout with status 0; an unknown option, a missing
//   value, a bad value or a second image is status 2 with a message naming
//   it.
// - Input: VL_INPUT and VL_SCREENSHOT as ReadInput reads them; a bad
//   script is status 2 before the emulator starts.
// - Runaway: a firmware that sends no input request for --timeout seconds
//   of its clock is a fault (status 5). Each request sets the time excused
//   to the wait its reply orders (0 for none): the firmware carries out
//   that wait and then asks again, so one wait is excused at a time and
//   waits never add up over a session. A reply sent again orders its wait
//   again and is excused again from that repeated request. A clock that
//   runs while the firmware waits (simulated time) gets the excused wait
//   added to its limit; a busy clock, which stands still then, does not.
//   Whatever the clock, a firmware whose clock stands still and that sends
//   nothing for --timeout seconds of wall time plus the excused wait is
//   locked up (status 5).
// - End report on stderr: the firmware's dropped frames by cause, then the
//   message, "NAME: " first; status 3's message alone, as the PC port says
//   it.
#ifndef BOARDKIT_HARNESS_H
#define BOARDKIT_HARNESS_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "frames.h"
#include "session.h"

namespace boardkit {

constexpr int kMaxTimeoutSeconds = 86400;

// --timeout's value: whole seconds from 1 to kMaxTimeoutSeconds, digits
// only. False for anything else.
bool ParseTimeout(const std::string &text, int *seconds);
// A count option's value: digits only, from 1 to max. False for anything
// else.
bool ParseCount(const std::string &text, long max, long *value);

// How a run ended.
struct Outcome {
    int status = kStatusEnded;
    std::string message;    // "" for a plain successful end
    DropCounts dropped{};   // frames the firmware reported dropped
    unsigned long requests = 0;
    unsigned long resent = 0;
};

// One option of a harness's own. Where one of text, flag or count points
// to the harness's own field, the main stores the option there (a count:
// digits, from 1 to max, else status 2); the others go to SetOption.
struct OptionInfo {
    const char *name;  // "--mcu"
    bool hasValue;     // takes the next argument
    std::string *text = nullptr;
    bool *flag = nullptr;  // set when given
    long *count = nullptr;
    long max = 0;
};

// What the command line and the messages say of a harness.
struct BoardInfo {
    const char *name;      // every message starts with it
    std::string synopsis;  // the usage line after "NAME [--timeout SECONDS] "
    std::string help;      // what the options do: lines of two spaces' indent, each ending in '\n'
    int defaultTimeoutSeconds;
    std::vector<OptionInfo> options;  // its own
};

// An emulator behind the shared main.
class Board {
public:
    explicit Board(BoardInfo info) : info_(std::move(info)) {}
    virtual ~Board() = default;
    const BoardInfo &info() const { return info_; }
    const char *Name() const { return info_.name; }
    // Takes one of info().options that names no field ("" as the value of a
    // flag); false with *error for a bad value.
    virtual bool SetOption(const std::string &name, const std::string &value, std::string *error) {
        (void)name, (void)value, (void)error;
        return true;
    }
    // Loads the image and starts the emulator. False: status 2 with *error.
    virtual bool Start(const std::string &image, const Input &input, int timeoutSeconds, std::string *error) = 0;
    // Runs the program to its end. LinkBoard's is the serial protocol's
    // replay with the runaway clock; a board whose program replays the
    // script itself (dosboard: inside DOSBox, from a file, seen only once
    // DOSBox ends) runs it here with a wall-clock limit of its own.
    virtual Outcome Run(Input input, int timeoutSeconds) = 0;
    // After the run: the board's own reports on stdout, its own checks
    // (which may change the outcome), the emulator stopped.
    virtual void Finish(Outcome *outcome) { (void)outcome; }

private:
    BoardInfo info_;
};

// A board whose firmware speaks the serial event protocol: the script is
// replayed by a Session and the runaway clock is the main's.
class LinkBoard : public Board {
public:
    using Board::Board;
    Outcome Run(Input input, int timeoutSeconds) override;

    // Bytes for the firmware's RX.
    virtual void Send(const Bytes &bytes) = 0;
    enum class Received { kByte, kNothing, kEnded };
    // One byte from the firmware's TX; kNothing when none came in a while,
    // at the latest once Clock passes deadlineUs (a board may come back
    // sooner); kEnded with *why when the firmware or emulator stopped.
    virtual Received Receive(uint8_t *byte, uint64_t deadlineUs, std::string *why) = 0;
    // The 320x240 colour indices of the display.
    virtual const uint8_t *Screen() = 0;
    // The firmware's clock since the last Heard (or the start) in
    // microseconds; false when there is none to read now.
    virtual bool Clock(uint64_t *us) = 0;
    // An input request frame came (a repeated one too).
    virtual void Heard() {}
    // A new request, the n-th, is about to be answered.
    virtual void OnRequest(unsigned long n) { (void)n; }
    // A fault of the harness's own side (a device it cannot write, a
    // screen it cannot read); "" for none. Ends the run with status 5.
    virtual std::string HarnessError() const { return ""; }
    // Starts the runaway and lock-up messages ("firmware fault: ").
    virtual const char *FaultPrefix() const = 0;
    // Names the clock in the runaway message ("simulated time").
    virtual const char *ClockName() const = 0;
    // Whether Clock runs while the firmware carries out an ordered wait.
    virtual bool ClockRunsInWaits() const = 0;
};

// The runaway and lock-up rules (the header comment), on readings the main
// takes: firmware time since the last request, wall time in milliseconds.
class RunawayClock {
public:
    enum Verdict { kRunning, kRunaway, kLockUp };

    RunawayClock(int timeoutSeconds, bool clockRunsInWaits)
        : timeoutSeconds_(timeoutSeconds), runsInWaits_(clockRunsInWaits) {}
    // A request frame came at wallMs; its reply orders waitMs (0 for none).
    void Request(uint32_t waitMs, uint64_t wallMs);
    // Another byte came: the firmware is not locked up.
    void Byte(uint64_t wallMs);
    // The firmware time since the last request beyond which it has run away.
    uint64_t DeadlineUs() const;
    // One reading of the firmware's clock.
    Verdict Check(uint64_t firmwareUs, uint64_t wallMs);
    uint32_t excusedMs() const { return excusedMs_; }
    // Wall time the clock has stood still, as of the last Check.
    uint64_t stillMs() const { return stillMs_; }

private:
    int timeoutSeconds_;
    bool runsInWaits_;
    uint32_t excusedMs_ = 0;
    bool known_ = false;  // a reading since the last byte
    uint64_t last_ = 0;
    uint64_t stillSince_ = 0;
    uint64_t stillMs_ = 0;
};

// The parsed command line.
struct Arguments {
    enum Kind { kRun, kHelp, kBad };
    Kind kind = kRun;
    std::string error;  // kBad: what is wrong ("" for a missing image)
    int timeoutSeconds = 0;
    std::string image;
};

// Parses argv[1..argc-1] for the board, handing it its own options.
Arguments ParseArguments(Board &board, int argc, const char *const *argv);

// The usage text: the usage line, the board's help, the shared lines.
std::string UsageText(Board &board);

// The whole harness: parse, read the input, start, run, finish, report.
// Returns the exit status.
int HarnessMain(Board &board, int argc, const char *const *argv);

}  // namespace boardkit

#endif  // BOARDKIT_HARNESS_H

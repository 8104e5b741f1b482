// session.h - replaying a PC-port input script to a board over the serial
// event protocol, the final screenshot and the harness exit statuses.
// Board-independent: the harness feeds the firmware's TX bytes in and sends
// the frames the session gives back to the firmware's RX.
#ifndef BOARDKIT_SESSION_H
#define BOARDKIT_SESSION_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "VL_HOSTSCRIPT.h"
#include "frames.h"

namespace boardkit {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;

// Exit statuses shared by the board harnesses (the first three as the PC port).
enum Status : int {
    kStatusEnded = 0,           // the program ended ('X')
    kStatusUsage = 2,           // bad usage or a bad script line
    kStatusScriptEnded = 3,     // the script ended while the program waited for input
    kStatusScreenshot = 4,      // a screenshot could not be written
    kStatusFault = 5,           // crash, runaway, stack overflow, fault report, protocol violation
};

// What every harness says, with kStatusUsage, when it runs without an input
// script and the program waits for input: as on the PC port without a
// display, the program runs until then and the final screenshot is taken.
extern const char kNoScriptMessage[];

// A harness's input, read from the environment as the PC port reads it:
// VL_INPUT names the input script (unset or empty: none), VL_SCREENSHOT the
// final screenshot ("" for none).
struct Input {
    bool hasScript = false;
    std::string scriptPath;
    // The script, read as the session goes (null without one).
    std::unique_ptr<vlhost::ScriptReader> script;
    std::string finalShot;
};

// Reads both variables and opens the script. False with *error set as by
// vlhost::ScriptReader::Open: a script in a regular file is checked whole
// before the firmware starts, one from a pipe line by line as it is replayed.
bool ReadInput(Input *out, std::string *error);

// Writes a 320x240 screen of colour indices as the PC port's PNG.
bool SaveScreen(const std::string &path, const uint8_t *indices);

// The status and message when the program waits for input and the script
// has nothing left: 3, or 2 and kNoScriptMessage without a script.
void ScriptRanOut(bool hasScript, int *status, std::string *message);
// The messages of status 4: the final screenshot, and one a script line asks for.
std::string FinalShotError(const std::string &path);
std::string ScriptShotError(const std::string &scriptPath, long line, const std::string &path);

class Session {
public:
    struct Hooks {
        // Sends bytes to the firmware's RX (required).
        std::function<void(const Bytes &)> send;
        // The 320x240 colour-index surface of the board's display (required).
        std::function<const uint8_t *()> screen;
        // Called for each new 'R' before it is answered (optional; for
        // statistics).
        std::function<void()> onRequest;
        // Called when a 'W' reply orders the firmware to let ms pass, and
        // again when that reply is sent again (optional; a harness excludes
        // that time from its runaway limit).
        std::function<void(uint32_t ms)> onWait;
    };

    // Times the same request may come again (its reply damaged on the way)
    // before the session ends with kStatusFault.
    static constexpr int kRetries = 8;

    // scriptPath names the script in messages; finalShot ("" for none) is
    // written when the program ends or the script runs out.
    Session(vlhost::Script script, std::string scriptPath, std::string finalShot, Hooks hooks);
    // A session without an input script (VL_INPUT unset or empty): the first
    // input request ends it with kStatusUsage and kNoScriptMessage.
    Session(std::string finalShot, Hooks hooks);
    // The session the input asks for: one of the two above.
    Session(Input input, Hooks hooks);

    // One byte from the firmware's TX.
    void OnTx(uint8_t byte);
    // The harness found a fault (crash, runaway, stack overflow): ends the
    // session with kStatusFault and the message, unless already finished.
    void Fault(const std::string &message);

    bool finished() const { return finished_; }
    int status() const { return status_; }
    // What to print on stderr at the end ("" for a plain successful end).
    const std::string &message() const { return message_; }
    // Dropped-frame counts the firmware reported with 'X', by cause.
    const DropCounts &dropped() const { return dropped_; }
    // Requests answered so far (a request that came again counts once).
    unsigned long requests() const { return requests_; }
    // Request frames of either kind received, repeats included.
    unsigned long asks() const { return asks_; }
    // Replies sent again because their request came again.
    unsigned long resent() const { return resent_; }
    // Whether the script ran out (for a harness that wants to count waits).
    bool scriptDone() const { return scriptDone_; }

private:
    void Answer();
    void Reply(const Bytes &frame);
    void OnRequest(const TxEvent &ev);
    void Finish(int status, const std::string &message);
    bool Shoot(const std::string &path);

    std::unique_ptr<vlhost::ScriptSource> script_;
    std::string scriptPath_;
    std::string finalShot_;
    Hooks hooks_;
    TxParser parser_;
    bool scriptDone_ = false;
    size_t typed_ = 0;       // next byte of a Text item
    uint8_t buttons_ = 0;    // buttons held after the last pointer state sent
    bool noScript_ = false;
    bool finished_ = false;
    int status_ = kStatusEnded;
    std::string message_;
    DropCounts dropped_{};
    unsigned long requests_ = 0;
    unsigned long resent_ = 0;
    unsigned long asks_ = 0;
    bool asked_ = false;       // a request came (seq_ and lastReply_ are set)
    uint8_t seq_ = 0;          // the last request's sequence number
    TxEvent::Kind lastKind_ = TxEvent::None;  // and its kind
    Bytes lastReply_;          // what answered it
    int repeats_ = 0;          // times it came again
    uint32_t lastWaitMs_ = 0;  // the wait lastReply_ orders, 0 for none
};

}  // namespace boardkit

#endif  // BOARDKIT_SESSION_H

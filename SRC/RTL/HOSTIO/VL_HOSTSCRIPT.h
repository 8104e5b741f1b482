// VL_HOSTSCRIPT.h - input scripts, parsed: a pure translation from a script's
// text to the ordered list of input items it replays. No device, no globals,
// nothing printed and no exit, so the PC port and the board harnesses that
// replay the same scripts share it. Host-side code only (C++17).
//
// One command a line; '#' starts a comment (except in the text of `type`);
// blank lines are ignored; verbs and key names are case-insensitive.
#ifndef VL_HOSTSCRIPT_H
#define VL_HOSTSCRIPT_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "VL_HOSTKEYS.h"

namespace vlhost {

enum class ItemKind : uint8_t {
    Key,         // one keystroke (`key`, `keystroke`)
    Text,        // `type`: one keystroke per byte of `text`, see TypedStroke
    Pointer,     // one pointer state (`click` gives two items)
    Wait,        // let `ms` milliseconds pass
    Screenshot,  // save the screen as a PNG at `text`
};

// How a pointer item sets the buttons: as given (`pointer`), kept (`move`),
// or with the primary button pressed or released over those held when the
// item is sampled.
enum class PointerOp : uint8_t { Raw, Keep, Press, Release };

struct ScriptItem {
    ItemKind kind = ItemKind::Key;
    Keystroke key;                  // Key
    int16_t x = 0;                  // Pointer
    int16_t y = 0;                  // Pointer
    uint8_t buttons = 0;            // Pointer with PointerOp::Raw
    PointerOp op = PointerOp::Raw;  // Pointer
    uint32_t ms = 0;                // Wait
    std::string text;               // Text: the typed bytes; Screenshot: the path
    long line = 0;                  // 1-based line of the script
};

struct Script {
    std::vector<ScriptItem> items;
    bool noPointer = false;  // `nopointer`: run as if no pointing device were installed
};

// The longest wait a script may ask for, in milliseconds (one hour).
constexpr long long kMaxScriptWaitMs = 3600000;

// Parses a script line by line, for a reader that takes the text a line at a
// time. The lines of one script go through one parser, in order.
class ScriptParser {
public:
    explicit ScriptParser(std::string fileName) : fileName_(std::move(fileName)) {}

    // Parses the next line, given without its '\n' (a trailing '\r' is
    // dropped), and appends its items to *out. On a bad line returns false,
    // appends nothing and sets *error to "FILE:LINE: why".
    bool ParseLine(const std::string &line, std::vector<ScriptItem> *out, std::string *error);

    // Whether a `nopointer` line has been parsed.
    bool noPointer() const { return noPointer_; }
    // Whether a line with an event (keystroke or pointer) has been parsed:
    // from then on no `nopointer` line can come.
    bool sawEvent() const { return sawEvent_; }
    // Number of lines parsed so far.
    long lineCount() const { return lineNo_; }

private:
    std::string fileName_;
    long lineNo_ = 0;
    bool sawEvent_ = false;
    bool sawPointer_ = false;
    bool noPointer_ = false;
};

// Parses a whole script. fileName only names the script in errors. Returns
// true with *out filled, or false with *out cleared and *error set to
// "FILE:LINE: why" for the first bad line (an empty text is a valid script
// without items).
bool ParseScript(const std::string &fileName, const std::string &text, Script *out, std::string *error);

// Where a replay takes a script's items from, one at a time.
class ScriptSource {
public:
    virtual ~ScriptSource() = default;
    // The next item, or nullptr at the end of the script or at a bad line
    // (error() then says which). Stays valid until Pop or the next Peek.
    virtual const ScriptItem *Peek() = 0;
    // Drops the item Peek gave; only after a Peek that gave one.
    virtual void Pop() = 0;
    // Whether the script says `nopointer`.
    virtual bool NoPointer() = 0;
    // Why the items ended early: "FILE:LINE: why" for a bad line, "cannot
    // read the input script 'FILE': why" for a read error; "" otherwise.
    const std::string &error() const { return error_; }

protected:
    std::string error_;
};

// A script parsed whole beforehand (tests, and texts that are not files).
class ScriptMemory : public ScriptSource {
public:
    explicit ScriptMemory(Script script) : script_(std::move(script)) {}
    const ScriptItem *Peek() override { return next_ < script_.items.size() ? &script_.items[next_] : nullptr; }
    void Pop() override { ++next_; }
    bool NoPointer() override { return script_.noPointer; }

private:
    Script script_;
    size_t next_ = 0;
};

// A script file read a line at a time as the replay asks for items, so that
// what it holds is one line's items, whatever the script's length.
//
// A regular file is read through once by Open, keeping nothing, so that a
// bad line anywhere is reported before anything runs (as for a script read
// whole), and `nopointer` is known; the replay then reads it again. Anything
// else (a pipe, a terminal) can be read only once: Open checks nothing, a
// bad line is reported when the replay reaches it, and the replay acts on
// each line as soon as it has arrived, without waiting for the end of the
// input.
class ScriptReader : public ScriptSource {
public:
    ScriptReader() = default;
    ScriptReader(const ScriptReader &) = delete;
    ScriptReader &operator=(const ScriptReader &) = delete;
    ~ScriptReader() override;

    // Opens the script at path (named so in messages). False with *error
    // "cannot open the input script 'FILE': why", "cannot read the input
    // script 'FILE': why", or, for a regular file, "FILE:LINE: why" for its
    // first bad line.
    bool Open(const std::string &path, std::string *error);
    const ScriptItem *Peek() override;
    void Pop() override;
    // For a script read once, reads on up to its first event (or its end)
    // to find out; the items on the way are kept for Peek.
    bool NoPointer() override;
    // Whether the file is read twice (a regular file).
    bool checkedAhead() const { return checkedAhead_; }
    // Whether the last error (of Open, or error()) is a bad script line
    // rather than a file that cannot be opened or read.
    bool badLine() const { return badLine_; }

private:
    // Parses the next line into pending_; false at the end of the input or
    // of the script (a bad line, a read error: error_ set).
    bool ReadLine();

    std::string path_;
    std::FILE *file_ = nullptr;
    ScriptParser parser_{""};
    std::vector<ScriptItem> pending_;
    size_t head_ = 0;
    bool ended_ = false;
    bool checkedAhead_ = false;
    bool noPointer_ = false;
    bool badLine_ = false;
    char *line_ = nullptr;  // getline's buffer
    size_t lineCap_ = 0;
};

// The buttons a pointer item leaves down, given those held before it.
uint8_t ResolveButtons(const ScriptItem &item, uint8_t held);

// Reads a decimal or 0x-prefixed hexadecimal integer with an optional sign
// and leading zeros of any count, accepting it only within [lo, hi] (which
// must lie within +-2^32). *out is set only for Ok; text around the digits
// makes it NotANumber.
enum class NumberStatus : uint8_t { Ok, NotANumber, OutOfRange };
NumberStatus ReadScriptNumber(const std::string &s, long long lo, long long hi, long long *out);
// ReadScriptNumber(...) == NumberStatus::Ok.
bool ParseScriptNumber(const std::string &s, long long lo, long long hi, long long *out);

}  // namespace vlhost

#endif  // VL_HOSTSCRIPT_H

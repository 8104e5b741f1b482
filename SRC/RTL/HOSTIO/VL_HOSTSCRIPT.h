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
#include <string>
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

// termreplay_test.cpp - the harnesses' terminal keyboard: the bytes a
// terminal sends for each keystroke, and a script replayed to a fake
// firmware a key at a time (or a `type` line in one burst), with the lines
// a terminal cannot give refused by line; the same replay to other devices
// (a keypad's keys, a touch panel's pen) through the board's hooks.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "VL_HOSTSCRIPT.h"
#include "terminal.h"
#include "vltest.h"

namespace {

using vlhost::KeyId;

TEST(TerminalBytes, EachKeyAsATerminalSendsIt) {
    struct Case {
        KeyId key;
        const char *bytes;
    } cases[] = {
        {KeyId::Enter, "\r"},       {KeyId::Esc, "\x1b"},         {KeyId::Backspace, "\x7f"},
        {KeyId::Tab, "\t"},         {KeyId::ShiftTab, "\x1b[Z"},  {KeyId::Up, "\x1b[A"},
        {KeyId::Down, "\x1b[B"},    {KeyId::Left, "\x1b[D"},      {KeyId::Right, "\x1b[C"},
        {KeyId::PgUp, "\x1b[5~"},   {KeyId::PgDn, "\x1b[6~"},     {KeyId::Home, "\x1b[H"},
        {KeyId::End, "\x1b[F"},     {KeyId::Insert, "\x1b[2~"},   {KeyId::Delete, "\x1b[3~"},
        {KeyId::AltF4, "\x1b[14;3~"}, {KeyId::F1, "\x1bOP"},      {KeyId::F4, "\x1bOS"},
        {KeyId::F5, "\x1b[15~"},    {KeyId::F6, "\x1b[17~"},      {KeyId::F10, "\x1b[21~"},
    };
    for (const Case &c : cases) {
        std::string bytes;
        EXPECT_TRUE(boardkit::TerminalBytes(vlhost::StrokeOf(c.key), &bytes)) << vlhost::KeyOf(c.key).name;
        EXPECT_EQ(bytes, c.bytes) << vlhost::KeyOf(c.key).name;
    }
    // Every named key has bytes.
    for (size_t i = 0; i < vlhost::NamedKeyCount(); ++i) {
        const vlhost::NamedKey &k = vlhost::NamedKeyAt(i);
        std::string bytes;
        EXPECT_TRUE(boardkit::TerminalBytes(vlhost::Keystroke{k.charCode, k.scanCode}, &bytes)) << k.name;
    }
    for (int c = 0x20; c < 0x7F; ++c) {
        std::string bytes;
        EXPECT_TRUE(boardkit::TerminalBytes(vlhost::TypedStroke(static_cast<char>(c)), &bytes)) << c;
        EXPECT_EQ(bytes, std::string(1, static_cast<char>(c)));
    }
}

TEST(TerminalBytes, KeystrokesNoTerminalSends) {
    const vlhost::Keystroke cases[] = {
        {0x00, 0x85},  // F11
        {0x00, 0x00},
        {'A', 0x00},   // a printable character with the wrong scan code
        {0x0D, 0x00},  // Enter without its scan code
        {0xE9, 0x00},  // not ASCII
        {0x00, 0x4C},  // the keypad's centre key
    };
    for (const vlhost::Keystroke &k : cases) {
        std::string bytes;
        EXPECT_FALSE(boardkit::TerminalBytes(k, &bytes)) << int(k.charCode) << " " << int(k.scanCode);
    }
}

struct Fake {
    std::vector<std::string> sent;
    int runs = 0;
    int endAt = 0;  // the run that finds the program ended (0: never)
    std::vector<uint8_t> screen = std::vector<uint8_t>(320 * 240, 1);

    boardkit::TerminalHooks Hooks() {
        boardkit::TerminalHooks h;
        h.send = [this](const std::string &b) { sent.push_back(b); };
        h.run = [this](uint64_t, std::string *) {
            return ++runs == endAt ? boardkit::TerminalHooks::Run::kEnded : boardkit::TerminalHooks::Run::kWaiting;
        };
        h.screen = [this]() { return screen.data(); };
        return h;
    }
};

// The script as a harness reads it, from a file named t.vls.
boardkit::Input Script(const vltest::TempDir &dir, const std::string &text) {
    const std::string path = dir.file("t.vls");
    vltest::WriteFile(path, text);
    boardkit::Input in;
    in.hasScript = true;
    in.scriptPath = path;
    in.script = std::make_unique<vlhost::ScriptReader>();
    std::string error;
    EXPECT_TRUE(in.script->Open(path, &error)) << error;
    return in;
}

TEST(TerminalReplay, AKeyAtATimeOrPasted) {
    struct Case {
        const char *what;
        const char *script;
        bool paste;
        int endAt;
        std::vector<std::string> sent;
        int status;
        std::string message;
    } cases[] = {
        {"typed", "key up\ntype ab\nkey esc\n", false, 0, {"\x1b[A", "a", "b", "\x1b"}, 3,
         "input script ended while the program was waiting for input"},
        {"pasted", "key up\ntype ab\nkey esc\n", true, 0, {"\x1b[A", "ab", "\x1b"}, 3,
         "input script ended while the program was waiting for input"},
        {"program ends", "key tab\nkey alt-f4\nkey enter\n", false, 3, {"\t", "\x1b[14;3~"}, 0, ""},
        {"ends before any key", "key tab\n", false, 1, {}, 0, ""},
        {"pointer line", "key tab\nclick 3 4\nkey enter\n", false, 0, {"\t"}, 2,
         "t.vls:2: a pointer event needs a pointing device: the firmware's only input is a terminal keyboard"},
        {"key no terminal sends", "type x\nkeystroke 0x00 0x85\n", false, 0, {"x"}, 2,
         "t.vls:2: keystroke 0x00 0x85 is sent by no terminal: the firmware's only input is a terminal keyboard"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fake f;
        f.endAt = c.endAt;
        boardkit::TerminalOptions options;
        options.paste = c.paste;
        vltest::TempDir dir;
        const boardkit::Outcome out = boardkit::RunTerminal(Script(dir, c.script), f.Hooks(), options);
        EXPECT_EQ(f.sent, c.sent);
        EXPECT_EQ(out.status, c.status);
        // Messages that name the script name it by its path.
        EXPECT_EQ(out.message, c.message.rfind("t.vls:", 0) == 0 ? dir.file(c.message) : c.message);
    }
}

// A firmware whose keys and pointer are devices on its pins: each line goes
// to the board's hooks in order, the firmware run after each, and a line
// they cannot give is refused by line, naming the devices.
TEST(DeviceReplay, LinesGoToTheDevicesInOrder) {
    struct Case {
        const char *what;
        const char *script;
        bool pointer;  // the firmware has a pointing device
        std::vector<std::string> log;
        int status;
        std::string message;
    } cases[] = {
        {"keys", "key tab\nkey enter\n", false, {"run", "key 0F09", "run", "key 1C0D", "run"}, 3,
         "input script ended while the program was waiting for input"},
        {"typed one key at a time, even pasted", "type bc\n", false, {"run", "key 3062", "run", "key 2E63", "run"}, 3,
         "input script ended while the program was waiting for input"},
        {"a character the keys do not have", "key tab\ntype a\n", false, {"run", "key 0F09", "run"}, 2,
         "t.vls:2: the character 'a' is on none of its keys: DEVICES"},
        {"pointer lines", "press 3 4\nmove 5 6\nrelease 5 6\nkey tab\n", true,
         {"run", "pointer 3 4", "run", "pointer 5 6", "run", "pointer 5 6", "run", "key 0F09", "run"}, 3,
         "input script ended while the program was waiting for input"},
        {"a pointer line without a pointer", "key tab\nclick 3 4\n", false, {"run", "key 0F09", "run"}, 2,
         "t.vls:2: a pointer event needs a pointing device: DEVICES"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fake f;
        std::vector<std::string> log;
        boardkit::TerminalHooks h = f.Hooks();
        h.run = [&log](uint64_t, std::string *) {
            log.push_back("run");
            return boardkit::TerminalHooks::Run::kWaiting;
        };
        h.key = [&log](const vlhost::Keystroke &k) {
            if (k.charCode == 'a') return false;
            char buf[16];
            std::snprintf(buf, sizeof buf, "key %02X%02X", k.scanCode, k.charCode);
            log.push_back(buf);
            return true;
        };
        if (c.pointer) {
            h.pointer = [&log](const vlhost::ScriptItem &item) {
                log.push_back("pointer " + std::to_string(item.x) + " " + std::to_string(item.y));
            };
        }
        h.devices = "DEVICES";
        boardkit::TerminalOptions options;
        options.paste = true;
        vltest::TempDir dir;
        const boardkit::Outcome out = boardkit::RunTerminal(Script(dir, c.script), h, options);
        EXPECT_TRUE(f.sent.empty());
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(out.status, c.status);
        EXPECT_EQ(out.message, c.message.rfind("t.vls:", 0) == 0 ? dir.file(c.message) : c.message);
    }
}

}  // namespace

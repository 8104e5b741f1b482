// hostscript_test.cpp - the input-script parser as a pure function: a table
// of good lines and the items they give, a table of bad lines and the line
// and reason each error names, typed text kept as one item, the named keys,
// and the button rules of pointer items.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "VL_HOSTKEYS.h"
#include "VL_HOSTSCRIPT.h"
#include "vltest.h"

namespace {

using vlhost::ItemKind;
using vlhost::PointerOp;
using vlhost::ScriptItem;

// An item written as a short string, so that a case states its items as text:
// K<cc>/<ss>, T"<text>", P<x>,<y>,<op><mask>, W<ms>, S"<path>", each @<line>.
std::string Describe(const ScriptItem &item) {
    char buf[64];
    std::string s;
    switch (item.kind) {
        case ItemKind::Key:
            std::snprintf(buf, sizeof buf, "K%02X/%02X", item.key.charCode, item.key.scanCode);
            s = buf;
            break;
        case ItemKind::Text: s = "T\"" + item.text + "\""; break;
        case ItemKind::Pointer: {
            // The operation's enumerator value is the index, so these letters must stay in the
            // order of PointerOp: a reordered enumeration would print the wrong letter, and a
            // fifth value would read past the array.
            const char ops[] = {'=', 'k', 'p', 'r'};
            // The mask is printed for each operation, so the tables also check that move, press,
            // release and click carry 0 in it and that only a pointer line brings a mask of its
            // own.
            std::snprintf(buf, sizeof buf, "P%d,%d,%c%d", item.x, item.y, ops[static_cast<int>(item.op)],
                          item.buttons);
            s = buf;
            break;
        }
        case ItemKind::Wait: s = "W" + std::to_string(item.ms); break;
        case ItemKind::Screenshot: s = "S\"" + item.text + "\""; break;
    }
    // The line is part of the compared text: blank and comment lines count too, so a key on the
    // fourth line must give @4.
    return s + "@" + std::to_string(item.line);
}

std::vector<std::string> Describe(const std::vector<ScriptItem> &items) {
    std::vector<std::string> out;
    for (const ScriptItem &item : items) out.push_back(Describe(item));
    return out;
}

struct GoodCase {
    const char *name;
    std::string text;
    std::vector<std::string> items;
    bool noPointer;
};

TEST(ScriptParser, GoodScriptsGiveTheirItemsInOrder) {
    // A click line becomes two items with the same position and line, a press and then a release,
    // so the ten lines of the verb case give eleven items. After "type" the first space ends the
    // verb and a second one belongs to the text, and '#' starts no comment there; a screenshot
    // path keeps its inner spaces but loses those at the end.
    const GoodCase cases[] = {
        {"empty script", "", {}, false},
        {"comments, blanks and CRLF", "# c\n\n \t \r\nkey enter # note\r\n#key esc", {"K0D/1C@4"}, false},
        {"every verb",
         "key esc\ntype Hi there\nkeystroke 0x61 30\nmove 1 2\npress -3 4\nrelease 5 6\nclick 7 8\n"
         "pointer 9 10 6\nwait 250\nscreenshot out dir/a b.png  \n",
         {"K1B/01@1", "T\"Hi there\"@2", "K61/1E@3", "P1,2,k0@4", "P-3,4,p0@5", "P5,6,r0@6", "P7,8,p0@7",
          "P7,8,r0@7", "P9,10,=6@8", "W250@9", "S\"out dir/a b.png\"@10"},
         false},
        {"type keeps '#', inner and leading spaces", "type  a # b\n", {"T\" a # b\"@1"}, false},
        {"names are case-insensitive", "KEY Shift-TAB\nKeyStroke 0X0d 0X1C\nWAIT 0\n",
         {"K00/0F@1", "K0D/1C@2", "W0@3"}, false},
        {"extreme numbers", "move -32768 32767\npointer 0x7fff -0x8000 0xff\nwait 3600000\nkeystroke +255 0\n",
         {"P-32768,32767,k0@1", "P32767,-32768,=255@2", "W3600000@3", "KFF/00@4"}, false},
        {"leading zeros of any count",
         "wait 0000000000000000000000001\nkeystroke 000000000000000000000000000000013 0x0000000000000000000000001c\n"
         "move -0000000000000000000000000000000000000007 0\n",
         {"W1@1", "K0D/1C@2", "P-7,0,k0@3"}, false},
        {"nopointer first", "# keyboard only\nnopointer\nwait 5\nkey f10\n", {"W5@3", "K00/44@4"}, true},
        {"comment glued to arguments", "key enter#x\nwait 7#ms\n", {"K0D/1C@1", "W7@2"}, false},
        {"text item of one character per byte count", "type ~\n", {"T\"~\"@1"}, false},
    };
    for (const GoodCase &c : cases) {
        SCOPED_TRACE(c.name);
        vlhost::Script script;
        std::string error;
        ASSERT_TRUE(vlhost::ParseScript("s.vls", c.text, &script, &error)) << error;
        EXPECT_EQ(Describe(script.items), c.items);
        EXPECT_EQ(script.noPointer, c.noPointer);
    }
}

struct BadCase {
    const char *name;
    // A std::string and not a C string, because the NUL case has a zero byte inside: its length of
    // 9 is given by hand for three letters, the NUL and five letters.
    std::string line;  // placed on line 2 of a script
    const char *why;   // the reason after "s.vls:2: "
};

TEST(ScriptParser, BadLinesNameFileLineAndReason) {
    // The messages tell text that is no number from a number outside its range.
    // 18446744073709551616 is 2 to the power 64: a 64-bit sum that wrapped would make it 0, a
    // valid wait, so the case shows that overflowing digits are noticed. Leading zeros do not
    // change the verdict on 3600001.
    const BadCase cases[] = {
        {"unknown verb", "jump 1 2", "unknown command 'jump'"},
        {"unknown key", "key return", "unknown key name 'return'"},
        {"key without name", "key", "'key' needs 1 argument"},
        {"key with two names", "key enter esc", "'key' takes 1 argument"},
        {"type without text", "type", "'type' needs the text to type"},
        {"type with a tab", "type a\tb", "'type' takes printable ASCII text only (a tab is not)"},
        {"type with UTF-8", "type caf\xc3\xa9", "the line holds a byte that is not printable ASCII"},
        {"keystroke code too big", "keystroke 256 0", "character code '256' is out of range: from 0 to 255"},
        {"scan code not hex", "keystroke 0 0x1G", "scan code '0x1G' is not a number from 0 to 255"},
        {"x beyond 16 bits", "move 32768 0", "x '32768' is out of range: from -32768 to 32767"},
        {"y a fraction", "click 1 2.5", "y '2.5' is not a number from -32768 to 32767"},
        {"wait with a unit", "wait 10ms", "wait '10ms' is not a number of milliseconds from 0 to 3600000"},
        {"bare 0x", "keystroke 0x 0", "character code '0x' is not a number from 0 to 255"},
        {"bare sign", "move - 0", "x '-' is not a number from -32768 to 32767"},
        {"mask too big", "pointer 1 2 256", "button mask '256' is out of range: from 0 to 255"},
        {"pointer without mask", "pointer 1 2", "'pointer' needs 3 arguments"},
        {"wait too long", "wait 3600001", "wait '3600001' is out of range: of milliseconds from 0 to 3600000"},
        {"wait too long with leading zeros", "wait 000000000000000000000003600001",
         "wait '000000000000000000000003600001' is out of range: of milliseconds from 0 to 3600000"},
        {"wait beyond 64 bits", "wait 18446744073709551616",
         "wait '18446744073709551616' is out of range: of milliseconds from 0 to 3600000"},
        {"screenshot without path", "screenshot   ", "'screenshot' needs a file path"},
        {"nopointer with argument", "nopointer now", "'nopointer' takes 0 arguments"},
        {"nopointer after an event", "nopointer", "'nopointer' must come before any event"},
        {"control byte", "key enter\x01", "the line holds a byte that is not printable ASCII"},
        {"NUL byte", std::string("key\0enter", 9), "the line holds a byte that is not printable ASCII"},
    };
    for (const BadCase &c : cases) {
        SCOPED_TRACE(c.name);
        vlhost::Script script;
        std::string error;
        // The bad line stands between two good ones. The first gives an item, so the empty list
        // below shows that items already parsed are dropped, and it is also the event that makes a
        // late nopointer wrong.
        EXPECT_FALSE(vlhost::ParseScript("s.vls", "key enter\n" + c.line + "\nkey esc\n", &script, &error));
        EXPECT_EQ(error, std::string("s.vls:2: ") + c.why);
        EXPECT_TRUE(script.items.empty()) << "nothing of a bad script is kept";
    }
}

TEST(ScriptParser, PointerLinesAfterNopointerAreRefused) {
    // nopointer and a key come first, so the refused line is the third. The key shows that
    // keyboard items remain allowed.
    for (const char *line : {"move 1 1", "click 1 1", "pointer 1 1 0"}) {
        SCOPED_TRACE(line);
        vlhost::Script script;
        std::string error;
        EXPECT_FALSE(vlhost::ParseScript("k.vls", std::string("nopointer\nkey enter\n") + line + "\n", &script, &error));
        EXPECT_EQ(error, "k.vls:3: pointer event in a script that says 'nopointer'");
    }
}

// Error messages quote at most the first 60 characters of what they name, so
// a line of megabytes gives a message of a line.
TEST(ScriptParser, ErrorsQuoteAtMostSixtyCharactersOfALine) {
    const std::string huge(4 << 20, 'x');
    // 101 digits; the quote keeps the first 60, which are the 1 and 59 zeros.
    const std::string longNumber = "1" + std::string(100, '0');
    const struct {
        const char *name;
        std::string line;
        std::string quoted;  // the argument as the message quotes it
    } cases[] = {
        {"unknown command", huge, std::string(60, 'x') + "..."},
        {"unknown key", "key " + huge, std::string(60, 'x') + "..."},
        {"long number", "wait " + longNumber, longNumber.substr(0, 60) + "..."},
        {"short name quoted whole", "key " + std::string(60, 'y'), std::string(60, 'y')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        vlhost::Script script;
        std::string error;
        EXPECT_FALSE(vlhost::ParseScript("l.vls", c.line, &script, &error));
        // The closing quote mark is part of the search, so a quote longer than 60 characters does
        // not match, nor does a name of exactly 60 that gained an ellipsis.
        EXPECT_NE(error.find("'" + c.quoted + "'"), std::string::npos) << error.substr(0, 200);
        EXPECT_LT(error.size(), 200u);
    }
}

TEST(ScriptParser, LineByLineParsingMatchesTheWholeText) {
    const std::string lines[] = {"nopointer", "", "type ab", "# c", "wait 3", "key esc"};
    vlhost::ScriptParser parser("p.vls");
    std::vector<ScriptItem> items;
    std::string error;
    for (const std::string &line : lines) ASSERT_TRUE(parser.ParseLine(line, &items, &error)) << error;
    EXPECT_TRUE(parser.noPointer());
    EXPECT_EQ(parser.lineCount(), 6);
    EXPECT_EQ(Describe(items), (std::vector<std::string>{"T\"ab\"@3", "W3@5", "K1B/01@6"}));
    EXPECT_FALSE(parser.ParseLine("move 1 1", &items, &error));
    EXPECT_EQ(error, "p.vls:7: pointer event in a script that says 'nopointer'");
    EXPECT_EQ(items.size(), 3u) << "a bad line adds nothing";
}

// What a ScriptReader gives: its items, whether it says `nopointer`, and
// the error it ended on ("" at a clean end).
struct ReaderRun {
    std::vector<std::string> items;
    bool noPointer = false;
    std::string error;
};

ReaderRun ReadAll(vlhost::ScriptReader *reader) {
    ReaderRun r;
    r.noPointer = reader->NoPointer();
    // Peek returns null both at the end and at a bad line, so the caller learns which it was from
    // error() after the loop. The item is described before Pop moves the reader on.
    while (const ScriptItem *item = reader->Peek()) {
        r.items.push_back(Describe(*item));
        reader->Pop();
    }
    r.error = reader->error();
    return r;
}

// The lines of a text through one parser, as the whole-text parser splits
// them: the items of the lines before the first bad one, and its error.
ReaderRun ParseLines(const std::string &name, const std::string &text) {
    ReaderRun r;
    vlhost::ScriptParser parser(name);
    std::vector<ScriptItem> items;
    // The test is <= so that the piece after the last line end is parsed too, even when it is
    // empty: for one letter and a line feed, size 2, the second round starts at 2 and parses an
    // empty line, then pos is 3 and the loop ends. An empty text gives one empty line.
    for (size_t pos = 0; pos <= text.size();) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        // The carriage return of a CR LF end stays on the line, for the parser to deal with. At a
        // bad line the loop stops but keeps the items before it, unlike ParseScript, which gives
        // none.
        if (!parser.ParseLine(text.substr(pos, nl - pos), &items, &r.error)) break;
        pos = nl + 1;
    }
    for (const ScriptItem &item : items) r.items.push_back(Describe(item));
    r.noPointer = parser.noPointer();
    return r;
}

// The script read a line at a time, from a regular file (checked whole when
// opened) and from a named pipe (read once, a bad line found when reached),
// gives what the whole text gives: line ends CR LF or LF, no line end at
// the end, blank and comment lines, a long line, a NUL, a bad line after
// good ones.
TEST(ScriptReader, FileAndPipeGiveWhatTheWholeTextGives) {
    const std::string longText(50000, 'x');  // the pipe holds it all
    const std::string cases[] = {
        "key tab\nwait 5\nclick 1 2\n",
        "key tab\r\nwait 5\r\n\r\n# c\r\nclick 1 2\r\n",
        "type ab\nkey esc",
        "nopointer\n\n# lead\nwait 1\ntype q\n",
        "wait 1\nscreenshot a.png\nnopointer\nkey enter\n",
        "type " + longText + "\nkey esc\n",
        "key tab\ntype a\nkey nosuchkey\nkey esc\n",
        "key tab\nty" + std::string(1, '\0') + "pe a\n",
        "key tab\nwait 1\n\r",
        "",
    };
    for (const std::string &text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        vltest::TempDir dir;
        const std::string file = dir.file("s.vls"), fifo = dir.file("p.vls");
        vltest::WriteFile(file, text);
        {
            SCOPED_TRACE("regular file");
            vlhost::Script whole;
            std::string wholeError;
            const bool good = vlhost::ParseScript(file, text, &whole, &wholeError);
            vlhost::ScriptReader reader;
            std::string error;
            ASSERT_EQ(reader.Open(file, &error), good) << error;
            EXPECT_TRUE(reader.checkedAhead());
            EXPECT_EQ(reader.badLine(), !good);
            if (!good) {
                EXPECT_EQ(error, wholeError);
            } else {
                std::vector<std::string> wholeItems;
                for (const ScriptItem &item : whole.items) wholeItems.push_back(Describe(item));
                const ReaderRun r = ReadAll(&reader);
                EXPECT_EQ(r.items, wholeItems);
                EXPECT_EQ(r.noPointer, whole.noPointer);
                EXPECT_EQ(r.error, "");
            }
        }
        {
            SCOPED_TRACE("named pipe");
            ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
            // The test holds the writing end while the reader opens the
            // pipe, then closes it: the reader sees the text, then its end.
            const int writer = open(fifo.c_str(), O_RDWR);
            // Linux opens a named pipe for reading and writing without waiting, where a write-only
            // open would block until a reader came.
            ASSERT_GE(writer, 0);
            // The whole text is written before anything reads it, so it has to fit in the pipe:
            // the longest case is 50014 bytes, and Linux gives a pipe 65536 by default. A text
            // beyond that would block here for good.
            ASSERT_EQ(write(writer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
            vlhost::ScriptReader reader;
            std::string error;
            // The result is kept and asserted after close, so that a failed open does not leave
            // the descriptor behind. The close itself must come before ReadAll: while a writing
            // end is open the reader would wait for more instead of seeing the end.
            const bool opened = reader.Open(fifo, &error);
            close(writer);
            ASSERT_TRUE(opened) << error;
            EXPECT_FALSE(reader.checkedAhead());
            const ReaderRun r = ReadAll(&reader), want = ParseLines(fifo, text);
            EXPECT_EQ(r.items, want.items);
            EXPECT_EQ(r.noPointer, want.noPointer);
            EXPECT_EQ(r.error, want.error);
            EXPECT_EQ(reader.badLine(), !want.error.empty());
        }
    }
}

TEST(ScriptParser, TypedTextIsOneItemExpandedToUsKeystrokes) {
    vlhost::Script script;
    std::string error;
    const std::string text(100000, 'a');
    ASSERT_TRUE(vlhost::ParseScript("t.vls", "type " + text + "\n", &script, &error)) << error;
    ASSERT_EQ(script.items.size(), 1u);
    EXPECT_EQ(script.items[0].text, text);

    std::vector<vlhost::Keystroke> strokes;
    // Shift gives no stroke of its own: four characters make four strokes, and '?' simply has its
    // own character code with the scan code of its key, 0x35.
    vlhost::ExpandTypedText("A1 ?", &strokes);
    const std::vector<vlhost::Keystroke> want = {{'A', 0x1E}, {'1', 0x02}, {' ', 0x39}, {'?', 0x35}};
    EXPECT_EQ(strokes, want);
}

TEST(ScriptParser, NamedKeysAreOneTableFoundWithoutRegardToCase) {
    ASSERT_EQ(vlhost::NamedKeyCount(), 26u);
    for (size_t i = 0; i < vlhost::NamedKeyCount(); ++i) {
        const vlhost::NamedKey &k = vlhost::NamedKeyAt(i);
        SCOPED_TRACE(k.name);
        std::string upper = k.name;
        for (char &ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        // Addresses are compared, so both spellings must find the very entry of the table and not
        // an equal one.
        EXPECT_EQ(vlhost::FindNamedKey(k.name), &k);
        EXPECT_EQ(vlhost::FindNamedKey(upper), &k);
        // A KeyId is the index of its entry, so the enumeration and the table must keep the same
        // order.
        EXPECT_EQ(&vlhost::KeyOf(static_cast<vlhost::KeyId>(i)), &k);
    }
    EXPECT_EQ(vlhost::FindNamedKey(""), nullptr);
    EXPECT_EQ(vlhost::FindNamedKey("enter "), nullptr);
    EXPECT_EQ(vlhost::FindNamedKey("f11"), nullptr);
    // The loop shows only that the table agrees with itself; these two lines pin real codes to
    // their names.
    EXPECT_EQ(vlhost::KeyOf(vlhost::KeyId::AltF4).scanCode, 0x6B);
    EXPECT_EQ(vlhost::KeyOf(vlhost::KeyId::Enter).charCode, 0x0D);
}

TEST(ScriptParser, PointerItemsResolveButtonsAgainstThoseHeld) {
    // Raw replaces the held mask, Keep returns it, and Press and Release set and clear bit 0
    // alone: 4 held becomes 5 on a press, 7 becomes 6 on a release. A press of a held button and a
    // release with none held change nothing.
    const struct {
        PointerOp op;
        uint8_t raw;
        uint8_t held;
        uint8_t result;
    } cases[] = {
        {PointerOp::Raw, 6, 1, 6},     {PointerOp::Keep, 0, 5, 5},    {PointerOp::Press, 0, 4, 5},
        {PointerOp::Press, 0, 1, 1},   {PointerOp::Release, 0, 7, 6}, {PointerOp::Release, 0, 0, 0},
    };
    for (const auto &c : cases) {
        ScriptItem item;
        item.kind = ItemKind::Pointer;
        item.op = c.op;
        item.buttons = c.raw;
        EXPECT_EQ(vlhost::ResolveButtons(item, c.held), c.result) << static_cast<int>(c.op) << " held " << int(c.held);
    }
}

}  // namespace

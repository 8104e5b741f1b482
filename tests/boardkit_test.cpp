// boardkit_test.cpp - the board harnesses' protocol library: frame bytes,
// the strict parser of the firmware's TX line, a script replayed to a fake
// firmware (what each request gets, screenshots, the end statuses), and the
// harnesses' shared main (command line, runaway clock, ordered waits).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <vector>

#include "VL_SERIN.h"
#include "frames.h"
#include "harness.h"
#include "session.h"
#include "vltest.h"

namespace {

using boardkit::Bytes;

// The examples of docs/serial-events.md, worked out by hand from the frame
// layout and CRC-16/CCITT.
TEST(BoardkitFrames, BytesAsDocumented) {
    // The CRC runs byte by byte with its state passed back in, so the nine digits must be fed in
    // order and the start value FFFF belongs to the caller.
    UINT16 crc = 0xFFFF;
    for (char c : std::string("123456789")) crc = VL_SerframeCrc(crc, static_cast<UINT8>(c));
    EXPECT_EQ(crc, 0x29B1);  // the check value of CRC-16/CCITT (start FFFF)
    // In each expected frame a zero byte stands at both ends and the byte after the first zero
    // counts the distance to the next zero. Here six content bytes without a zero (type 4B,
    // sequence 01, character 0D, scan code 1C and two CRC bytes) give the count 07.
    EXPECT_EQ(boardkit::KeyFrame(1, 0x0D, 0x1C), Bytes({0x00, 0x07, 0x4B, 0x01, 0x0D, 0x1C, 0x66, 0x92, 0x00}));
    // zero bytes in the content are stuffed away
    EXPECT_EQ(boardkit::PointerFrame(2, 100, 50, 1),
              Bytes({0x00, 0x04, 0x50, 0x02, 0x64, 0x02, 0x32, 0x04, 0x01, 0xBB, 0x27, 0x00}));
    // The wait is a 32-bit number of milliseconds, low byte first. 100 is 64 00 00 00, and its
    // three zeros become the end of the block 04 57 03 64 and two blocks of 01, before the CRC
    // block 03 CB 34.
    EXPECT_EQ(boardkit::WaitFrame(3, 100), Bytes({0x00, 0x04, 0x57, 0x03, 0x64, 0x01, 0x01, 0x03, 0xCB, 0x34, 0x00}));
    EXPECT_EQ(boardkit::NothingFrame(4), Bytes({0x00, 0x05, 0x4E, 0x04, 0x73, 0x48, 0x00}));
    EXPECT_EQ(boardkit::DeviceFrame(1, true), Bytes({0x00, 0x06, 0x44, 0x01, 0x01, 0x2E, 0xE1, 0x00}));
    EXPECT_EQ(boardkit::Frame('R', 1, {}), Bytes({0x00, 0x05, 0x52, 0x01, 0x65, 0xF3, 0x00}));
    // A payload that is mostly zeros: 03 covers 58 07, each 01 stands for a zero that follows
    // another zero, and 02 carries one non-zero byte and the zero after it. No zero is left
    // between the two ends, so a reader can find the frame limits by looking for zeros alone.
    EXPECT_EQ(boardkit::Frame('X', 7, {0, 0, 2, 0, 0, 0, 1, 0}),
              Bytes({0x00, 0x03, 0x58, 0x07, 0x01, 0x02, 0x02, 0x01, 0x01, 0x02, 0x01, 0x03, 0x44, 0x24, 0x00}));
}

// Feeds the bytes one at a time and keeps only the feeds that completed something. The parser
// belongs to the caller, so its state carries over from one call to the next and a frame may be
// split between calls.
std::vector<boardkit::TxEvent> ParseAll(boardkit::TxParser *p, const Bytes &bytes) {
    std::vector<boardkit::TxEvent> out;
    for (uint8_t b : bytes) {
        boardkit::TxEvent ev = p->Feed(b);
        if (ev.kind != boardkit::TxEvent::None) out.push_back(ev);
    }
    return out;
}

TEST(BoardkitFrames, TxParserIsStrict) {
    // One parser takes all the good input below, so each frame or fault report must also leave it
    // ready for the next one.
    boardkit::TxParser p;
    auto evs = ParseAll(&p, boardkit::Frame('R', 9, {}));
    ASSERT_EQ(evs.size(), 1u);
    EXPECT_EQ(evs[0].kind, boardkit::TxEvent::Request);
    EXPECT_EQ(evs[0].seq, 9);
    evs = ParseAll(&p, boardkit::Frame('I', 10, {}));
    ASSERT_EQ(evs.size(), 1u);
    EXPECT_EQ(evs[0].kind, boardkit::TxEvent::PointerRequest);
    // The payload is five 16-bit counts, low byte first. The pair 34 12 has two different bytes,
    // so a swapped byte order would show as 0x3412.
    evs = ParseAll(&p, boardkit::Frame('X', 11, {1, 0, 2, 0, 3, 0, 0x34, 0x12, 5, 0}));
    ASSERT_EQ(evs.size(), 1u);
    EXPECT_EQ(evs[0].kind, boardkit::TxEvent::End);
    EXPECT_EQ(evs[0].dropped, boardkit::DropCounts({1, 2, 3, 0x1234, 5}));
    // A raw fault report where a frame would start.
    evs = ParseAll(&p, Bytes({'F', 'p', 'c', '=', '1', '\n'}));
    ASSERT_EQ(evs.size(), 1u);
    EXPECT_EQ(evs[0].kind, boardkit::TxEvent::Fault);
    EXPECT_EQ(evs[0].text, "pc=1");
    // Damage on the firmware's line is a firmware fault, named.
    Bytes bad = boardkit::Frame('R', 12, {});
    // Index 3 is the sequence number, after the zero, the block count and the type. 12 (0x0C)
    // becomes 0x1C, which is still not zero, so the framing stays whole and only the CRC can fail.
    bad[3] ^= 0x10;
    const struct {
        Bytes bytes;
        const char *text;
    } damaged[] = {
        {bad, "a frame with a wrong CRC"},
        {boardkit::Frame('K', 1, {1, 2}), "a frame of an unknown type"},  // a host frame on TX
        {Bytes({0x00, 0x09, 'R', 0x00}), "a malformed frame"},
        {Bytes({'r'}), "a malformed frame"},  // a stray byte (ended by the next zero)
    };
    // In the third case the count 09 promises eight more bytes, but a zero comes after one. Each
    // case gets its own parser, so the damage of one cannot change what the next one reports.
    for (const auto &d : damaged) {
        SCOPED_TRACE(d.text);
        boardkit::TxParser q;
        evs = ParseAll(&q, d.bytes);
        // A stray byte gives no event until a zero closes it. The zero is sent only when nothing
        // was reported, since the other cases already end with one.
        if (evs.empty()) evs = ParseAll(&q, Bytes({0}));
        ASSERT_EQ(evs.size(), 1u);
        EXPECT_EQ(evs[0].kind, boardkit::TxEvent::Bad);
        EXPECT_EQ(evs[0].text, d.text);
    }
    // An endless fault text is cut, not buffered forever.
    boardkit::TxParser r;
    // The F opens a fault report, and no newline follows to end it. The report must come by itself
    // once 200 characters are held, and the remaining characters must not give a second one.
    r.Feed('F');
    int reported = 0;
    std::string text;
    for (int i = 0; i < 1000; ++i) {
        const boardkit::TxEvent ev = r.Feed('a');
        if (ev.kind != boardkit::TxEvent::Fault) continue;
        ++reported;
        text = ev.text;
    }
    EXPECT_GE(reported, 1);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(text, std::string(200, 'a'));
}

// The counts are, in order: malformed, failed CRC, unknown type, duplicate or unrequested, and
// bytes lost. The first four add up to the frame total, as in 2 + 0 + 1 + 3 = 6. The lost bytes
// are no frames and are told apart, and a cause with a count of zero is left out.
TEST(BoardkitFrames, DropsAreDescribedByCause) {
    EXPECT_EQ(boardkit::DescribeDrops({0, 0, 0, 0, 0}), "");
    EXPECT_EQ(boardkit::DescribeDrops({0, 1, 0, 0, 0}), "1 frame (1 failed the CRC)");
    EXPECT_EQ(boardkit::DescribeDrops({2, 0, 1, 3, 0}),
              "6 frames (2 malformed, 1 of an unknown type, 3 duplicate or unrequested)");
    EXPECT_EQ(boardkit::DescribeDrops({0, 1, 0, 0, 4}), "1 frame (1 failed the CRC), and 4 bytes lost (receive buffer full)");
    EXPECT_EQ(boardkit::DescribeDrops({0, 0, 0, 0, 1}), "1 byte lost (receive buffer full)");
}

// A session over a fake firmware that records what it is sent.
struct Harness {
    // Every frame the session sends, in order and undecoded, so the tests compare whole frames
    // including sequence number and CRC.
    std::vector<Bytes> sent;
    // One byte per pixel, 320 by 240, all in colour 3, so that a screenshot can be recognised by
    // its colour.
    std::vector<uint8_t> screen = std::vector<uint8_t>(320 * 240, 3);
    // The hooks hold a pointer to this object, so it must outlive the session that uses them and
    // must not be moved meanwhile.
    boardkit::Session::Hooks hooks() {
        boardkit::Session::Hooks h;
        h.send = [this](const Bytes &b) { sent.push_back(b); };
        h.screen = [this] { return screen.data(); };
        return h;
    }
};

// The firmware's request frames.
void Ask(boardkit::Session *s, uint8_t kind, uint8_t seq) {
    // The frame goes in byte by byte, as from a serial line. The session acts within the call that
    // completes it, so a test can look at the sent frames as soon as this returns.
    for (uint8_t b : boardkit::Frame(kind, seq, {})) s->OnTx(b);
}

vlhost::Script Parse(const std::string &text) {
    vlhost::Script s;
    std::string error;
    // EXPECT and not ASSERT, because a GoogleTest ASSERT returns from the function without a value
    // and this one returns a script. After a parse error the test goes on with whatever was
    // parsed.
    EXPECT_TRUE(vlhost::ParseScript("t.vls", text, &s, &error)) << error;
    return s;
}

TEST(BoardkitSession, RepliesFollowTheScriptInOrder) {
    vltest::TempDir dir;
    Harness h;
    const std::string shot = dir.file("mid.png");
    boardkit::Session s(Parse("type ab\nwait 250\nscreenshot " + shot + "\npress 10 20\nmove 11 -3\nrelease 12 21\n"
                              "pointer 1 2 6\nkey up\nkeystroke 0x00 0x3b\n"),
                        "t.vls", dir.file("end.png"), h.hooks());
    Ask(&s, 'I', 1);
    // Entry i answers the request with sequence number i + 1. "type ab" makes two entries, the
    // screenshot none, "move" keeps the button of the press before it, and the -3 is passed on
    // without clipping.
    const std::vector<Bytes> want = {
        boardkit::DeviceFrame(1, true),        boardkit::KeyFrame(2, 'a', 0x1E),
        boardkit::KeyFrame(3, 'b', 0x30),      boardkit::WaitFrame(4, 250),
        boardkit::PointerFrame(5, 10, 20, 1),  boardkit::PointerFrame(6, 11, -3, 1),
        boardkit::PointerFrame(7, 12, 21, 0),  boardkit::PointerFrame(8, 1, 2, 6),
        boardkit::KeyFrame(9, 0x00, 0x48),     boardkit::KeyFrame(10, 0x00, 0x3B),
    };
    // Starts at 1 because entry 0 was the answer to the pointer request above. At i == 4 request 5
    // has just been served: it took the screenshot and then sent the press, so the picture must be
    // on disk by now.
    for (size_t i = 1; i < want.size(); ++i) {
        Ask(&s, 'R', static_cast<uint8_t>(i + 1));
        ASSERT_FALSE(s.finished()) << s.message();
        if (i == 4) {
            vltest::Image img;
            EXPECT_TRUE(vltest::ReadScreenshot(shot, &img)) << "screenshot taken before the pointer state is sent";
        }
    }
    EXPECT_EQ(h.sent, want);
    // Ten entries have been used up, so this request finds the script empty. It ends the session
    // instead of getting a reply.
    Ask(&s, 'R', 11);
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(s.status(), boardkit::kStatusScriptEnded);
    EXPECT_EQ(s.message(), "input script ended while the program was waiting for input");
    vltest::Image end;
    ASSERT_TRUE(vltest::ReadScreenshot(dir.file("end.png"), &end));
    EXPECT_TRUE(end.all(0, 0, 320, 240, 3));
    // The pointer request counts as well, and the request that ended the session does not: 1 to 10
    // were answered, 11 was not.
    EXPECT_EQ(s.requests(), want.size());
}

// A request that comes again (its reply lost or damaged) gets the same
// reply again and does not move the script on; a link that keeps losing
// replies ends the session.
TEST(BoardkitSession, RepeatedRequestGetsTheSameReply) {
    Harness h;
    boardkit::Session s(Parse("type ab\n"), "t.vls", "", h.hooks());
    // The same sequence number twice is one request, so "a" is sent twice. Only the new number 2
    // moves the script on to "b".
    Ask(&s, 'R', 1);
    Ask(&s, 'R', 1);
    Ask(&s, 'R', 2);
    EXPECT_EQ(h.sent, std::vector<Bytes>({boardkit::KeyFrame(1, 'a', 0x1E), boardkit::KeyFrame(1, 'a', 0x1E),
                                          boardkit::KeyFrame(2, 'b', 0x30)}));
    EXPECT_EQ(s.requests(), 2u);
    EXPECT_EQ(s.resent(), 1u);
    // The limit holds for one request, not for the whole session: the repeat of request 1 above
    // does not use up a retry of request 2. kRetries repeats are put up with, and one more ends
    // the session.
    for (int i = 0; i < boardkit::Session::kRetries; ++i) Ask(&s, 'R', 2);
    EXPECT_FALSE(s.finished());
    Ask(&s, 'R', 2);
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(s.status(), boardkit::kStatusFault);
    EXPECT_EQ(s.message(), "serial link lost: the firmware asked 10 times for the reply to request 2");
}

TEST(BoardkitSession, EndsFaultsAndNoPointer) {
    vltest::TempDir dir;
    struct Case {
        const char *name;
        std::string script;
        Bytes tx;
        // A negative status means that the session must still be running, and then the message is
        // not compared.
        int status;
        std::string message;
        // Left empty where the case does not look at the replies.
        Bytes firstReply;
    };
    // In the first case the program ends with "key esc" still unread and three malformed frames
    // reported. Neither makes it a failure: the status is that of a normal end and the message is
    // empty.
    const Case cases[] = {
        {"program ends", "key esc\n", boardkit::Frame('X', 1, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0}), boardkit::kStatusEnded,
         "", {}},
        {"nopointer answers D 0", "nopointer\n", boardkit::Frame('I', 5, {}), -1, "",
         boardkit::DeviceFrame(5, false)},
        {"fault report", "", {'F', 'b', 'a', 'd', '\n'}, boardkit::kStatusFault, "firmware fault: bad", {}},
        {"stray byte", "", {'?', 0}, boardkit::kStatusFault,
         "firmware fault: a malformed frame on the serial line", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        boardkit::Session s(Parse(c.script), "t.vls", dir.file("end.png"), h.hooks());
        for (uint8_t b : c.tx) s.OnTx(b);
        if (c.status < 0) {
            EXPECT_FALSE(s.finished());
        } else {
            ASSERT_TRUE(s.finished());
            EXPECT_EQ(s.status(), c.status);
            EXPECT_EQ(s.message(), c.message);
        }
        if (!c.firstReply.empty()) {
            ASSERT_FALSE(h.sent.empty());
            EXPECT_EQ(h.sent[0], c.firstReply);
        }
    }
    Harness h;
    boardkit::Session ended(Parse(""), "t.vls", "", h.hooks());
    // The pair 02 01 must read as 0x0102, so this checks that the session passes the counts on in
    // the right order and byte order.
    for (uint8_t b : boardkit::Frame('X', 1, {1, 0, 2, 0, 0, 0, 0x02, 0x01, 3, 0})) ended.OnTx(b);
    EXPECT_EQ(ended.dropped(), boardkit::DropCounts({1, 2, 0, 0x0102, 3}));
}

// Without a script the first input request ends the session with the one
// no-script message, after the final screenshot, as the PC port does
// without a display; a pointer request before it is still answered.
TEST(BoardkitSession, NoScriptEndsAtTheFirstRequest) {
    vltest::TempDir dir;
    Harness h;
    boardkit::Session s(dir.file("end.png"), h.hooks());
    Ask(&s, 'I', 1);
    EXPECT_FALSE(s.finished());
    Ask(&s, 'R', 2);
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(s.status(), boardkit::kStatusUsage);
    EXPECT_EQ(s.message(), boardkit::kNoScriptMessage);
    // Only the pointer request was answered. The input request that ended the session got no
    // frame.
    EXPECT_EQ(h.sent, std::vector<Bytes>({boardkit::DeviceFrame(1, true)}));
    vltest::Image end;
    EXPECT_TRUE(vltest::ReadScreenshot(dir.file("end.png"), &end));
}

TEST(BoardkitSession, UnwritableScreenshotIsStatus4) {
    Harness h;
    // The directory does not exist, so the file cannot be created whatever rights the test runs
    // with. The key after it must not be sent: the request that reaches the screenshot ends the
    // session.
    boardkit::Session s(Parse("screenshot /nonexistent-dir/x.png\nkey enter\n"), "t.vls", "", h.hooks());
    Ask(&s, 'R', 1);
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(s.status(), boardkit::kStatusScreenshot);
    EXPECT_EQ(s.message(), "t.vls:1: cannot write the screenshot '/nonexistent-dir/x.png'");
    EXPECT_TRUE(h.sent.empty());
}

// The harnesses read their input as the PC port does: an unset or empty
// VL_INPUT is no script (the no-script session), a set one is loaded, a bad
// one refused with its file and line.
TEST(BoardkitSession, InputComesFromTheEnvironment) {
    vltest::TempDir dir;
    const std::string script = dir.file("in.vls");
    vltest::WriteFile(script, "key enter\n");
    struct Case {
        const char *name;
        const char *input;  // nullptr: unset
        // hasScript tells that VL_INPUT names a script, not that it could be loaded, so it is true
        // for the missing file too.
        bool ok, hasScript;
    } cases[] = {
        {"unset", nullptr, true, false},
        {"empty", "", true, false},
        {"a script", script.c_str(), true, true},
        {"missing file", "/nonexistent-dir/in.vls", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.input == nullptr) {
            // The environment belongs to the whole process, so a value set for one case would
            // still be there for the next if it were not removed.
            unsetenv("VL_INPUT");
        } else {
            setenv("VL_INPUT", c.input, 1);
        }
        setenv("VL_SCREENSHOT", dir.file("end.png").c_str(), 1);
        boardkit::Input in;
        std::string error;
        EXPECT_EQ(boardkit::ReadInput(&in, &error), c.ok) << error;
        EXPECT_EQ(in.hasScript, c.hasScript);
        EXPECT_EQ(in.finalShot, dir.file("end.png"));
        if (c.ok && c.hasScript) {
            EXPECT_EQ(in.scriptPath, script);
            ASSERT_NE(in.script, nullptr);
            // The first item can be looked at before any request has come.
            EXPECT_NE(in.script->Peek(), nullptr);
        }
        if (c.ok) {
            Harness h;
            // The session takes the input over by move, so nothing may read it after this line.
            boardkit::Session s(std::move(in), h.hooks());
            Ask(&s, 'R', 1);
            // With a script the first request gets the key and the session goes on; without one
            // the same request ends it.
            EXPECT_EQ(s.finished(), !c.hasScript);
        }
    }
    // Later tests in the same process must not find these values.
    unsetenv("VL_INPUT");
    unsetenv("VL_SCREENSHOT");
}

TEST(BoardkitSession, ScriptFileErrorsNameFileAndLine) {
    vltest::TempDir dir;
    boardkit::Input in;
    std::string error;
    setenv("VL_INPUT", dir.file("missing.vls").c_str(), 1);
    EXPECT_FALSE(boardkit::ReadInput(&in, &error));
    EXPECT_EQ(error, "cannot open the input script '" + dir.file("missing.vls") + "': No such file or directory");
    // A bad line after good ones is found before anything runs.
    const std::string bad = dir.file("bad.vls");
    // The second line is the bad one. In an ordinary file it is refused at loading, unlike a line
    // from a pipe, which is judged only when it is reached.
    FILE *f = std::fopen(bad.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("key enter\njump 3\n", f);
    std::fclose(f);
    setenv("VL_INPUT", bad.c_str(), 1);
    EXPECT_FALSE(boardkit::ReadInput(&in, &error));
    // rfind with position 0 tests for a prefix, so the file and line are fixed here and the
    // wording after them is free.
    EXPECT_EQ(error.rfind(bad + ":2: ", 0), 0u) << error;
    unsetenv("VL_INPUT");
}

// A script from a pipe is replayed as its lines arrive: the first request
// is answered while the writer still holds the pipe open, and a bad line
// ends the session with its file and line when it is reached, after the
// good ones before it were sent.
TEST(BoardkitSession, PipedScriptIsReplayedAsItArrives) {
    vltest::TempDir dir;
    const std::string fifo = dir.file("in.vls");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for reading and writing works on Linux, while POSIX leaves it undefined. As
    // long as this descriptor is open the reader sees no end of file, so ReadInput must return
    // without waiting for one.
    const int writer = open(fifo.c_str(), O_RDWR);  // a writer, so the reader's open does not wait
    ASSERT_GE(writer, 0);
    const std::string first = "key enter\n";
    // Written before ReadInput so that the first line is already waiting. The few bytes fit in the
    // pipe's buffer, so the write does not block although nobody reads yet.
    ASSERT_EQ(write(writer, first.data(), first.size()), static_cast<ssize_t>(first.size()));
    setenv("VL_INPUT", fifo.c_str(), 1);
    boardkit::Input in;
    std::string error;
    ASSERT_TRUE(boardkit::ReadInput(&in, &error)) << error;
    unsetenv("VL_INPUT");
    Harness h;
    boardkit::Session s(std::move(in), h.hooks());
    Ask(&s, 'R', 1);
    ASSERT_EQ(h.sent.size(), 1u);
    // The expected codes come from parsing the same line as a plain script, so the test does not
    // depend on the codes of the enter key.
    const vlhost::Keystroke enter = Parse(first).items.at(0).key;
    EXPECT_EQ(h.sent[0], boardkit::KeyFrame(1, enter.charCode, enter.scanCode));
    // These lines exist only after the first reply was sent, which proves that the reply did not
    // need them.
    const std::string rest = "key esc\njump 3\n";
    ASSERT_EQ(write(writer, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
    Ask(&s, 'R', 2);
    EXPECT_FALSE(s.finished());
    Ask(&s, 'R', 3);
    EXPECT_TRUE(s.finished());
    EXPECT_EQ(s.status(), boardkit::kStatusUsage);
    EXPECT_EQ(s.message().rfind(fifo + ":3: unknown command 'jump'", 0), 0u) << s.message();
    // Two keys were sent, and the bad third line gave no frame.
    EXPECT_EQ(h.sent.size(), 2u);
    close(writer);
}

TEST(BoardkitHarness, TimeoutIsWholeSecondsUpToADay) {
    // 4294967297 is 2^32 + 1 and would become 1 if it were cut to 32 bits. "007" is read as
    // decimal. The blank, the plus sign and the trailing "s" are refused although strtol would
    // accept them or stop quietly at them.
    const struct {
        const char *text;
        bool ok;
        int seconds;
    } cases[] = {
        {"1", true, 1},      {"60", true, 60},    {"86400", true, 86400}, {"007", true, 7},
        {"0", false, 0},     {"86401", false, 0}, {"100000", false, 0},   {"4294967297", false, 0},
        {"-5", false, 0},    {"2.5", false, 0},   {"", false, 0},         {"60s", false, 0},
        {" 60", false, 0},   {"+60", false, 0},   {"0x10", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // -1 is no valid result, so it shows whether a refused text left the output untouched.
        int seconds = -1;
        EXPECT_EQ(boardkit::ParseTimeout(c.text, &seconds), c.ok);
        EXPECT_EQ(seconds, c.ok ? c.seconds : -1);
    }
}

// A board with options of its own: a flag, a text and a count the main
// stores in its fields, and one it takes itself ("bad" is no value for it).
struct OptionBoard : boardkit::Board {
    bool flag = false;
    std::string text;
    long count = 0;
    std::string value;
    // The base is built before the fields, so it can take only their addresses here; the fields
    // get their starting values afterwards. The 30 is the default time limit and the 10 the
    // largest count. "--value" has no field, which is why it goes to SetOption.
    OptionBoard()
        : Board({"testboard",
                 "[--flag] [--text T] [--count N] [--value V] IMAGE",
                 "  help\n",
                 30,
                 {{"--flag", false, nullptr, &flag},
                  {"--text", true, &text},
                  {"--count", true, nullptr, nullptr, &count, 10},
                  {"--value", true}}}) {}
    bool SetOption(const std::string &name, const std::string &v, std::string *error) override {
        // The options with a field must be stored by the main itself and never arrive here.
        EXPECT_EQ(name, "--value");
        if (v == "bad") {
            *error = "bad --value '" + v + "'";
            return false;
        }
        value = v;
        return true;
    }
    // The command line tests only parse, so Start and Run have nothing to do.
    bool Start(const std::string &, const boardkit::Input &, int, std::string *) override { return true; }
    boardkit::Outcome Run(boardkit::Input, int) override { return boardkit::Outcome(); }
};

TEST(BoardkitHarness, CommandLine) {
    using A = boardkit::Arguments;
    // Arguments are taken from left to right and parsing stops at the first error, so the expected
    // fields show what was read before it. "fw.elf --timeout" has its image, while "--timeout
    // 86401 fw.elf" has none and keeps the default of 30 s. A missing image is kBad with an empty
    // error text.
    const struct {
        const char *name;
        std::vector<const char *> args;
        A::Kind kind;
        std::string error;
        int timeout;
        std::string image;
        bool flag;
        std::string value;
        // The defaults let the rows that use neither option leave out the last two fields.
        std::string text = "";
        long count = 0;
    } cases[] = {
        {"image alone", {"fw.elf"}, A::kRun, "", 30, "fw.elf", false, ""},
        {"timeout", {"--timeout", "5", "fw.elf"}, A::kRun, "", 5, "fw.elf", false, ""},
        {"timeout after the image", {"fw.elf", "--timeout", "86400"}, A::kRun, "", 86400, "fw.elf", false, ""},
        {"own options", {"--flag", "--value", "x", "fw.elf"}, A::kRun, "", 30, "fw.elf", true, "x"},
        {"a value that looks like an option", {"--value", "--flag", "fw.elf"}, A::kRun, "", 30, "fw.elf", false,
         "--flag"},
        {"help", {"fw.elf", "--help"}, A::kHelp, "", 30, "fw.elf", false, ""},
        {"short help", {"-h"}, A::kHelp, "", 30, "", false, ""},
        {"no image", {"--flag"}, A::kBad, "", 30, "", true, ""},
        {"timeout too long", {"--timeout", "86401", "fw.elf"}, A::kBad,
         "--timeout '86401' is not a whole number of seconds from 1 to 86400", 30, "", false, ""},
        {"fractional timeout", {"--timeout", "2.5", "fw.elf"}, A::kBad,
         "--timeout '2.5' is not a whole number of seconds from 1 to 86400", 30, "", false, ""},
        {"timeout without its value", {"fw.elf", "--timeout"}, A::kBad, "option --timeout needs a value", 30,
         "fw.elf", false, ""},
        {"own option without its value", {"fw.elf", "--value"}, A::kBad, "option --value needs a value", 30,
         "fw.elf", false, ""},
        {"own option's bad value", {"--value", "bad", "fw.elf"}, A::kBad, "bad --value 'bad'", 30, "", false, ""},
        {"unknown option", {"--fast", "fw.elf"}, A::kBad, "unknown option '--fast'", 30, "", false, ""},
        {"text and count", {"--text", "t", "--count", "10", "fw.elf"}, A::kRun, "", 30, "fw.elf", false, "", "t", 10},
        {"count too big", {"--count", "11", "fw.elf"}, A::kBad, "bad --count value '11' (a whole number from 1 to 10)",
         30, "", false, ""},
        {"count zero", {"--count", "0", "fw.elf"}, A::kBad, "bad --count value '0' (a whole number from 1 to 10)", 30,
         "", false, ""},
        {"count not a number", {"--count", "2x", "fw.elf"}, A::kBad,
         "bad --count value '2x' (a whole number from 1 to 10)", 30, "", false, ""},
        {"a flag given a value is an image", {"--flag=1", "fw.elf"}, A::kBad, "unknown option '--flag=1'", 30, "",
         false, ""},
        {"two images", {"a.elf", "b.elf"}, A::kBad, "one image only: 'b.elf' after 'a.elf'", 30, "a.elf", false,
         ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new board for each case, because parsing writes into its fields.
        OptionBoard board;
        // Entry 0 is the program name, as in main. There is no null pointer at the end, so the
        // parser has to go by the count.
        std::vector<const char *> argv = {"testboard"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const A a = boardkit::ParseArguments(board, static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(a.error, c.error);
        EXPECT_EQ(a.timeoutSeconds, c.timeout);
        EXPECT_EQ(a.image, c.image);
        EXPECT_EQ(board.flag, c.flag);
        EXPECT_EQ(board.value, c.value);
        EXPECT_EQ(board.text, c.text);
        EXPECT_EQ(board.count, c.count);
    }
}

// Readings of the runaway clock, limit 60 s: what each one concludes.
TEST(BoardkitHarness, RunawayClockRules) {
    using C = boardkit::RunawayClock;
    enum Op { kRequest, kByte, kCheck };
    struct Step {
        Op op;
        // The unit depends on the operation: an hour's wait is 3600000 as a request, and with the
        // limit of 60 s it allows a reading of 3660000000.
        uint64_t a;  // kRequest: the wait ordered (ms); kCheck: firmware time (us)
        uint64_t wallMs;
        C::Verdict want;  // kCheck
    };
    const struct {
        const char *name;
        // True if the firmware's clock goes on during an ordered wait. Only then is the wait added
        // to the runaway limit: after a wait of 5000 ms a reading of 65000000 passes and 65000001
        // does not. The lock-up limit, in wall time, is given the wait even where this is false.
        bool runsInWaits;
        std::vector<Step> steps;
    } cases[] = {
        {"the limit itself is no runaway",
         true,
         {{kRequest, 0, 0, C::kRunning}, {kCheck, 60000000, 1, C::kRunning}, {kCheck, 60000001, 2, C::kRunaway}}},
        {"an hour's wait is excused from simulated time",
         true,
         {{kRequest, 3600000, 0, C::kRunning},
          {kCheck, 3660000000u, 1, C::kRunning},
          {kCheck, 3660000001u, 2, C::kRunaway}}},
        {"waits do not add up over requests",
         true,
         {{kRequest, 5000, 0, C::kRunning},
          {kRequest, 5000, 1, C::kRunning},
          {kCheck, 65000000, 2, C::kRunning},
          {kCheck, 65000001, 3, C::kRunaway}}},
        {"a request without a wait excuses nothing",
         true,
         {{kRequest, 5000, 0, C::kRunning}, {kRequest, 0, 1, C::kRunning}, {kCheck, 60000001, 2, C::kRunaway}}},
        {"a busy clock gets no excuse",
         false,
         {{kRequest, 3600000, 0, C::kRunning}, {kCheck, 60000001, 1, C::kRunaway}}},
        {"a clock standing still for the limit in wall time is a lock-up",
         false,
         {{kRequest, 0, 0, C::kRunning},
          {kCheck, 7, 1000, C::kRunning},
          {kCheck, 7, 61000, C::kRunning},
          {kCheck, 7, 61001, C::kLockUp}}},
        {"the ordered wait is excused from the lock-up limit",
         false,
         {{kRequest, 3600000, 0, C::kRunning},
          {kCheck, 7, 0, C::kRunning},
          {kCheck, 7, 3660000, C::kRunning},
          {kCheck, 7, 3660001, C::kLockUp}}},
        {"a clock that moves is no lock-up",
         false,
         {{kRequest, 0, 0, C::kRunning}, {kCheck, 7, 0, C::kRunning}, {kCheck, 8, 70000, C::kRunning},
          {kCheck, 8, 130000, C::kRunning}, {kCheck, 8, 130001, C::kLockUp}}},
        {"any byte restarts the lock-up limit",
         true,
         {{kRequest, 0, 0, C::kRunning}, {kCheck, 7, 0, C::kRunning}, {kByte, 0, 50000, C::kRunning},
          {kCheck, 7, 100000, C::kRunning}, {kCheck, 7, 160000, C::kRunning}, {kCheck, 7, 160001, C::kLockUp}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        C clock(60, c.runsInWaits);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step &s = c.steps[i];
            if (s.op == kRequest) clock.Request(static_cast<uint32_t>(s.a), s.wallMs);
            // In the last case the byte comes at 50000 ms, but the still time counts from the
            // first reading after it, at 100000. So 160000 is still running and 160001 is a
            // lock-up.
            if (s.op == kByte) clock.Byte(s.wallMs);
            if (s.op == kCheck) {
                EXPECT_EQ(clock.Check(s.a, s.wallMs), s.want);
            }
        }
    }
}

// A firmware on a fake link: after each gap of its own clock it asks for
// input (again with the last sequence number when the gap says so); after
// the last gap it runs on without asking. Its clock runs while it waits.
struct FakeLink : boardkit::LinkBoard {
    // The time is counted from the last request, not from the start, since Heard sets the clock
    // back to 0.
    struct Gap {
        uint64_t us;
        bool repeat;
    };
    std::vector<Gap> gaps;
    size_t next = 0;
    uint64_t now = 0;  // since the last request
    uint8_t seq = 0;
    std::deque<uint8_t> tx;
    std::vector<uint8_t> screen = std::vector<uint8_t>(320 * 240, 0);
    std::vector<uint64_t> deadlines;

    FakeLink() : LinkBoard({"fakeboard", "IMAGE", "", 60, {}}) {}
    bool Start(const std::string &, const boardkit::Input &, int, std::string *) override { return true; }
    // The replies are dropped. Whether a reply "got lost" is decided by the gap list alone,
    // through the repeat flag.
    void Send(const Bytes &) override {}
    Received Receive(uint8_t *byte, uint64_t deadlineUs, std::string *) override {
        if (tx.empty()) {
            // Once the clock has reached the gap, a whole request frame is queued and then handed
            // out one byte per call. A repeat keeps the sequence number, which is how the session
            // knows it from a new request.
            if (next < gaps.size() && now >= gaps[next].us) {
                if (!gaps[next].repeat) ++seq;
                for (uint8_t b : boardkit::Frame('R', seq, {})) tx.push_back(b);
                ++next;
            } else {
                deadlines.push_back(deadlineUs);
                // Nothing to send yet, so the clock jumps instead of the test waiting: to the next
                // gap, or just past the deadline if that comes first. After the last gap it always
                // passes the deadline, so the run ends as a runaway and cannot loop forever.
                now = next < gaps.size() ? std::min(gaps[next].us, deadlineUs + 1) : deadlineUs + 1;
                return Received::kNothing;
            }
        }
        *byte = tx.front();
        tx.pop_front();
        return Received::kByte;
    }
    const uint8_t *Screen() override { return screen.data(); }
    bool Clock(uint64_t *us) override {
        *us = now;
        return true;
    }
    void Heard() override { now = 0; }
    // This prefix and the clock name below are parts of the runaway message that the test compares
    // in full.
    const char *FaultPrefix() const override { return "firmware fault: "; }
    const char *ClockName() const override { return "its clock"; }
    // Needed for the tests below: with false the ordered waits would not be added to the limit.
    bool ClockRunsInWaits() const override { return true; }
};

// The wait a reply orders is excused until the next request, once: a
// repeated request (its reply lost) has it excused again, the request after
// it does not keep it.
TEST(BoardkitHarness, OrderedWaitsExcusedPerRequest) {
    vltest::TempDir dir;
    const std::string runaway =
        "firmware fault: runaway: no input request for 60 s of its clock (ordered waits excluded)";
    // Limit 60 s, wait 5 s. A gap of 64 s after the wait passes and 65.000001 s does not. Two
    // waits in a row still allow 65 s, so 66 s fails, though 70 s would be the sum. After the
    // key's reply the limit is 60 s again, so 61 s fails. A repeated first request orders the wait
    // anew, so 64 s passes after it.
    const struct {
        const char *name;
        std::string script;
        std::vector<FakeLink::Gap> gaps;
        int status;
        std::string message;
    } cases[] = {
        {"the wait is excused", "wait 5000\nkey enter\n", {{0, false}, {64000000, false}, {0, false}},
         boardkit::kStatusScriptEnded, "input script ended while the program was waiting for input"},
        {"no more than the wait", "wait 5000\nkey enter\n", {{0, false}, {65000001, false}}, boardkit::kStatusFault,
         runaway},
        {"waits do not add up", "wait 5000\nwait 5000\nkey enter\n",
         {{0, false}, {1000000, false}, {66000000, false}, {0, false}}, boardkit::kStatusFault, runaway},
        {"a repeated request is excused its wait again", "wait 5000\nkey enter\n",
         {{0, false}, {1000000, true}, {64000000, false}, {0, false}}, boardkit::kStatusScriptEnded,
         "input script ended while the program was waiting for input"},
        {"the key's request has no wait", "wait 5000\nkey enter\n", {{0, false}, {1000000, false}, {61000000, false}},
         boardkit::kStatusFault, runaway},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("in.vls");
        vltest::WriteFile(path, c.script);
        setenv("VL_INPUT", path.c_str(), 1);
        // The cases write no final screenshot, so a path from the surrounding environment must not
        // be picked up.
        unsetenv("VL_SCREENSHOT");
        boardkit::Input in;
        std::string error;
        ASSERT_TRUE(boardkit::ReadInput(&in, &error)) << error;
        FakeLink board;
        board.gaps = c.gaps;
        // The 60 is the limit all the gaps above are worked out for, and it appears in the runaway
        // text.
        const boardkit::Outcome out = board.Run(std::move(in), 60);
        EXPECT_EQ(out.status, c.status);
        EXPECT_EQ(out.message, c.message);
    }
    unsetenv("VL_INPUT");
}

}  // namespace

// boardkit_test.cpp - the board harnesses' protocol library: frame bytes,
// the strict parser of the firmware's TX line, and a script replayed to a
// fake firmware (what each request gets, screenshots, the end statuses).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "frames.h"
#include "session.h"
#include "vltest.h"

namespace {

using boardkit::Bytes;

TEST(BoardkitFrames, BytesAsDocumented) {
    EXPECT_EQ(boardkit::KeyFrame(0x0D, 0x1C), Bytes({0xA5, 0x4B, 0x0D, 0x1C, 0x8C}));
    EXPECT_EQ(boardkit::PointerFrame(100, 50, 1), Bytes({0xA5, 0x50, 0x64, 0x00, 0x32, 0x00, 0x01, 0x19}));
    EXPECT_EQ(boardkit::PointerFrame(-2, -32768, 4), Bytes({0xA5, 0x50, 0xFE, 0xFF, 0x00, 0x80, 0x04, 0x2F}));
    EXPECT_EQ(boardkit::WaitFrame(100), Bytes({0xA5, 0x57, 0x64, 0x00, 0x00, 0x00, 0x45}));
    EXPECT_EQ(boardkit::WaitFrame(0x01020304), Bytes({0xA5, 0x57, 0x04, 0x03, 0x02, 0x01, 0x9F}));
    EXPECT_EQ(boardkit::NothingFrame(), Bytes({0xA5, 0x4E, 0xB2}));
    EXPECT_EQ(boardkit::DeviceFrame(true), Bytes({0xA5, 0x44, 0x01, 0xBB}));
    EXPECT_EQ(boardkit::DeviceFrame(false), Bytes({0xA5, 0x44, 0x00, 0xBC}));
}

TEST(BoardkitFrames, TxParserIsStrict) {
    boardkit::TxParser p;
    EXPECT_EQ(p.Feed('R').kind, boardkit::TxEvent::Request);
    EXPECT_EQ(p.Feed('I').kind, boardkit::TxEvent::PointerRequest);
    EXPECT_EQ(p.Feed('X').kind, boardkit::TxEvent::None);
    EXPECT_EQ(p.Feed(0x34).kind, boardkit::TxEvent::None);
    boardkit::TxEvent end = p.Feed(0x12);
    EXPECT_EQ(end.kind, boardkit::TxEvent::End);
    EXPECT_EQ(end.dropped, 0x1234);
    EXPECT_EQ(p.Feed('F').kind, boardkit::TxEvent::None);
    for (char c : std::string("pc=0x1F2")) EXPECT_EQ(p.Feed(static_cast<uint8_t>(c)).kind, boardkit::TxEvent::None);
    boardkit::TxEvent fault = p.Feed('\n');
    EXPECT_EQ(fault.kind, boardkit::TxEvent::Fault);
    EXPECT_EQ(fault.text, "pc=0x1F2");
    boardkit::TxEvent stray = p.Feed('r');
    EXPECT_EQ(stray.kind, boardkit::TxEvent::Stray);
    EXPECT_EQ(stray.byte, 'r');
    // An endless fault text is cut, not buffered forever.
    p.Feed('F');
    int reported = 0;
    for (int i = 0; i < 1000; ++i) reported += p.Feed('a').kind == boardkit::TxEvent::Fault;
    EXPECT_GE(reported, 1);
}

// A session over a fake firmware that records what it is sent.
struct Harness {
    std::vector<Bytes> sent;
    std::vector<uint8_t> screen = std::vector<uint8_t>(320 * 240, 3);
    boardkit::Session::Hooks hooks() {
        boardkit::Session::Hooks h;
        h.send = [this](const Bytes &b) { sent.push_back(b); };
        h.screen = [this] { return screen.data(); };
        return h;
    }
};

vlhost::Script Parse(const std::string &text) {
    vlhost::Script s;
    std::string error;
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
    s.OnTx('I');
    const std::vector<Bytes> want = {
        boardkit::DeviceFrame(true),        boardkit::KeyFrame('a', 0x1E),
        boardkit::KeyFrame('b', 0x30),      boardkit::WaitFrame(250),
        boardkit::PointerFrame(10, 20, 1),  boardkit::PointerFrame(11, -3, 1),
        boardkit::PointerFrame(12, 21, 0),  boardkit::PointerFrame(1, 2, 6),
        boardkit::KeyFrame(0x00, 0x48),     boardkit::KeyFrame(0x00, 0x3B),
    };
    for (size_t i = 1; i < want.size(); ++i) {
        s.OnTx('R');
        ASSERT_FALSE(s.finished()) << s.message();
        if (i == 4) {
            vltest::Image img;
            EXPECT_TRUE(vltest::ReadScreenshot(shot, &img)) << "screenshot taken before the pointer state is sent";
        }
    }
    EXPECT_EQ(h.sent, want);
    s.OnTx('R');
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(s.status(), boardkit::kStatusScriptEnded);
    EXPECT_EQ(s.message(), "input script ended while the program was waiting for input");
    vltest::Image end;
    ASSERT_TRUE(vltest::ReadScreenshot(dir.file("end.png"), &end));
    EXPECT_TRUE(end.all(0, 0, 320, 240, 3));
    EXPECT_EQ(s.requests(), want.size());
}

TEST(BoardkitSession, EndsFaultsAndNoPointer) {
    vltest::TempDir dir;
    struct Case {
        const char *name;
        std::string script;
        Bytes tx;
        int status;
        std::string message;
        Bytes firstReply;
    };
    const Case cases[] = {
        {"program ends", "key esc\n", {'X', 3, 0}, boardkit::kStatusEnded, "", {}},
        {"nopointer answers D 0", "nopointer\n", {'I'}, -1, "", boardkit::DeviceFrame(false)},
        {"fault report", "", {'F', 'b', 'a', 'd', '\n'}, boardkit::kStatusFault, "firmware fault: bad", {}},
        {"stray byte", "", {'?'}, boardkit::kStatusFault,
         "firmware fault: byte 0x3F on the serial line is not part of the protocol", {}},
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
    for (uint8_t b : Bytes({'X', 0x02, 0x01})) ended.OnTx(b);
    EXPECT_EQ(ended.dropped(), 0x0102);
}

// Without a script the first input request ends the session with the one
// no-script message, after the final screenshot, as the PC port does
// without a display; a pointer request before it is still answered.
TEST(BoardkitSession, NoScriptEndsAtTheFirstRequest) {
    vltest::TempDir dir;
    Harness h;
    boardkit::Session s(dir.file("end.png"), h.hooks());
    s.OnTx('I');
    EXPECT_FALSE(s.finished());
    s.OnTx('R');
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(s.status(), boardkit::kStatusUsage);
    EXPECT_EQ(s.message(), boardkit::kNoScriptMessage);
    EXPECT_EQ(h.sent, std::vector<Bytes>({boardkit::DeviceFrame(true)}));
    vltest::Image end;
    EXPECT_TRUE(vltest::ReadScreenshot(dir.file("end.png"), &end));
}

TEST(BoardkitSession, UnwritableScreenshotIsStatus4) {
    Harness h;
    boardkit::Session s(Parse("screenshot /nonexistent-dir/x.png\nkey enter\n"), "t.vls", "", h.hooks());
    s.OnTx('R');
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
            EXPECT_NE(in.script->Peek(), nullptr);
        }
        if (c.ok) {
            Harness h;
            boardkit::Session s(std::move(in), h.hooks());
            s.OnTx('R');
            EXPECT_EQ(s.finished(), !c.hasScript);
        }
    }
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
    FILE *f = std::fopen(bad.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("key enter\njump 3\n", f);
    std::fclose(f);
    setenv("VL_INPUT", bad.c_str(), 1);
    EXPECT_FALSE(boardkit::ReadInput(&in, &error));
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
    const int writer = open(fifo.c_str(), O_RDWR);  // a writer, so the reader's open does not wait
    ASSERT_GE(writer, 0);
    const std::string first = "key enter\n";
    ASSERT_EQ(write(writer, first.data(), first.size()), static_cast<ssize_t>(first.size()));
    setenv("VL_INPUT", fifo.c_str(), 1);
    boardkit::Input in;
    std::string error;
    ASSERT_TRUE(boardkit::ReadInput(&in, &error)) << error;
    unsetenv("VL_INPUT");
    Harness h;
    boardkit::Session s(std::move(in), h.hooks());
    s.OnTx('R');
    ASSERT_EQ(h.sent.size(), 1u);
    const vlhost::Keystroke enter = Parse(first).items.at(0).key;
    EXPECT_EQ(h.sent[0], boardkit::KeyFrame(enter.charCode, enter.scanCode));
    const std::string rest = "key esc\njump 3\n";
    ASSERT_EQ(write(writer, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
    s.OnTx('R');
    EXPECT_FALSE(s.finished());
    s.OnTx('R');
    EXPECT_TRUE(s.finished());
    EXPECT_EQ(s.status(), boardkit::kStatusUsage);
    EXPECT_EQ(s.message().rfind(fifo + ":3: unknown command 'jump'", 0), 0u) << s.message();
    EXPECT_EQ(h.sent.size(), 2u);
    close(writer);
}

}  // namespace

// fuzz_frames.cpp - the board harnesses' side of the serial line on any
// firmware output: the TX parser and the session answering what it parses.
// Properties: no crash; a fault text stays short; every reply is an intact
// frame answering the request just parsed (its sequence number); a repeated
// request gets the same reply and never moves the script on; nothing is
// sent once the session has finished.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "VL_HOSTSCRIPT.h"
#include "VL_SERIN.h"
#include "frames.h"
#include "fuzzinput.h"
#include "session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static std::vector<uint8_t> screen(320 * 240, 0);
    vlhost::Script script;
    std::string error;
    if (!vlhost::ParseScript("f.vls", "type ab\nwait 5\nclick 3 4\nkey up\n", &script, &error)) std::abort();

    std::vector<boardkit::Bytes> sent;
    boardkit::Session::Hooks hooks;
    hooks.send = [&](const boardkit::Bytes &b) { sent.push_back(b); };
    hooks.screen = [&]() { return screen.data(); };
    boardkit::Session session(script, "f.vls", "", hooks);

    boardkit::TxParser mirror;  // the same bytes, to know what the session was told
    bool haveLast = false;      // the last request answered, and its reply
    uint8_t lastSeq = 0;
    boardkit::TxEvent::Kind lastKind = boardkit::TxEvent::None;
    boardkit::Bytes lastReply;
    for (size_t i = 0; i < size; ++i) {
        const bool wasFinished = session.finished();
        const size_t before = sent.size();
        const unsigned long requests = session.requests();
        const boardkit::TxEvent ev = mirror.Feed(data[i]);
        session.OnTx(data[i]);
        if (ev.kind == boardkit::TxEvent::Fault) FUZZ_CHECK(ev.text.size() <= 200, "fault text of %zu bytes", ev.text.size());
        if (wasFinished) {
            FUZZ_CHECK(sent.size() == before, "sent after the end");
            continue;
        }
        FUZZ_CHECK(sent.size() <= before + 1, "two replies to one byte");
        if (sent.size() == before) continue;
        FUZZ_CHECK(ev.kind == boardkit::TxEvent::Request || ev.kind == boardkit::TxEvent::PointerRequest,
                   "a reply to something other than a request");
        VL_SERFRAME d;
        VL_SerframeReset(&d);
        int good = 0;
        for (uint8_t b : sent.back()) {
            const uint8_t r = VL_SerframeFeed(&d, b, VL_SerinReplyLength);
            FUZZ_CHECK(r == VL_SERFRAME_NONE || r == VL_SERFRAME_GOOD, "a damaged reply");
            if (r == VL_SERFRAME_GOOD) {
                ++good;
                FUZZ_CHECK(d.Kept[1] == ev.seq, "reply numbered %u for request %u", d.Kept[1], ev.seq);
                FUZZ_CHECK((d.Kept[0] == VL_SERIN_DEVICE) == (ev.kind == boardkit::TxEvent::PointerRequest),
                           "reply of type %02X to the wrong kind of request", d.Kept[0]);
            }
        }
        FUZZ_CHECK(good == 1, "%d frames in one reply", good);
        if (haveLast && ev.seq == lastSeq && ev.kind == lastKind) {
            FUZZ_CHECK(sent.back() == lastReply, "a repeated request got another reply");
            FUZZ_CHECK(session.requests() == requests, "a repeated request moved the script on");
        }
        haveLast = true;
        lastSeq = ev.seq;
        lastKind = ev.kind;
        lastReply = sent.back();
    }
    FUZZ_CHECK(session.requests() <= session.asks(), "more requests answered than asked");
    FUZZ_CHECK(session.resent() <= session.asks(), "more replies resent than requests");
    // Each request is either answered afresh or answered again, never both.
    FUZZ_CHECK(session.requests() + session.resent() <= session.asks(), "a request counted twice");
    return 0;
}

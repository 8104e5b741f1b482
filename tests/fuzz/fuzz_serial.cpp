// fuzz_serial.cpp - the board ports' serial input module (frame decoder,
// sequence numbers, repeated requests, the event queue) against a host
// whose line the fuzzer damages: replies with bytes changed, lost, doubled
// or cut, copies, replies to other requests, noise. The property: the
// module never yields an event that was not sent intact as the reply to one
// of its requests, and each request yields at most one event.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <set>
#include <vector>

#include "VL_SERIN.h"
#include "frames.h"
#include "fuzzinput.h"

namespace {

using boardkit::Bytes;

struct Stop {};  // the module stopped for good (fault report) or loops

struct Host {
    fuzz::Input *in = nullptr;
    boardkit::TxParser parser;
    Bytes line{0};              // every byte put on the firmware's RX, after a virtual frame boundary
    std::deque<uint8_t> wire;   // bytes on their way: one arrives per sleep, a few when interrupts are let in
    std::vector<uint8_t> seqs;  // sequence numbers of the 'R' requests
    uint8_t seq = 0;            // of the last request of either kind
    uint8_t kind = 0;           // of the last request
    int repeats = 0;
    int sleeps = 0;
    int depth = 0;
    bool allowed = false;
};
Host *gHost = nullptr;

void Put(const Bytes &b) {
    gHost->line.insert(gHost->line.end(), b.begin(), b.end());
    gHost->wire.insert(gHost->wire.end(), b.begin(), b.end());
}

// The next byte on the wire reaches the receive interrupt.
void Arrive() {
    VL_SerinReceive(gHost->wire.front());
    gHost->wire.pop_front();
}

// Whether the frame was on the line whole: its bytes up to the end of the
// stuffed content (the closing zero may be lost) right after a zero byte.
bool SentIntact(const Bytes &frame) {
    const Bytes &l = gHost->line;
    const size_t n = frame.size() - 1;
    for (size_t i = 0; i + n <= l.size(); ++i) {
        if (std::equal(frame.begin(), frame.begin() + static_cast<long>(n), l.begin() + static_cast<long>(i))) {
            return true;
        }
    }
    return false;
}

bool KeySent(uint8_t c, uint8_t s) {
    for (uint8_t q : gHost->seqs) {
        if (SentIntact(boardkit::KeyFrame(q, c, s))) return true;
    }
    return false;
}

bool PointerSent(int16_t x, int16_t y, uint8_t b) {
    for (uint8_t q : gHost->seqs) {
        if (SentIntact(boardkit::PointerFrame(q, x, y, b))) return true;
    }
    return false;
}

// One reply as the fuzzer shapes it, for the open request.
Bytes Shaped(fuzz::Input &in) {
    const uint8_t how = in.u8();
    uint8_t seq = gHost->seq;
    if (how & 0x80) seq = static_cast<uint8_t>(seq + static_cast<int8_t>(in.u8()) % 3);  // another request's
    Bytes f;
    switch ((how >> 4) & 7) {
        case 0: f = boardkit::KeyFrame(seq, in.u8(), in.u8()); break;
        case 1: f = boardkit::PointerFrame(seq, in.i16(), in.i16(), in.u8()); break;
        case 2: f = boardkit::NothingFrame(seq); break;
        case 3: f = boardkit::WaitFrame(seq, in.u8() % 3); break;
        case 4: f = boardkit::DeviceFrame(seq, in.u8() & 1); break;
        case 5: f = boardkit::Frame(in.u8(), seq, Bytes(in.u8() % 11, in.u8())); break;  // any type
        default: {  // noise
            const size_t n = in.u8() % 16;
            for (size_t i = 0; i < n; ++i) f.push_back(in.u8());
            return f;
        }
    }
    const size_t at = in.u8() % f.size();
    switch (how & 7) {
        case 0: break;                                                          // intact
        case 1: f[at] = static_cast<uint8_t>(f[at] ^ (in.u8() | 1)); break;    // changed
        case 2: f.erase(f.begin() + static_cast<long>(at)); break;              // lost
        case 3: f.insert(f.begin() + static_cast<long>(at), f[at]); break;      // doubled
        case 4: f.resize(at); break;                                            // cut short
        case 5: { const Bytes copy = f; f.insert(f.end(), copy.begin(), copy.end()); break; }  // twice
        case 6: f.insert(f.begin() + static_cast<long>(at), in.u8()); break;    // a byte slipped in
        default: f[at] = static_cast<uint8_t>(f[at] + 1); f[(at + 1) % f.size()] = static_cast<uint8_t>(f[(at + 1) % f.size()] - 1); break;
    }
    return f;
}

}  // namespace

extern "C" void VL_SerinSend(UINT8 Byte) {
    const boardkit::TxEvent ev = gHost->parser.Feed(Byte);
    if (ev.kind == boardkit::TxEvent::Request || ev.kind == boardkit::TxEvent::PointerRequest) {
        const uint8_t kind = ev.kind == boardkit::TxEvent::Request ? VL_SERIN_REQUEST : VL_SERIN_POINTER_REQUEST;
        if (!gHost->seqs.empty() || gHost->kind != 0) {
            if (ev.seq == gHost->seq) {
                FUZZ_CHECK(kind == gHost->kind, "a repeated request of another kind");
                FUZZ_CHECK(++gHost->repeats <= VL_SERIN_RETRIES, "request %u sent %d times", ev.seq, gHost->repeats + 1);
                return;
            }
            FUZZ_CHECK(ev.seq == static_cast<uint8_t>(gHost->seq + 1), "request %u after %u", ev.seq, gHost->seq);
        }
        gHost->seq = ev.seq;
        gHost->kind = kind;
        gHost->repeats = 0;
        if (kind == VL_SERIN_REQUEST) gHost->seqs.push_back(ev.seq);
    } else if (ev.kind == boardkit::TxEvent::Fault) {
        FUZZ_CHECK(gHost->repeats == VL_SERIN_RETRIES, "fault report after %d repeats", gHost->repeats);
        throw Stop();
    } else {
        FUZZ_CHECK(ev.kind == boardkit::TxEvent::None, "the module sent %s", ev.text.c_str());
    }
}

extern "C" void VL_SerinSleep(void) {
    FUZZ_CHECK(gHost->depth == 1, "slept outside the critical section");
    if (++gHost->sleeps > 5000) throw Stop();
    FUZZ_CHECK(!gHost->allowed, "slept with interrupts let in");
    if (gHost->wire.empty()) {
        fuzz::Input &in = *gHost->in;
        if (in.empty()) {
            // The fuzzer's line is over: answer the open request intact.
            Put(gHost->kind == VL_SERIN_POINTER_REQUEST ? boardkit::DeviceFrame(gHost->seq, true)
                                                        : boardkit::NothingFrame(gHost->seq));
        } else {
            Put(Shaped(in));
        }
    }
    if (!gHost->wire.empty()) Arrive();
}

extern "C" void VL_SerinAllow(BOOL On) {
    FUZZ_CHECK(gHost->depth == 1, "interrupts let in outside the critical section");
    gHost->allowed = On != FALSE;
    // A receiver's worth of bytes comes in the window; the fuzzer says how
    // many (a ring that fills is its concern).
    const int n = On && !gHost->in->empty() ? gHost->in->u8() % 24 : 2;
    for (int i = 0; On && i < n && !gHost->wire.empty(); ++i) Arrive();
}

extern "C" void VL_SerinEnter(void) { ++gHost->depth; }
extern "C" void VL_SerinLeave(void) { --gHost->depth; }
extern "C" void VL_SerinAsking(UINT8) {}
extern "C" void VL_SerinAnswered(void) {}
extern "C" void VL_SerinWait(UINT16 Milliseconds) {
    FUZZ_CHECK(gHost->depth == 0, "waited inside the critical section");
    FUZZ_CHECK(Milliseconds <= 60000, "a wait of %u ms", Milliseconds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::Input in(data, size);
    Host host;
    host.in = &in;
    gHost = &host;
    VL_SerinInit();
    size_t events = 0;
    INT16 px = 0, py = 0;
    UINT8 pb = 0;
    try {
        for (int step = 0; step < 64 && !in.empty(); ++step) {
            const uint8_t op = in.u8();
            if (op < 40) {
                VL_SerinPointerReset();
            } else if (op < 140) {
                const UINT16 k = VL_SerinKeyRead();
                if (k != 0) {
                    ++events;
                    FUZZ_CHECK(KeySent(static_cast<uint8_t>(k & 0xFF), static_cast<uint8_t>(k >> 8)),
                               "key %04X was not sent intact as a reply", k);
                }
            } else if (op < 200) {
                VL_SerinKeyWaiting(op & 1);
            } else {
                INT16 x, y;
                UINT8 b;
                VL_SerinPointerSample(&x, &y, &b, TRUE);
                if (x != px || y != py || b != pb) {
                    ++events;
                    FUZZ_CHECK(PointerSent(x, y, b), "pointer %d,%d,%02X was not sent intact as a reply", x, y, b);
                }
                px = x;
                py = y;
                pb = b;
            }
            FUZZ_CHECK(host.depth == 0, "critical section left open");
            FUZZ_CHECK(events <= host.seqs.size(), "%zu events for %zu requests", events, host.seqs.size());
        }
    } catch (const Stop &) {
    }
    gHost = nullptr;
    return 0;
}

// qmp.h - reading QEMU's machine protocol (QMP): the byte stream from its
// socket cut into lines (one JSON object each) and each line told apart by
// the keys of its outermost object. No sockets here, so the reader can be
// fed any bytes (the harness, its tests and a fuzz target do).
#ifndef CORTEXMBOARD_QMP_H
#define CORTEXMBOARD_QMP_H

#include <cstddef>
#include <string>

namespace cortexmboard {

// The longest line the reader holds while waiting for its end: QEMU's
// answers to the harness are a few hundred bytes, so anything near this is
// not QEMU speaking.
constexpr size_t kMaxQmpLine = 1u << 20;

class QmpReader {
public:
    // Appends bytes as received. False (and nothing kept of them) once the
    // line being received would exceed kMaxQmpLine without its '\n'.
    bool Feed(const char *data, size_t size);
    // Takes the next complete line, without its '\n' (a '\r' before it is
    // dropped). False when no complete line has arrived yet.
    bool NextLine(std::string *line);

private:
    std::string buffer_;
    size_t start_ = 0;  // where the lines not yet taken begin
};

enum class QmpKind {
    Return,    // a command's answer ("return")
    Error,     // a command refused ("error")
    Event,     // an asynchronous event ("event"), skipped while waiting for an answer
    Greeting,  // the first line QEMU sends ("QMP")
    Other,     // not an object, malformed, or none of the keys above
};

// What a line is, from the keys of its outermost JSON object, the first of
// the four that appears; keys and strings inside nested values do not count,
// so an event whose data holds "return" stays an event.
QmpKind ClassifyQmpLine(const std::string &line);

}  // namespace cortexmboard

#endif  // CORTEXMBOARD_QMP_H

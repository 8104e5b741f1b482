// session.cpp - script replay over the serial event protocol.
#include "session.h"

#include <cstdio>
#include <cstdlib>

#include "VL_HOSTSHOT.h"

namespace boardkit {

// Answers the firmware's input requests from a script and settles how the run ends. OnTx passes
// each byte to the parser and acts on whole events: a new input request goes through OnRequest to
// Answer, which takes items from the head of the script until one yields a reply, while a repeated
// request gets the stored reply again. Every ending goes through Finish, which keeps the first one
// and ignores later ones. The hooks link this to the harness: frames go out, the screen comes in,
// and ordered waits are reported.
const char kNoScriptMessage[] =
    "there is no input: VL_INPUT names no input script, and the program waits for input";

// An unset or empty VL_INPUT is no error here: the run goes ahead and fails only if the program
// asks for input. VL_SCREENSHOT is read first so that it holds without a script too.
bool ReadInput(Input *out, std::string *error) {
    *out = Input();
    const char *input = std::getenv("VL_INPUT");
    const char *shot = std::getenv("VL_SCREENSHOT");
    if (shot != nullptr) out->finalShot = shot;
    out->hasScript = input != nullptr && *input != '\0';
    if (!out->hasScript) return true;
    out->scriptPath = input;
    out->script = std::make_unique<vlhost::ScriptReader>();
    return out->script->Open(out->scriptPath, error);
}

bool SaveScreen(const std::string &path, const uint8_t *indices) {
    return vlhost::WritePngAtomic(path.c_str(), indices, kScreenWidth, kScreenHeight);
}

void ScriptRanOut(bool hasScript, int *status, std::string *message) {
    *status = hasScript ? kStatusScriptEnded : kStatusUsage;
    *message = hasScript ? "input script ended while the program was waiting for input" : kNoScriptMessage;
}

std::string FinalShotError(const std::string &path) {
    return "cannot write the screenshot named by VL_SCREENSHOT '" + path + "'";
}

std::string ScriptShotError(const std::string &scriptPath, long line, const std::string &path) {
    return scriptPath + ":" + std::to_string(line) + ": cannot write the screenshot '" + path + "'";
}

Session::Session(vlhost::Script script, std::string scriptPath, std::string finalShot, Hooks hooks)
    : script_(std::make_unique<vlhost::ScriptMemory>(std::move(script))), scriptPath_(std::move(scriptPath)),
      finalShot_(std::move(finalShot)), hooks_(std::move(hooks)) {}

Session::Session(std::string finalShot, Hooks hooks)
    : script_(std::make_unique<vlhost::ScriptMemory>(vlhost::Script())), finalShot_(std::move(finalShot)),
      hooks_(std::move(hooks)), noScript_(true) {}

Session::Session(Input input, Hooks hooks)
    : scriptPath_(std::move(input.scriptPath)), finalShot_(std::move(input.finalShot)), hooks_(std::move(hooks)),
      noScript_(!input.hasScript) {
    if (input.script != nullptr) {
        script_ = std::move(input.script);
    } else {
        // An empty in-memory script stands in, so Answer can call Peek without a null check;
        // noScript_ keeps the two cases apart for the end status.
        script_ = std::make_unique<vlhost::ScriptMemory>(vlhost::Script());
    }
}

void Session::Finish(int status, const std::string &message) {
    if (finished_) return;
    finished_ = true;
    status_ = status;
    message_ = message;
}

bool Session::Shoot(const std::string &path) { return SaveScreen(path, hooks_.screen()); }

void Session::Fault(const std::string &message) { Finish(kStatusFault, message); }

void Session::OnTx(uint8_t byte) {
    if (finished_) return;
    const TxEvent ev = parser_.Feed(byte);
    switch (ev.kind) {
        case TxEvent::None:
            break;
        case TxEvent::Request:
        case TxEvent::PointerRequest:
            OnRequest(ev);
            break;
        case TxEvent::End:
            // Stored before the screenshot, so the counts are kept even when it cannot be written.
            dropped_ = ev.dropped;
            if (!finalShot_.empty() && !Shoot(finalShot_)) {
                Finish(kStatusScreenshot, FinalShotError(finalShot_));
            } else {
                Finish(kStatusEnded, "");
            }
            break;
        case TxEvent::Fault:
            Finish(kStatusFault, "firmware fault: " + ev.text);
            break;
        case TxEvent::Bad:
            Finish(kStatusFault, "firmware fault: " + ev.text + " on the serial line");
            break;
    }
}

// The same sequence number again means the reply was lost or damaged on the
// way: it is sent again, not answered from the script a second time, so a
// repeat never shifts the script against the requests.
void Session::OnRequest(const TxEvent &ev) {
    ++asks_;
    // asked_ keeps the first request from matching the initial seq_. The kind must match too: an
    // 'I' and an 'R' with the same number are separate requests.
    if (asked_ && ev.seq == seq_ && ev.kind == lastKind_) {
        // repeats_ leaves out the first ask, hence the + 1 in the message: with repeats_ at 3 the
        // firmware has asked 4 times.
        if (++repeats_ > kRetries) {
            Finish(kStatusFault, "serial link lost: the firmware asked " + std::to_string(repeats_ + 1) +
                                     " times for the reply to request " + std::to_string(ev.seq));
            return;
        }
        ++resent_;
        // The firmware carries out the wait it reads, whichever copy that
        // is, so the harness excuses it again.
        if (lastWaitMs_ != 0 && hooks_.onWait) hooks_.onWait(lastWaitMs_);
        hooks_.send(lastReply_);
        return;
    }
    asked_ = true;
    seq_ = ev.seq;
    lastKind_ = ev.kind;
    repeats_ = 0;
    // Without this, a repeated request for a key would excuse an earlier request's wait again.
    lastWaitMs_ = 0;
    if (ev.kind == TxEvent::PointerRequest) {
        Reply(DeviceFrame(seq_, !script_->NoPointer()));
        return;
    }
    ++requests_;
    if (hooks_.onRequest) hooks_.onRequest();
    Answer();
}

// The whole frame is kept, sequence number included, so a repeat gets the very same bytes.
void Session::Reply(const Bytes &frame) {
    lastReply_ = frame;
    hooks_.send(frame);
}

// Answers a new 'R': screenshots at the head are taken now, a wait becomes a
// 'W' frame (the firmware asks again after it), an event is sent.
void Session::Answer() {
    // The script is read as it is replayed: a bad line the reader could not
    // check ahead (a pipe) ends the session when it is reached.
    while (const vlhost::ScriptItem *next = script_->Peek()) {
        const vlhost::ScriptItem &item = *next;
        switch (item.kind) {
            case vlhost::ItemKind::Screenshot: {
                const std::string path = item.text;
                const long line = item.line;
                script_->Pop();
                if (!Shoot(path)) {
                    Finish(kStatusScreenshot, ScriptShotError(scriptPath_, line, path));
                    return;
                }
                // A screenshot sends nothing, so the request is still open and the next item must
                // answer it.
                continue;
            }
            case vlhost::ItemKind::Wait: {
                const uint32_t ms = item.ms;
                script_->Pop();
                lastWaitMs_ = ms;
                if (hooks_.onWait) hooks_.onWait(ms);
                Reply(WaitFrame(seq_, ms));
                return;
            }
            case vlhost::ItemKind::Key: {
                const vlhost::Keystroke k = item.key;
                script_->Pop();
                Reply(KeyFrame(seq_, k.charCode, k.scanCode));
                return;
            }
            case vlhost::ItemKind::Text:
                if (typed_ >= item.text.size()) {  // an empty text types nothing
                    script_->Pop();
                    typed_ = 0;
                    continue;
                } else {
                    // One character goes out per request, and typed_ keeps the place between them:
                    // "ab" sends 'a' and leaves typed_ at 1, then sends 'b', reaches 2, and the
                    // item is popped and typed_ reset for the next text.
                    const vlhost::Keystroke k = vlhost::TypedStroke(item.text[typed_]);
                    if (++typed_ >= item.text.size()) {
                        script_->Pop();
                        typed_ = 0;
                    }
                    Reply(KeyFrame(seq_, k.charCode, k.scanCode));
                    return;
                }
            case vlhost::ItemKind::Pointer: {
                // The new state is worked out from the item and the previous buttons, so pointer
                // items must pass through here in script order.
                buttons_ = vlhost::ResolveButtons(item, buttons_);
                const int16_t x = item.x, y = item.y;
                script_->Pop();
                Reply(PointerFrame(seq_, x, y, buttons_));
                return;
            }
        }
    }
    // Peek gives null for a bad line as well as for the end, so the error is looked at first; this
    // ending takes no final screenshot.
    if (!script_->error().empty()) {
        Finish(kStatusUsage, script_->error());
        return;
    }
    // Nothing left while the program waits for input.
    scriptDone_ = true;
    // A failed screenshot replaces the script-ended status, since only one ending is kept.
    if (!finalShot_.empty() && !Shoot(finalShot_)) {
        Finish(kStatusScreenshot, FinalShotError(finalShot_));
        return;
    }
    int status = 0;
    std::string message;
    ScriptRanOut(!noScript_, &status, &message);
    Finish(status, message);
}

}  // namespace boardkit

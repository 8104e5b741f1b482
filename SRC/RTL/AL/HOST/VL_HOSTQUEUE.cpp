// VL_HOSTQUEUE.cpp - the input queue.
#include "VL_HOSTQUEUE.h"

#include <deque>
#include <utility>

namespace vlhost {

namespace {

// Scripted and live input share one deque, taken from the front. Asking whether it is empty is
// what pulls in the next script item, so callers check QueueEmpty before they read the head. Text
// stays one item, with a shared offset counting the bytes already typed from it; popping the head
// resets that offset.
std::deque<ScriptItem> queue;
size_t typedPos = 0;  // bytes already taken from a Text item at the head
std::unique_ptr<ScriptReader> script;
void (*scriptError)(const ScriptReader &) = nullptr;

// Takes the script's next item when nothing is queued, so that a script of
// any length costs one item here.
void Refill() {
    // Loops because an empty Text item is consumed from the reader without being queued.
    while (queue.empty() && script != nullptr) {
        const ScriptItem *next = script->Peek();
        if (next == nullptr) {
            // The handler needs the reader, so it runs before the reset.
            if (!script->error().empty() && scriptError != nullptr) scriptError(*script);
            script.reset();
            return;
        }
        if (next->kind != ItemKind::Text || !next->text.empty()) queue.push_back(*next);
        script->Pop();
    }
}

}  // namespace

void QueueClear() {
    queue.clear();
    typedPos = 0;
    script.reset();
}

void QueueSetScript(std::unique_ptr<ScriptReader> reader, void (*onError)(const ScriptReader &)) {
    script = std::move(reader);
    scriptError = onError;
}

void QueuePush(ScriptItem item) {
    if (item.kind == ItemKind::Text && item.text.empty()) return;
    queue.push_back(std::move(item));
}

void QueuePushKeystroke(uint8_t charCode, uint8_t scanCode) {
    ScriptItem item;
    item.kind = ItemKind::Key;
    item.key.charCode = charCode;
    item.key.scanCode = scanCode;
    queue.push_back(std::move(item));
}

void QueuePushPointer(int16_t x, int16_t y, uint8_t buttons) {
    ScriptItem item;
    item.kind = ItemKind::Pointer;
    item.x = x;
    item.y = y;
    item.buttons = buttons;
    queue.push_back(std::move(item));
}

bool QueueEmpty() {
    Refill();
    return queue.empty();
}

const ScriptItem &QueueHead() { return queue.front(); }

void QueuePop() {
    queue.pop_front();
    typedPos = 0;
}

bool QueueHeadIsKeystroke() {
    return !QueueEmpty() && (queue.front().kind == ItemKind::Key || queue.front().kind == ItemKind::Text);
}

Keystroke QueueTakeKeystroke() {
    const ScriptItem &head = queue.front();
    if (head.kind == ItemKind::Key) {
        // Copied first, since QueuePop destroys the item that head refers to.
        const Keystroke k = head.key;
        QueuePop();
        return k;
    }
    const Keystroke k = TypedStroke(head.text[typedPos++]);
    // With "ab", the first call returns a and leaves the offset at 1; the second returns b,
    // reaches 2 and pops the item.
    if (typedPos >= head.text.size()) QueuePop();
    return k;
}

uint16_t QueuePendingInput() {
    size_t n = 0;
    // Walks the deque without a refill, so asking never advances the script.
    for (const ScriptItem &item : queue) {
        if (item.kind == ItemKind::Key || item.kind == ItemKind::Pointer) ++n;
        if (item.kind == ItemKind::Text) n += item.text.size();
    }
    n -= typedPos;  // only ever counted in a Text item at the head
    return static_cast<uint16_t>(n > 0xFFFF ? 0xFFFF : n);
}

}  // namespace vlhost

// VL_HOSTQUEUE.h - the PC port's one input queue (internal): keystrokes,
// typed text, pointer states, waits and screenshots in the order a script or
// a live window gave them. A `type` line stays one item and is handed out a
// keystroke at a time, so a long line costs its bytes, not an item per byte.
#ifndef VL_HOSTQUEUE_H
#define VL_HOSTQUEUE_H

#include <cstdint>
#include <memory>

#include "VL_HOSTSCRIPT.h"

namespace vlhost {

// Empties the queue (and forgets its script).
void QueueClear();
// Replays a script through the queue as it is read: whenever the queue runs
// empty, the script's next item is queued. When the script ends at a bad
// line or a read error, onError(script) is called; it does not return.
void QueueSetScript(std::unique_ptr<ScriptReader> script, void (*onError)(const ScriptReader &script));
// Appends one item (kind Key, Text, Pointer, Wait or Screenshot). A Text
// item with no text is dropped.
void QueuePush(ScriptItem item);
void QueuePushKeystroke(uint8_t charCode, uint8_t scanCode);
void QueuePushPointer(int16_t x, int16_t y, uint8_t buttons);

bool QueueEmpty();
// The head item; only while the queue is not empty.
const ScriptItem &QueueHead();
// Drops the head item (a Text item whole, whatever is left of it).
void QueuePop();
// Whether the head gives a keystroke (a Key or Text item).
bool QueueHeadIsKeystroke();
// Takes the next keystroke from the head; only while QueueHeadIsKeystroke().
Keystroke QueueTakeKeystroke();

// Keystrokes (each typed byte counts) and pointer states queued and not yet
// taken, limited to 0xFFFF (of a script, only the item read so far).
uint16_t QueuePendingInput();

}  // namespace vlhost

#endif  // VL_HOSTQUEUE_H

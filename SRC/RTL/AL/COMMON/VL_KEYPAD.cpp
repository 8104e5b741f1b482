// VL_KEYPAD.cpp - buttons and encoder to keystrokes.
#include "VL_KEYPAD.h"

#include "VL_BUTTONS.h"
#include "VL_QUAD.h"
#include "VL_ROM.h"

// Turns contact levels into keystrokes on a timer tick and hands them to the main line through a
// small ring. The tick looks up each press or step in the current table and queues the result;
// reading takes keystrokes out in the same order. The tick moves only the head and the reader only
// the tail, so initialisation, which clears both, must come before either runs.
volatile UINT8 VL_KeypadHead;
volatile UINT8 VL_KeypadTail;

namespace {

// (ScanCode << 8) | CharCode of the PC port's keys.
const UINT16 kUp = 0x4800, kDown = 0x5000, kLeft = 0x4B00, kRight = 0x4D00;
const UINT16 kEnter = 0x1C0D, kEsc = 0x011B, kTab = 0x0F09, kShiftTab = 0x0F00;

const UINT16 kButtons[8] VL_ROM_ATTR = {kUp, kDown, kLeft, kRight, kEnter, kEsc, kTab, kShiftTab};
const UINT8 kButtonRepeats = 0x0F;
const UINT16 kEncoder[3] VL_ROM_ATTR = {kTab, kShiftTab, kEnter};

UINT16 gRing[VL_KEYPAD_RING];
VL_BUTTONS gButtons;
VL_BUTTONS gPush;  // the encoder's switch: bit 0, no repeat
VL_QUAD gQuad;
const UINT16 *gButtonTable;
UINT8 gButtonCount;
const UINT16 *gEncoderTable;

void Put(UINT16 Key) {
    // Dropping 0 here also lets VL_KeypadRead return 0 for an empty ring without ambiguity.
    if (Key == 0) return;
    const UINT8 head = VL_KeypadHead;
    // The byte difference stays right when the indices wrap: head 2 and tail 250 give 8, a full
    // ring.
    if (static_cast<UINT8>(head - VL_KeypadTail) >= VL_KEYPAD_RING) return;
    gRing[head & (VL_KEYPAD_RING - 1)] = Key;
    // Published after the key is stored, so the reader never sees an unfilled slot.
    VL_KeypadHead = static_cast<UINT8>(head + 1);
}

}  // namespace

void VL_KeypadInit(void) {
    VL_KeypadHead = 0;
    VL_KeypadTail = 0;
    VL_KeypadSetButtons(kButtons, 8, kButtonRepeats);
    VL_KeypadSetEncoder(kEncoder);
    VL_ButtonsInit(&gPush, 0);
    VL_QuadInit(&gQuad);
}

void VL_KeypadSetButtons(const UINT16 *Table, UINT8 Count, UINT8 Repeats) {
    gButtonTable = Table;
    gButtonCount = Count > 8 ? 8 : Count;
    VL_ButtonsInit(&gButtons, Repeats);
}

void VL_KeypadSetEncoder(const UINT16 *Table) { gEncoderTable = Table; }

// One tick can queue up to three keystrokes: button, encoder step, then push.
void VL_KeypadTick(UINT8 Buttons, UINT8 Encoder, BOOL Push) {
    const UINT8 b = VL_ButtonsTick(&gButtons, Buttons);
    if (b < gButtonCount) Put(VL_ROM_WORD(&gButtonTable[b]));
    const INT8 step = VL_QuadSample(&gQuad, Encoder);
    if (step > 0) Put(VL_ROM_WORD(&gEncoderTable[VL_KEYPAD_CLOCKWISE]));
    if (step < 0) Put(VL_ROM_WORD(&gEncoderTable[VL_KEYPAD_ANTICLOCKWISE]));
    if (VL_ButtonsTick(&gPush, Push ? 1 : 0) == 0) Put(VL_ROM_WORD(&gEncoderTable[VL_KEYPAD_PUSH]));
}

BOOL VL_KeypadWaiting(void) { return VL_KeypadHead != VL_KeypadTail ? TRUE : FALSE; }

UINT16 VL_KeypadRead(void) {
    const UINT8 tail = VL_KeypadTail;
    if (VL_KeypadHead == tail) return 0;
    const UINT16 key = gRing[tail & (VL_KEYPAD_RING - 1)];
    // Moved last: once the tail advances, the tick may overwrite that slot.
    VL_KeypadTail = static_cast<UINT8>(tail + 1);
    return key;
}

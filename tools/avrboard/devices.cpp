// devices.cpp - the input device models on the simulated part.
#include "devices.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "VL_BUTTONS.h"
#include "VL_TCAL.h"
#include "VL_TOUCH.h"

namespace avrboard {

namespace {

// Joins the touch panel and keypad models to the simulated part and judges from the firmware's own
// RAM what it made of them. Attach picks the models by ELF symbol, wires their pins and fills the
// EEPROM. Key and Pointer start an action and note the firmware's progress at that moment;
// KeysWaiting and PenSeen are then polled until it has been taken in. Watch compares the pen
// states between pointer actions, and Finish saves the EEPROM. Attach must succeed before the
// others are used, as it sets board_ and the symbol addresses.
bool IsMega2560(const std::string &mcu) { return mcu == "atmega2560" || mcu == "atmega1280" || mcu == "atmega640"; }

struct PinName {
    char port;
    int bit;
};

// The keypad's contacts in KeypadDevice's order: buttons 0..7, A, B, push.
const PinName kKeypad328[KeypadDevice::kContacts] = {{'C', 0}, {'C', 1}, {'C', 2}, {'C', 3}, {'C', 4}, {'C', 5},
                                                       {'D', 5}, {'D', 6}, {'D', 2}, {'D', 3}, {'D', 4}};
const PinName kKeypad2560[KeypadDevice::kContacts] = {{'K', 0}, {'K', 1}, {'K', 2}, {'K', 3}, {'K', 4}, {'K', 5},
                                                        {'K', 6}, {'K', 7}, {'F', 0}, {'F', 1}, {'F', 2}};

// The calibration record of the panel as a person would have stored it:
// three pixels and the raw readings their centres give.
std::vector<uint8_t> PanelRecord(const TouchPanel &panel) {
    // The three pixels must not lie on one line, or they could not fix a map of both axes.
    static const int kPixels[3][2] = {{20, 20}, {300, 120}, {160, 220}};
    VL_TCALPOINT p[3];
    for (int i = 0; i < 3; ++i) {
        double rx, ry;
        panel.RawOf(kPixels[i][0], kPixels[i][1], &rx, &ry);
        p[i].RawX = static_cast<UINT16>(std::lround(rx));
        p[i].RawY = static_cast<UINT16>(std::lround(ry));
        p[i].ScreenX = static_cast<INT16>(kPixels[i][0]);
        p[i].ScreenY = static_cast<INT16>(kPixels[i][1]);
    }
    std::vector<uint8_t> record(VL_TCAL_RECORD_BYTES);
    VL_TouchCalPack(p, record.data());
    return record;
}

// The firmware's keystroke count beyond the contacts' last bounce: the
// decoder's stable time and a tick to spare.
constexpr uint64_t kKeySettleMs = VL_BUTTONS_STABLE * VL_BUTTONS_TICK_MS + 2;
constexpr int kHoldMs = 40;  // a press, well under the repeat delay

}  // namespace

bool Devices::Attach(const boardkit::ElfFile &elf, const std::string &mcu, Board *board,
                     const DeviceOptions &options, std::string *error) {
    board_ = board;
    eepromPath_ = options.eepromPath;
    encoderFirst_ = options.encoderFirst;
    const bool big = IsMega2560(mcu);
    if (elf.HasSymbol("VL_AvrTouchState")) {
        boardkit::ElfSymbol state;
        if (!elf.Symbol("VL_AvrTouchState", &state, error)) return false;
        touchState_ = state.address & 0xFFFFu;  // data space: the ELF adds 0x800000
        TouchPanelOptions o;
        o.seed = options.seed;
        touch_.reset(new TouchPanel(o));
        TouchPanel *t = touch_.get();
        board->AttachSpi(big ? 'H' : 'D', big ? 4 : 7, [t](bool low, uint64_t now) { t->ChipSelect(low, now); },
                         [t](uint8_t mosi, uint64_t now) { return t->Exchange(mosi, now); });
        board->AttachPin(big ? 'H' : 'D', big ? 3 : 6, [t](uint64_t now) { return t->IrqHigh(now); });
        // This comes before the EEPROM file is read, so a file that exists replaces the record,
        // and without one the record stays.
        if (!board->EepromWrite(PanelRecord(*t))) {
            *error = "the part's EEPROM is too small for the touch calibration";
            return false;
        }
        if (options.penAtReset) {
            t->PenDown(160, 120, 0);
            // Pending from the start, so Watch does not report a fault while the firmware has yet
            // to notice the pen.
            penPending_ = true;
            conversionsAtEvent_ = t->conversionsSinceChange();
        }
    }
    if (elf.HasSymbol("VL_KeypadHead")) {
        boardkit::ElfSymbol head, tail, sleep;
        // Once the head symbol is there the other two are required: without them KeysWaiting could
        // not tell an idle firmware from a busy one.
        if (!elf.Symbol("VL_KeypadHead", &head, error) || !elf.Symbol("VL_KeypadTail", &tail, error) ||
            !elf.Symbol("VL_KeypadSleep", &sleep, error)) {
            return false;
        }
        ringHead_ = head.address & 0xFFFFu;
        ringTail_ = tail.address & 0xFFFFu;
        // A code address, so unlike the ring's it is not cut to 16 bits. The range is half open:
        // sleepEnd_ is the first address past the function.
        sleepStart_ = sleep.address;
        sleepEnd_ = sleep.address + sleep.size;
        KeypadOptions o;
        o.seed = options.seed;
        keypad_.reset(new KeypadDevice(o));
        keys_ = KeypadKeys::Default();
        // Button 7 has no pin here, so its key must leave the table too. With the default keys,
        // 0x0F00 is then no longer found among the buttons and ActionFor falls through to the
        // encoder's anticlockwise step.
        if (!big && touch_) keys_.buttons.resize(7);
        KeypadDevice *k = keypad_.get();
        const PinName *pins = big ? kKeypad2560 : kKeypad328;
        for (int c = 0; c < KeypadDevice::kContacts; ++c) {
            // On the 328P the touch panel's T_IRQ takes button 7's pin.
            if (!big && touch_ && c == 7) continue;
            board->AttachPin(pins[c].port, pins[c].bit, [k, c](uint64_t now) { return k->PinHigh(c, now); });
        }
    }
    if (!eepromPath_.empty()) {
        FILE *f = std::fopen(eepromPath_.c_str(), "rb");
        // A file that cannot be opened is no error: the EEPROM keeps what it has, and Finish
        // creates the file.
        if (f != nullptr) {
            std::vector<uint8_t> file;
            int c;
            while ((c = std::fgetc(f)) != EOF) file.push_back(static_cast<uint8_t>(c));
            std::fclose(f);
            // The file from address 0, the rest erased.
            std::vector<uint8_t> bytes;
            // Read only for the size; the contents are overwritten next.
            board->EepromRead(&bytes);
            std::fill(bytes.begin(), bytes.end(), 0xFF);
            // A file that is too large is passed on whole rather than cut, so that the write below
            // fails and the error is reported.
            if (file.size() <= bytes.size()) std::copy(file.begin(), file.end(), bytes.begin());
            else bytes = file;
            if (!board->EepromWrite(bytes)) {
                *error = "the EEPROM file '" + eepromPath_ + "' is larger than the part's EEPROM";
                return false;
            }
        }
    }
    return true;
}

bool Devices::Key(const vlhost::Keystroke &key) {
    if (!keypad_) return false;
    const uint16_t value = static_cast<uint16_t>((key.scanCode << 8) | key.charCode);
    KeypadAction a = keys_.ActionFor(value);
    if (encoderFirst_) {
        // In the order of KeypadKeys::encoder. Only the kind is replaced; a button number left in
        // the action does no harm, as Perform reads it for Button alone.
        static const KeypadAction::Kind kEncoder[3] = {KeypadAction::Clockwise, KeypadAction::Anticlockwise,
                                                       KeypadAction::Push};
        for (int i = 0; i < 3; ++i) {
            if (keys_.encoder[i] == value) a.kind = kEncoder[i];
        }
    }
    if (a.kind == KeypadAction::None) return false;
    const uint64_t now = board_->Cycles();
    // 16000 cycles, matching the default frequency in KeypadOptions; the two must agree, or the
    // settle time is wrong.
    const uint64_t ms = 16000000u / 1000u;
    keysSettle_ = keypad_->Perform(a, now, kHoldMs) + kKeySettleMs * ms;
    // The action begins at the present cycle, so this is the head before any of its keystrokes.
    // KeysWaiting counts from here.
    headAtAction_ = board_->Data(ringHead_);
    counted_ = false;
    return true;
}

bool Devices::KeysWaiting() {
    if (!keypad_ || !board_->Sleeping() || board_->Cycles() < keysSettle_) return false;
    // A sleep elsewhere in the firmware is not a wait for a key.
    if (board_->Pc() < sleepStart_ || board_->Pc() >= sleepEnd_) return false;
    const uint8_t head = board_->Data(ringHead_);
    // Keystrokes still in the ring have not been taken by the program.
    if (head != board_->Data(ringTail_)) return false;
    if (!counted_) {
        // However the contacts bounced, one action gave one keystroke.
        counted_ = true;
        // The cast makes the difference modulo 256: a head going from 255 to 0 gives 1, not -255.
        const int n = static_cast<uint8_t>(head - headAtAction_);
        keystrokes_ += static_cast<unsigned long>(n);
        // Only the first fault is kept. Both branches raise actions_ once, so the key number in
        // the message counts from 1.
        if (n != 1 && fault_.empty()) {
            fault_ = "firmware fault: one press on the keypad gave " + std::to_string(n) + " keystrokes (key " +
                     std::to_string(++actions_) + ")";
        } else {
            ++actions_;
        }
    }
    return true;
}

void Devices::Pointer(const vlhost::ScriptItem &item) {
    if (!touch_) return;
    const bool was = touch_->penDown();
    bool down = was;
    switch (item.op) {
        case vlhost::PointerOp::Raw: down = (item.buttons & 1) != 0; break;
        case vlhost::PointerOp::Keep: break;
        case vlhost::PointerOp::Press: down = true; break;
        case vlhost::PointerOp::Release: down = false; break;
    }
    const uint64_t now = board_->Cycles();
    liftPending_ = false;
    if (down && !was) {
        touch_->PenDown(item.x, item.y, now);
    } else if (down) {
        touch_->PenMove(item.x, item.y, now);
    } else if (was && (item.x != touch_->x() || item.y != touch_->y())) {
        // Released elsewhere: the pen drags there first, and lifts once the
        // firmware has seen it there.
        touch_->PenMove(item.x, item.y, now);
        // PenSeen does the lift. Lifting here would leave the firmware no time to read the new
        // position, and it would see the release at the old one.
        liftPending_ = true;
    } else if (was) {
        touch_->PenUp(now);
    } else {
        // Leaving before penPending_ is set matters: with no change to wait for, PenSeen goes on
        // returning true.
        return;  // no pen: nothing happens
    }
    // Stops Watch and makes PenSeen wait. The count is taken after the model has changed, so
    // conversions made earlier do not pass for a fresh reading.
    penPending_ = true;
    conversionsAtEvent_ = touch_->conversionsSinceChange();
}

void Devices::Watch() {
    // While a change is pending the firmware may rightly lag behind the panel. Checks resume only
    // when PenSeen has cleared penPending_, so the caller has to keep polling it.
    if (!touch_ || penPending_ || !fault_.empty()) return;
    const bool down = board_->Data(touchState_ + static_cast<uint32_t>(offsetof(VL_TOUCHSTATE, Down))) != 0;
    if (down == touch_->penDown()) return;
    fault_ = std::string("firmware fault: the touch source took the pen ") +
             (down ? "down with no pen on the panel" : "up while the pen was held") + " (cycle " +
             std::to_string(board_->Cycles()) + ")";
}

bool Devices::PenSeen() {
    if (!touch_ || !penPending_) return true;
    // A whole reading (every channel, every sample) since the change.
    if (touch_->conversionsSinceChange() < conversionsAtEvent_ + 4 * VL_TOUCH_SAMPLES) return false;
    auto at = [this](size_t offset) { return board_->Data(touchState_ + static_cast<uint32_t>(offset)); };
    const bool down = at(offsetof(VL_TOUCHSTATE, Down)) != 0;
    if (down != touch_->penDown()) return false;
    if (down) {
        // The filtered position near the pen's: the decoder took a reading
        // after the move (noise moves it by a few raw units only).
        const int fx = at(offsetof(VL_TOUCHSTATE, X)) | (at(offsetof(VL_TOUCHSTATE, X) + 1) << 8);
        const int fy = at(offsetof(VL_TOUCHSTATE, Y)) | (at(offsetof(VL_TOUCHSTATE, Y) + 1) << 8);
        double rx, ry;
        touch_->RawOf(touch_->x(), touch_->y(), &rx, &ry);
        // Compared in raw units, before calibration. With X at 1500, a panel reading of 1504.3
        // passes and 1511 does not.
        if (std::fabs(fx - rx) > 10 || std::fabs(fy - ry) > 10) return false;
    }
    // Second half of a release elsewhere. The drag has been seen, so the pen lifts now and the
    // count starts afresh; penPending_ stays set, and later calls wait for the firmware to see the
    // pen up.
    if (liftPending_) {
        liftPending_ = false;
        touch_->PenUp(board_->Cycles());
        conversionsAtEvent_ = touch_->conversionsSinceChange();
        return false;
    }
    penPending_ = false;
    return true;
}

bool Devices::Finish(std::string *error) {
    if (eepromPath_.empty()) return true;
    std::vector<uint8_t> bytes;
    if (!board_->EepromRead(&bytes)) {
        *error = "cannot read the part's EEPROM";
        return false;
    }
    FILE *f = std::fopen(eepromPath_.c_str(), "wb");
    // The whole EEPROM is written, so a shorter file grows to the part's size. The result of
    // fclose counts too, since buffered bytes may only be written then.
    if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
        *error = "cannot write the EEPROM file '" + eepromPath_ + "'";
        return false;
    }
    return true;
}

}  // namespace avrboard

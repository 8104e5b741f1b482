// devices.h - the input devices avrboard puts on a firmware's pins when its
// ELF shows the sources that read them: the touch panel (VL_AvrTouchState)
// on the SPI bus with its chip select and pen interrupt pin, the keypad
// (VL_KeypadHead, VL_KeypadSleep) on its buttons' and encoder's pins. Each
// model is attached here in a few lines: its pins, its script actions,
// and when the firmware has seen what it did. Pin and symbol choices are
// the firmware's (SRC/RTL/AL/AVR/VL_AVRDEVPINS.h, VL_AVRKEYPAD.cpp).
//
// Adding a model: a class in its own file knowing nothing of simavr (levels
// at a cycle, bytes exchanged; unit-tested with the firmware's decoder), a
// symbol its source defines to be found by, its pins through
// Board::AttachPin (a level the firmware reads) or Board::AttachSpi (a chip
// select on the bus), its script actions in Key or Pointer, and the state
// in which the firmware has taken the last one in KeysWaiting or PenSeen.
// AttachPin serves reads of the PIN register only: a device whose edges
// must raise an interrupt (a PS/2 clock on INT0) also needs the simulator's
// pin changed at those cycles.
#ifndef AVRBOARD_DEVICES_H
#define AVRBOARD_DEVICES_H

#include <cstdint>
#include <memory>
#include <string>

#include "VL_HOSTSCRIPT.h"
#include "board.h"
#include "elffile.h"
#include "keypad_device.h"
#include "touch_panel.h"

namespace avrboard {

struct DeviceOptions {
    uint32_t seed = 1;       // the models' noise, bounce and spurious pulses
    // The EEPROM's file ("" for none): its bytes from address 0, the rest
    // erased (an empty file: all erased), written back after the run. A
    // touch firmware without one, or with a file not there yet, finds its
    // panel's calibration record at address 0.
    std::string eepromPath;
    // The keys both a button and the encoder give (Tab, Shift+Tab, Enter)
    // on the encoder rather than the buttons.
    bool encoderFirst = false;
    // The pen held on the panel's centre from reset (as a person holds it
    // to ask for the calibration) until the script's first pointer line.
    bool penAtReset = false;
};

class Devices {
public:
    // Finds the devices in the firmware, attaches their models to the
    // loaded board and prepares the EEPROM (the file's bytes, or the
    // panel's calibration record). False with *error on a fault.
    bool Attach(const boardkit::ElfFile &elf, const std::string &mcu, Board *board, const DeviceOptions &options,
                std::string *error);
    bool touch() const { return touch_ != nullptr; }
    bool keypad() const { return keypad_ != nullptr; }

    // A keystroke on the keypad: false when no button or encoder action gives it.
    bool Key(const vlhost::Keystroke &key);
    // A pointer line on the touch panel: a press, drag and release become
    // pen down, drag and up at that pixel (a release at another pixel drags
    // there, then lifts); a pointer moved with no button
    // held does nothing (a pen cannot hover).
    void Pointer(const vlhost::ScriptItem &item);
    // The keypad firmware waits for a key: asleep in its sleep with every
    // keystroke taken and every contact settled.
    // The first time after each action it also counts the keystrokes
    // that action gave: other than one is a fault (fault()).
    bool KeysWaiting();
    // Keystrokes the keypad's actions gave, as counted after each.
    unsigned long keystrokes() const { return keystrokes_; }
    // The first fault seen in what the firmware made of the devices ("" for none).
    const std::string &fault() const { return fault_; }
    // The firmware has seen the pen's last change (its decoded pen agrees
    // with the panel, after a whole reading since the change).
    bool PenSeen();
    // Called after every instruction: once the firmware has seen the
    // pen's last change, its decoded pen must stay as the panel's (a
    // spurious pulse or noise taken for a press or a lift is a fault()).
    void Watch();
    // After the run: the EEPROM back into its file. False with *error.
    bool Finish(std::string *error);

private:
    Board *board_ = nullptr;
    std::string eepromPath_;
    std::unique_ptr<TouchPanel> touch_;
    uint32_t touchState_ = 0;  // data-space address of the firmware's pen state
    bool penPending_ = false;
    bool liftPending_ = false;  // a release elsewhere: the lift after the drag
    uint64_t conversionsAtEvent_ = 0;
    std::unique_ptr<KeypadDevice> keypad_;
    KeypadKeys keys_;
    bool encoderFirst_ = false;
    uint32_t ringHead_ = 0, ringTail_ = 0, sleepStart_ = 0, sleepEnd_ = 0;
    uint64_t keysSettle_ = 0;  // the cycle from which the last action is over
    uint8_t headAtAction_ = 0;
    bool counted_ = true;
    unsigned long actions_ = 0;
    unsigned long keystrokes_ = 0;
    std::string fault_;
};

}  // namespace avrboard

#endif  // AVRBOARD_DEVICES_H

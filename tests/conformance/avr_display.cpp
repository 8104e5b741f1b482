// avr_display.cpp - the AVR port's display for the conformance suite: its
// display layer, fast paths and DCS controller code compiled for the PC, on
// a fake bus that hands every byte, with the level of the data/command
// line, to avrboard's model of the controller. The picture is read back
// from the model's RGB565 pixels as palette indices. Its start cannot fail.
#include <string>
#include <vector>

#include "VL_DCS.h"
#include "VL_DCSBUS.h"
#include "VL_DCSGIAL.h"
#include "VL_MTAL.h"
#include "VL_TMAL.h"
#include "avr_model.h"
#include "dcs_display.h"
#include "display_port.h"

namespace {

const avrboard::DcsController &Controller() { return *avrboard::FindDcsController(VL_DCS_NAME); }
avrboard::DcsDisplay gDisplay(Controller());
// Bus faults: a byte with the controller not selected or held in reset.
std::string gBusFault;
bool gStarted = false;
bool gInReset = false;
// Milliseconds waited since the last software reset or sleep out, and what
// the controller needs before its next command.
unsigned gWaited = 0;
unsigned gNeeded = 0;
// The model's clock: only the waits take time here.
uint64_t gNow = 0;

void Fault(const std::string &what) {
    if (gBusFault.empty()) gBusFault = what;
}

void Byte(uint8_t value, bool data) {
    if (!gStarted) Fault("a byte before the bus was started");
    if (gInReset) Fault("a byte while the controller is held in reset");
    if (!data && gWaited < gNeeded) {
        Fault("command " + std::to_string(value) + " after " + std::to_string(gWaited) + " ms, not " +
              std::to_string(gNeeded));
    }
    if (!data && (value == 0x01 || value == 0x11)) {
        gWaited = 0;
        gNeeded = value == 0x01 ? 5 : 120;
    }
    gDisplay.Byte(value, data);
}

// RGB565 back to the palette index; 16 for a colour outside the palette.
std::vector<uint8_t> IndexOf() {
    std::vector<uint8_t> index(65536, 16);
    for (int i = 15; i >= 0; --i) index[avrboard::DcsDisplay::PaletteRgb565(i)] = static_cast<uint8_t>(i);
    return index;
}
const std::vector<uint8_t> kIndexOf = IndexOf();
uint16_t Rgb565Of(uint8_t index) {
    static const std::vector<uint16_t> rgb = [] {
        std::vector<uint16_t> all(16);
        for (int i = 0; i < 16; ++i) all[i] = avrboard::DcsDisplay::PaletteRgb565(i);
        return all;
    }();
    return index < 16 ? rgb[index] : avrboard::DcsDisplay::PaletteRgb565(index);
}

}  // namespace

extern "C" {

void VL_DcsBusStart(void) {
    gStarted = true;
    gDisplay.Deselect();
}
void VL_DcsBusReset(BOOL Active) {
    gInReset = Active != FALSE;
    gDisplay.Reset(gInReset);
}
void VL_DcsBusCommand(UINT8 Command) { Byte(Command, false); }
void VL_DcsBusData(UINT8 Data) { Byte(Data, true); }
void VL_DcsBusRun(UINT16 Count, VL_DCSPIXEL Pixel) {
    if (Count == 0) Fault("a run of 0 pixels");
    for (UINT16 i = 0; i < Count; ++i) {
        for (int b = VL_DCS_PIXEL_BYTES - 1; b >= 0; --b) Byte(static_cast<uint8_t>(Pixel >> (8 * b)), true);
    }
}
void VL_DcsBusMask(const UINT16 *Rows, UINT8 RowCount, UINT8 Width, UINT16 Ink, UINT16 Paper) {
    if (Width > 16) Fault("a two-colour row wider than 16 pixels");
    for (UINT8 r = 0; r < RowCount; ++r) {
        for (UINT8 c = 0; c < Width; ++c) {
            const UINT16 p = (Rows[r] & (0x8000u >> c)) ? Ink : Paper;
            Byte(static_cast<uint8_t>(p >> 8), true);
            Byte(static_cast<uint8_t>(p), true);
        }
    }
}
void VL_DcsBusFinish(void) {}

// The port's lock disables interrupts and its timer counts them; here
// there are none.
void VL_Lock(void) {}
void VL_Unlock(void) {}
void VL_WaitMilliseconds(UINT16 Milliseconds) {
    gWaited += Milliseconds;
    gNow += Milliseconds * 1000000ULL;
    gDisplay.SetTime(gNow);
}

}  // extern "C"

namespace conformance {

const avrboard::DcsDisplay &AvrDisplayModel() { return gDisplay; }

const DisplayPort kDisplayPort = {
    "AVR display on a DCS controller",
    avrboard::DcsDisplay::kWidth,
    avrboard::DcsDisplay::kHeight,
    [] {
        gDisplay = avrboard::DcsDisplay(Controller());
        gBusFault.clear();
        gStarted = false;
        gInReset = false;
        gWaited = 0;
        gNeeded = 0;
        gNow = 0;
    },
    nullptr,
    [](uint8_t *indices) {
        for (int y = 0; y < avrboard::DcsDisplay::kHeight; ++y) {
            for (int x = 0; x < avrboard::DcsDisplay::kWidth; ++x) {
                const uint8_t i = kIndexOf[gDisplay.Pixel(x, y)];
                *indices++ = i > 15 ? 0xFF : i;
            }
        }
    },
    [](const uint8_t *indices) {
        // A picture put behind the display layer's back: what it knew of
        // the screen no longer holds.
        VL_DcsPlainForget();
        for (int y = 0; y < avrboard::DcsDisplay::kHeight; ++y) {
            for (int x = 0; x < avrboard::DcsDisplay::kWidth; ++x) {
                gDisplay.SetPixel(x, y, Rgb565Of(*indices++));
            }
        }
    },
    [] {
        std::string f = gBusFault;
        if (!gDisplay.violation().empty()) f += (f.empty() ? "" : ", ") + gDisplay.violation();
        auto add = [&f](const char *what, uint64_t n) {
            if (n != 0) f += (f.empty() ? "" : ", ") + std::to_string(n) + " " + what;
        };
        add("pixels written beyond the panel", gDisplay.outsideWrites());
        add("windows with a start beyond their end", gDisplay.badWindows());
        add("commands the controller does not know", gDisplay.unknownCommands());
        for (int y = 0; y < avrboard::DcsDisplay::kHeight; ++y) {
            for (int x = 0; x < avrboard::DcsDisplay::kWidth; ++x) {
                if (kIndexOf[gDisplay.Pixel(x, y)] > 15) {
                    add("pixel of a colour outside the palette, the first at", 1);
                    return f + " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
        }
        return f;
    },
    1,
};

}  // namespace conformance

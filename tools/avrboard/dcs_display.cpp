// dcs_display.cpp - the emulated display controller and its glass.
#include "dcs_display.h"

#include <cstdio>

#include "VL_GIALCOM.h"

namespace avrboard {

namespace {

// Decodes the byte stream from the bus into controller registers and an 18-bit frame memory, and
// works out the visible screen from both only when it is read. Byte sends a byte to Command or
// Parameter by the data/command level, and pixel data goes on to StorePixel. Checks and time
// windows are measured against now_, so SetTime has to run before the event it dates. Cell turns
// logical positions into memory cells twice over: for writes under the firmware's access control,
// and for the viewer under the fixed mounting.
constexpr uint8_t kNop = 0x00, kSwReset = 0x01, kSleepIn = 0x10, kSleepOut = 0x11, kNormalMode = 0x13;
constexpr uint8_t kInversionOff = 0x20, kInversionOn = 0x21, kDisplayOff = 0x28, kDisplayOn = 0x29;
constexpr uint8_t kColumnSet = 0x2A, kPageSet = 0x2B, kMemoryWrite = 0x2C, kMadctl = 0x36, kColmod = 0x3A;
// Memory access control bits.
constexpr uint8_t kMY = 0x80, kMX = 0x40, kMV = 0x20, kBGR = 0x08;

// Red and blue grow from 5 to 6 bits by repeating their top bit at the bottom, so the ends of the
// range stay exact: 0 stays 0, 16 becomes 33 and 31 becomes 63.
uint32_t Rgb565To666(uint16_t v) {
    const uint32_t r5 = v >> 11, g6 = (v >> 5) & 63, b5 = v & 31;
    return (((r5 << 1) | (r5 >> 4)) << 12) | (g6 << 6) | ((b5 << 1) | (b5 >> 4));
}

// Drops the lowest red and blue bits, which are the ones Rgb565To666 added, so a 16-bit colour
// survives the round trip unchanged.
uint16_t Rgb666To565(uint32_t v) {
    return static_cast<uint16_t>((((v >> 12) & 63) >> 1) << 11 | ((v >> 6) & 63) << 5 | ((v & 63) >> 1));
}

// Green stays in the middle six bits. A second swap restores the value, which SetPixel relies on.
uint32_t SwapRedBlue(uint32_t v) { return ((v & 63) << 12) | (v & (63 << 6)) | ((v >> 12) & 63); }

std::string Ms(uint64_t ns) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f ms", static_cast<double>(ns) / 1e6);
    return buf;
}

}  // namespace

// The mask wraps an index above 15 instead of reading past the 16 colours. Channels are cut, not
// rounded: 170 becomes 21 in red or blue and 42 in green.
uint16_t DcsDisplay::PaletteRgb565(int index) {
    const uint8_t *c = VL_VgaPaletteRgb[index & 0x0F];
    return static_cast<uint16_t>(((c[0] >> 3) << 11) | ((c[1] >> 2) << 5) | (c[2] >> 3));
}

// Keeps a pointer to the controller's facts, not a copy, so they must outlive the display.
DcsDisplay::DcsDisplay(const DcsController &controller, bool parallel)
    : controller_(&controller),
      parallel_(parallel),
      memory_(static_cast<size_t>(controller.columns) * controller.pages),
      indices_(static_cast<size_t>(kWidth) * kHeight, 0) {
    const uint8_t m = controller.landscapeMadctl;
    const bool exchanged = (m & kMV) != 0;
    // With the exchange bit, a 240x320 memory is viewed as 320x240 and the screen fills it. A
    // 320x480 memory is viewed as 480x320, which leaves margins of 80 columns and 40 pages on
    // either side.
    const int viewWidth = exchanged ? controller.pages : controller.columns;
    const int viewHeight = exchanged ? controller.columns : controller.pages;
    screenCells_.reserve(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            size_t i = 0;
            const bool inside = Cell(m, x + (viewWidth - kWidth) / 2, y + (viewHeight - kHeight) / 2, &i);
            screenCells_.push_back(inside ? static_cast<int32_t>(i) : -1);
        }
    }
    // What the memory holds at power-up is not defined: noise, so that a
    // firmware that shows it unwritten does not pass for one that cleared it.
    uint32_t seed = 12345;
    // The fixed seed gives the same noise in every run, so results stay repeatable. The mask keeps
    // a cell within 18 bits.
    for (uint32_t &cell : memory_) {
        seed = seed * 1103515245u + 12345u;
        cell = (seed >> 8) & 0x3FFFF;
    }
    Defaults();
}

// Only the first broken rule is kept, since later ones may merely follow from it. Recording does
// not stop the decoding; the caller decides whether to go on.
void DcsDisplay::Violate(const std::string &rule) {
    if (violation_.empty()) violation_ = rule + " (at " + Ms(now_) + ")";
}

// Starts a new busy time at now_, replacing the one before. The text is held by pointer until
// Command reports it, so pass a string literal.
void DcsDisplay::Busy(uint64_t ns, const char *why) {
    busyFrom_ = now_;
    busyFor_ = ns;
    busyWhy_ = why;
}

// Shared by power-up, hardware reset and software reset. The frame memory is left alone, so old
// pixels survive a reset; the busy time is the caller's to set.
void DcsDisplay::Defaults() {
    asleep_ = true;
    displayOn_ = false;
    inverted_ = false;
    madctl_ = 0;
    colmod_ = 0x66;
    command_ = kNop;
    paramCount_ = 0;
    pixelByte_ = 0;
    colStart_ = 0;
    pageStart_ = 0;
    colEnd_ = controller_->columns - 1;
    pageEnd_ = controller_->pages - 1;
}

void DcsDisplay::Reset(bool low) {
    // A repeated level is no edge. Without this test a second low would move resetStart_ and make
    // the pulse look shorter.
    if (low == inReset_) return;
    inReset_ = low;
    if (low) {
        resetStart_ = now_;
        return;
    }
    const uint64_t width = now_ - resetStart_;
    // The pulse can be judged only at its end. With limits of 5 and 10 us, 3 us changes nothing, 7
    // us is a violation that still resets, and 10 us passes.
    if (width < controller_->resetSpikeMax) return;  // rejected as a spike
    if (width < controller_->resetPulseMin) {
        char buf[160];
        std::snprintf(buf, sizeof buf,
                      "reset pulse: %.3f us low, too long for a spike and too short for a reset: the %s needs at "
                      "least %.3f us",
                      static_cast<double>(width) / 1e3, controller_->name,
                      static_cast<double>(controller_->resetPulseMin) / 1e3);
        Violate(buf);
    }
    Defaults();
    // The busy time counts from the release of the line, because now_ is the rising edge here.
    Busy(controller_->resetBusy, "the reset");
}

// The three limits are tested separately because the cycle can fail alone: 15 ns high and 15 ns
// low meet their own minimums, yet make 30 ns where 66 may be required. A time equal to its
// minimum passes.
void DcsDisplay::Strobe(uint64_t highNs, uint64_t lowNs, uint64_t cycleNs) {
    if (highNs < controller_->parallelWriteHighMin) {
        Violate("8080 write strobe: WR high for " + std::to_string(highNs) + " ns between two writes, the " +
                controller_->name + " needs at least " + std::to_string(controller_->parallelWriteHighMin) + " ns");
    }
    if (lowNs < controller_->parallelWriteLowMin) {
        Violate("8080 write strobe: WR low for " + std::to_string(lowNs) + " ns, the " + controller_->name +
                " needs at least " + std::to_string(controller_->parallelWriteLowMin) + " ns");
    }
    if (cycleNs < controller_->parallelWriteCycleMin) {
        Violate("8080 write cycle: " + std::to_string(cycleNs) + " ns from one WR rising edge to the next, the " +
                controller_->name + " needs at least " + std::to_string(controller_->parallelWriteCycleMin) + " ns");
    }
}

void DcsDisplay::Deselect() {
    // Data bytes after this are ignored until a new command arrives, and a half-received pixel is
    // dropped so that its bytes cannot shift the next one.
    command_ = kNop;
    pixelByte_ = 0;
}

// settledAt_ is 0 until the first sleep out; up to then asleep_ keeps the glass dark.
bool DcsDisplay::Showing() const { return displayOn_ && !asleep_ && !inReset_ && now_ >= settledAt_; }

void DcsDisplay::Byte(uint8_t value, bool data, uint64_t clockPeriodNs) {
    ++bytes_;
    // A low level shorter than the spike limit may yet prove to be a spike, so bytes are still
    // taken during it. Beyond the limit the byte is dropped, though bytes_ has counted it.
    if (inReset_ && now_ - resetStart_ >= controller_->resetSpikeMax) {
        Violate(std::string("a byte while the reset line holds the ") + controller_->name + " in reset");
        return;
    }
    if (clockPeriodNs != 0 && clockPeriodNs < controller_->spiWriteCycleMin) {
        Violate("serial write clock: a period of " + std::to_string(clockPeriodNs) + " ns, the " +
                controller_->name + " needs at least " + std::to_string(controller_->spiWriteCycleMin) + " ns");
    }
    if (data) {
        Parameter(value);
    } else {
        Command(value);
    }
}

void DcsDisplay::Command(uint8_t value) {
    // The end of the busy time is exclusive: after a 5 ms wait, a command at 4.999 ms breaks the
    // rule and one at 5.000 ms does not. The command is carried out either way.
    if (now_ < busyFrom_ + busyFor_) {
        char buf[200];
        std::snprintf(buf, sizeof buf, "command %02Xh %s after %s: the %s takes no command for %s", value,
                      Ms(now_ - busyFrom_).c_str(), busyWhy_, controller_->name, Ms(busyFor_).c_str());
        Violate(buf);
    }
    command_ = value;
    paramCount_ = 0;
    pixelByte_ = 0;
    switch (value) {
        case kSwReset:
            // This also puts command_ back to kNop, so data bytes that follow the software reset
            // are ignored.
            Defaults();
            Busy(controller_->softwareResetBusy, "the software reset");
            break;
        case kSleepIn:
            asleep_ = true;
            break;
        case kSleepOut:
            asleep_ = false;
            Busy(controller_->sleepOutBusy, "the sleep out");
            // Two waits start here: commands are allowed again after the shorter busy time, while
            // Showing stays false until the supplies have settled. Another sleep out starts both
            // afresh.
            settledAt_ = now_ + controller_->sleepOutSettle;
            break;
        case kInversionOff:
        case kInversionOn:
            inverted_ = value == kInversionOn;
            break;
        case kDisplayOff:
        case kDisplayOn:
            displayOn_ = value == kDisplayOn;
            break;
        case kMemoryWrite:
            // The write position is taken from the window only here, so a window set later takes
            // effect at the next memory write command.
            col_ = colStart_;
            page_ = pageStart_;
            break;
        // Known commands with nothing to do yet: those with parameters act in Parameter. Listing
        // them keeps them out of the unknown count.
        case kNop: case kNormalMode: case kColumnSet: case kPageSet: case kMadctl: case kColmod:
            break;
        default:
            ++unknown_;
            break;
    }
}

void DcsDisplay::Parameter(uint8_t value) {
    switch (command_) {
        case kColumnSet:
        case kPageSet:
            if (paramCount_ < 4) params_[paramCount_++] = value;
            // The window changes only once all four bytes are in, high byte first: 00 50 01 8F
            // gives 80 to 399. A command cut short leaves the old window in place.
            if (paramCount_ == 4) {
                const int start = (params_[0] << 8) | params_[1];
                const int end = (params_[2] << 8) | params_[3];
                // A reversed range is counted but still stored. StorePixel then steps back to the
                // start after each pixel.
                if (start > end) ++badWindows_;
                if (command_ == kColumnSet) {
                    colStart_ = start;
                    colEnd_ = end;
                } else {
                    pageStart_ = start;
                    pageEnd_ = end;
                }
                paramCount_ = 5;  // further bytes are ignored
            }
            break;
        case kMadctl:
            if (paramCount_++ == 0) madctl_ = value;
            break;
        case kColmod:
            if (paramCount_++ == 0) {
                colmod_ = value;
                // The low three bits select the format, and 5 means 16 bits per pixel. The format
                // is stored even when the serial bus cannot carry it, so later pixels are decoded
                // as two bytes.
                if ((value & 7) == 5 && !controller_->spi16Bit && !parallel_) {
                    char buf[160];
                    std::snprintf(buf, sizeof buf,
                                  "pixel format %02Xh (16 bits): the %s takes 18-bit pixels only on its serial bus",
                                  value, controller_->name);
                    Violate(buf);
                }
            }
            break;
        case kMemoryWrite: {
            // Any format other than 16-bit is read as three bytes per pixel.
            const int perPixel = (colmod_ & 7) == 5 ? 2 : 3;
            pixelBytes_[pixelByte_++] = value;
            if (pixelByte_ < perPixel) break;
            pixelByte_ = 0;
            // 16-bit pixels arrive high byte first. In 18-bit pixels the upper six bits of each
            // byte count and the lower two are ignored.
            StorePixel(perPixel == 2 ? Rgb565To666(static_cast<uint16_t>(pixelBytes_[0] << 8 | pixelBytes_[1]))
                                     : (static_cast<uint32_t>(pixelBytes_[0] >> 2) << 12) |
                                           ((pixelBytes_[1] >> 2) << 6) | (pixelBytes_[2] >> 2));
            break;
        }
        default:
            break;  // parameters of commands that do not change the picture
    }
}

// The order matters: exchange first, then the bounds test in memory terms, then the mirrors, which
// keep a valid position valid. With exchange and column mirror on 240x320, column 0, page 0
// becomes cell 239. On false, *index is left untouched.
bool DcsDisplay::Cell(uint8_t m, int column, int page, size_t *index) const {
    int c = column, r = page;
    if (m & kMV) {
        c = page;
        r = column;
    }
    if (c < 0 || r < 0 || c >= controller_->columns || r >= controller_->pages) return false;
    if (m & kMX) c = controller_->columns - 1 - c;
    if (m & kMY) r = controller_->pages - 1 - r;
    *index = static_cast<size_t>(r) * controller_->columns + c;
    return true;
}

void DcsDisplay::StorePixel(uint32_t rgb666) {
    ++pixelWrites_;
    size_t i = 0;
    if (Cell(madctl_, col_, page_, &i)) {
        memory_[i] = rgb666;
    } else {
        // A pixel beyond the memory is lost but still advances the write position, so the pixels
        // after it land where they should.
        ++outsideWrites_;
    }
    // The write position runs along the column range, then down the pages,
    // and wraps to the window's start.
    if (++col_ > colEnd_) {
        col_ = colStart_;
        if (++page_ > pageEnd_) page_ = pageStart_;
    }
}

// The viewer's landscape is the glass under the mounting's access control;
// the screen is its centre.
uint32_t DcsDisplay::Shown(int x, int y) const {
    // No range check: x and y must lie within the screen.
    const int32_t i = screenCells_[static_cast<size_t>(y) * kWidth + x];
    if (i < 0) return 0;
    uint32_t v = memory_[static_cast<size_t>(i)];
    // Colours are right when the BGR bit matches the glass, so red and blue trade places only on a
    // mismatch. Inversion works alike, the mask turning each channel v into 63 - v.
    if (((madctl_ & kBGR) != 0) != controller_->bgrGlass) v = SwapRedBlue(v);
    if (inverted_ != controller_->invertedGlass) v ^= 0x3FFFF;
    return v;
}

uint16_t DcsDisplay::Pixel(int x, int y) const { return Rgb666To565(Shown(x, y)); }

// The value is stored for the present BGR and inversion settings, so Pixel reads the same colour
// back until one of them changes.
void DcsDisplay::SetPixel(int x, int y, uint16_t rgb565) {
    const int32_t i = screenCells_[static_cast<size_t>(y) * kWidth + x];
    if (i < 0) return;
    // The inverse of Shown's colour steps: each undoes itself.
    uint32_t v = Rgb565To666(rgb565);
    if (inverted_ != controller_->invertedGlass) v ^= 0x3FFFF;
    if (((madctl_ & kBGR) != 0) != controller_->bgrGlass) v = SwapRedBlue(v);
    memory_[static_cast<size_t>(i)] = v;
}

const uint8_t *DcsDisplay::Indices() {
    // Each palette colour as the glass shows it from a 16-bit and from an
    // 18-bit pixel (the two differ in the lowest red and blue bits).
    uint32_t from16[16], from18[16];
    for (int i = 0; i < 16; ++i) {
        from16[i] = Rgb565To666(PaletteRgb565(i));
        const uint8_t *c = VL_VgaPaletteRgb[i];
        // Keeps the upper six bits, as Parameter does for 18-bit pixels. A red of 170 gives 42
        // here but 43 by the 16-bit path, so both forms must be accepted.
        from18[i] = (static_cast<uint32_t>(c[0] >> 2) << 12) | ((c[1] >> 2) << 6) | (c[2] >> 2);
    }
    // The count covers the latest call only, and stays 0 while the glass shows nothing.
    foreign_ = 0;
    const bool showing = Showing();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint8_t &out = indices_[static_cast<size_t>(y) * kWidth + x];
            out = 0;
            if (!showing) continue;
            const uint32_t v = Shown(x, y);
            int found = -1;
            for (int k = 0; k < 16 && found < 0; ++k) {
                if (from16[k] == v || from18[k] == v) found = k;
            }
            // Index 0 is also true black, so this count is what tells an unmatched colour from it.
            if (found < 0) ++foreign_;
            out = static_cast<uint8_t>(found < 0 ? 0 : found);
        }
    }
    // The buffer belongs to the display and the next call overwrites it, so copy it to compare two
    // screens.
    return indices_.data();
}

}  // namespace avrboard

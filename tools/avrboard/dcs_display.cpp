// dcs_display.cpp - the emulated display controller.
#include "dcs_display.h"

#include "VL_GIALCOM.h"
#include "VL_HOSTSHOT.h"

namespace avrboard {

namespace {

constexpr uint8_t kNop = 0x00, kSwReset = 0x01, kSleepOut = 0x11, kDisplayOn = 0x29, kDisplayOff = 0x28;
constexpr uint8_t kColumnSet = 0x2A, kPageSet = 0x2B, kMemoryWrite = 0x2C, kMadctl = 0x36, kColmod = 0x3A;

}  // namespace

// The mask keeps the index within the 16 colours. Each 8-bit channel loses its low bits to fit
// 5-6-5: red 0xAA, green 0x55, blue 0 become 21, 21, 0 and pack to 0xAAA0.
uint16_t DcsDisplay::PaletteRgb565(int index) {
    const uint8_t *c = VL_VgaPaletteRgb[index & 0x0F];
    return static_cast<uint16_t>(((c[0] >> 3) << 11) | ((c[1] >> 2) << 5) | (c[2] >> 3));
}

// indices_ takes its size from pixels_, so pixels_ must stay declared before it in the class.
DcsDisplay::DcsDisplay() : pixels_(static_cast<size_t>(kWidth) * kHeight, 0), indices_(pixels_.size(), 0) {}

// With kNop as the command, data bytes that follow are ignored until a new command arrives, and a
// half-received pixel is dropped. The address window survives.
void DcsDisplay::Deselect() {
    command_ = kNop;
    haveHigh_ = false;
}

void DcsDisplay::Byte(uint8_t value, bool data) {
    ++bytes_;
    if (!data) {
        command_ = value;
        paramCount_ = 0;
        haveHigh_ = false;
        switch (value) {
            // Each memory write command restarts at the window's corner, so a picture cannot be
            // continued by sending the command again.
            case kMemoryWrite:
                col_ = colStart_;
                page_ = pageStart_;
                break;
            case kNop: case kSwReset: case kSleepOut: case kDisplayOn: case kDisplayOff:
            case kColumnSet: case kPageSet: case kMadctl: case kColmod:
                break;
            default:
                ++unknown_;
                break;
        }
        return;
    }
    switch (command_) {
        case kColumnSet:
        case kPageSet:
            if (paramCount_ < 4) params_[paramCount_++] = value;
            // The range takes effect only with its fourth byte: 00 10 01 3F sets 16 to 319. A
            // reversed range is counted but still stored.
            if (paramCount_ == 4) {
                const int start = (params_[0] << 8) | params_[1];
                const int end = (params_[2] << 8) | params_[3];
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
        case kMemoryWrite:
            if (!haveHigh_) {
                high_ = value;
                haveHigh_ = true;
                break;
            }
            haveHigh_ = false;
            ++pixelWrites_;
            // A window may reach beyond the panel, as its bounds are 16-bit values. Such pixels
            // are only counted, yet the position still advances, so later pixels land where they
            // should.
            if (col_ < kWidth && page_ < kHeight) {
                pixels_[static_cast<size_t>(page_) * kWidth + col_] = static_cast<uint16_t>((high_ << 8) | value);
            } else {
                ++outsideWrites_;
            }
            // The write position runs along the column range, then down the
            // pages, and wraps to the window's start.
            if (++col_ > colEnd_) {
                // A window of columns 10 to 11 and pages 5 to 6 fills (10,5), (11,5), (10,6),
                // (11,6), then starts over at (10,5).
                col_ = colStart_;
                if (++page_ > pageEnd_) page_ = pageStart_;
            }
            break;
        default:
            break;  // parameters of commands that do not change the picture
    }
}

// Rebuilds the whole index buffer from pixels_ on each call, so the foreign count describes the
// latest call and not a running total. The returned pointer refers to that same buffer, which the
// next call overwrites.
const uint8_t *DcsDisplay::Indices() {
    uint16_t palette[16];
    for (int i = 0; i < 16; ++i) palette[i] = PaletteRgb565(i);
    foreign_ = 0;
    for (size_t i = 0; i < pixels_.size(); ++i) {
        int found = -1;
        // The search stops at the first match, so if two palette entries share an RGB565 value the
        // lower index is reported.
        for (int k = 0; k < 16; ++k) {
            if (palette[k] == pixels_[i]) {
                found = k;
                break;
            }
        }
        if (found < 0) ++foreign_;
        indices_[i] = static_cast<uint8_t>(found < 0 ? 0 : found);
    }
    return indices_.data();
}

}  // namespace avrboard

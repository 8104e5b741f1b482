// touch_panel.cpp - the simulated resistive touch panel and its controller.
#include "touch_panel.h"

#include <algorithm>
#include <cmath>

namespace avrboard {

PanelTransform PanelTransform::Default() {
    PanelTransform t;
    t.xa = 0.25;
    t.xb = -14.8;
    t.xc = 3850;
    t.ya = 11.1;
    t.yb = 0.4;
    t.yc = 260;
    return t;
}

TouchPanel::TouchPanel(const TouchPanelOptions &options) : opt_(options), rng_(options.seed) {
    pulseStart_ = pulseEnd_ = 0;
    AdvancePulses(0);
}

void TouchPanel::RawOf(int x, int y, double *rawX, double *rawY) const {
    const double cx = x + 0.5, cy = y + 0.5;
    *rawX = opt_.transform.xa * cx + opt_.transform.xb * cy + opt_.transform.xc;
    *rawY = opt_.transform.ya * cx + opt_.transform.yb * cy + opt_.transform.yc;
}

void TouchPanel::PenDown(int x, int y, uint64_t) {
    x_ = x;
    y_ = y;
    if (!down_) sinceChange_ = 0;
    down_ = true;
}

void TouchPanel::PenMove(int x, int y, uint64_t) {
    x_ = x;
    y_ = y;
}

void TouchPanel::PenUp(uint64_t now) {
    if (down_) sinceChange_ = 0;
    down_ = false;
    // No spurious pulse is under way at the moment the pen leaves.
    pulseStart_ = pulseEnd_ = now;
    AdvancePulses(now);
}

void TouchPanel::ChipSelect(bool low, uint64_t) {
    if (!low) out_.clear();
    selected_ = low;
}

uint16_t TouchPanel::Noisy(double value) {
    if (std::uniform_int_distribution<int>(0, 999)(rng_) < opt_.outlierPerMille) {
        return static_cast<uint16_t>(std::uniform_int_distribution<int>(0, 4095)(rng_));
    }
    const int n = opt_.noise > 0 ? std::uniform_int_distribution<int>(-opt_.noise, opt_.noise)(rng_) : 0;
    const long v = std::lround(value) + n;
    return static_cast<uint16_t>(std::min(4095L, std::max(0L, v)));
}

// Channels 101 X, 001 Y, 011 Z1, 100 Z2; the others (temperature, supply,
// auxiliary input) give a fixed mid value.
uint16_t TouchPanel::Convert(uint8_t channel) {
    double rx, ry;
    RawOf(x_, y_, &rx, &ry);
    if (!down_) {
        // The plates do not touch: the position channels float, and no
        // current flows for the pressure measurement.
        switch (channel) {
            case 5: case 1: return static_cast<uint16_t>(std::uniform_int_distribution<int>(0, 4095)(rng_));
            case 3: return Noisy(0);
            case 4: return Noisy(4095);
            default: return 2048;
        }
    }
    // Z1 and Z2 such that X * (Z2 - Z1) / Z1 is the pen's touch resistance.
    const double z1 = 700 + 0.1 * ry;
    switch (channel) {
        case 5: return Noisy(rx);
        case 1: return Noisy(ry);
        case 3: return Noisy(z1);
        case 4: return Noisy(std::min(4095.0, z1 + opt_.pressResistance * z1 / std::max(rx, 1.0)));
        default: return 2048;
    }
}

uint8_t TouchPanel::Exchange(uint8_t mosi, uint64_t) {
    if (!selected_) return 0;
    uint8_t miso = 0;
    if (!out_.empty()) {
        miso = out_.front();
        out_.erase(out_.begin());
    }
    if ((mosi & 0x80) != 0) {  // a control byte: start bit first
        const uint8_t channel = static_cast<uint8_t>((mosi >> 4) & 7);
        uint16_t v = Convert(channel);
        if ((mosi & 0x08) != 0) v = static_cast<uint16_t>(v >> 4);  // 8-bit mode
        const int bits = (mosi & 0x08) != 0 ? 8 : 12;
        // One busy clock, then the result MSB first, in the next two bytes.
        const uint16_t word = static_cast<uint16_t>(v << (15 - bits));
        out_.assign({static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word)});
        irqEnabled_ = (mosi & 0x01) == 0;  // power-down bit 0: the pen interrupt stays on when 0
        ++sinceChange_;
    }
    return miso;
}

void TouchPanel::AdvancePulses(uint64_t now) {
    if (opt_.pulseEveryMs <= 0) return;
    const uint64_t msCycles = opt_.frequency / 1000;
    while (pulseEnd_ <= now) {
        const uint64_t gap = std::uniform_int_distribution<uint64_t>(1, 2 * opt_.pulseEveryMs * msCycles)(rng_);
        const uint64_t len = std::uniform_int_distribution<uint64_t>(msCycles / 100, opt_.pulseMaxUs * msCycles / 1000)(rng_);
        pulseStart_ = pulseEnd_ + gap;
        pulseEnd_ = pulseStart_ + len;
    }
}

bool TouchPanel::IrqHigh(uint64_t now) {
    if (!irqEnabled_) return true;
    if (down_) return false;
    AdvancePulses(now);
    return !(opt_.pulseEveryMs > 0 && now >= pulseStart_ && now < pulseEnd_);
}

}  // namespace avrboard

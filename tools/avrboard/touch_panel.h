// touch_panel.h - a resistive touch panel with an XPT2046-class controller,
// as the firmware sees it: SPI bytes exchanged while its chip select is
// low, and the active-low pen interrupt pin. The pen's pixel goes through a
// panel transform that is not the identity (the plates are mounted rotated
// a quarter turn, mirrored, offset, with unequal scales and a little skew),
// every conversion gets seeded noise and now and then a wild value, and
// while no pen is down the interrupt line gives short spurious pulses.
// Time is the caller's, in CPU cycles; nothing depends on wall time. Knows
// nothing of simavr: the harness attaches it to the part's pins.
#ifndef AVRBOARD_TOUCH_PANEL_H
#define AVRBOARD_TOUCH_PANEL_H

#include <cstdint>
#include <random>
#include <vector>

namespace avrboard {

// raw = A * (x + 0.5) + B * (y + 0.5) + C per raw axis, x and y in pixels:
// the point a pixel's centre presses.
struct PanelTransform {
    double xa, xb, xc;  // raw X (the controller's X plate)
    double ya, yb, yc;  // raw Y
    // The default: raw X falls as the screen's y grows (quarter turn and
    // mirror), raw Y grows with the screen's x, the plates overhang the
    // screen by a few pixels and each axis has its own scale.
    static PanelTransform Default();
};

struct TouchPanelOptions {
    uint32_t seed = 1;
    PanelTransform transform = PanelTransform::Default();
    // Raw units, uniform in -noise..noise on every conversion. The decoder's
    // mean of the middle three stays within the noise (less a unit of its
    // rounding) of the truth: at 4, under half the default transform's
    // 11.1 raw units a pixel, so a press on a control's outermost pixel
    // lands there whatever the seed.
    int noise = 4;
    int outlierPerMille = 20;      // conversions that give any 12-bit value
    uint32_t frequency = 16000000; // cycles a second
    // Spurious pen interrupt pulses while no pen is down: one on average
    // every pulseEveryMs, each lasting up to pulseMaxUs.
    int pulseEveryMs = 40;         // 0: none
    int pulseMaxUs = 200;
    int pressResistance = 900;     // the touch resistance a pressing pen gives, in the decoder's units
};

class TouchPanel {
public:
    explicit TouchPanel(const TouchPanelOptions &options = TouchPanelOptions());

    // The pen: down at a pixel, dragged to another, lifted.
    void PenDown(int x, int y, uint64_t now);
    void PenMove(int x, int y, uint64_t now);
    void PenUp(uint64_t now);
    bool penDown() const { return down_; }
    int x() const { return x_; }
    int y() const { return y_; }

    // The chip select pin (low selects); a rise ends the exchange in
    // progress, as the controller's serial interface resets.
    void ChipSelect(bool low, uint64_t now);
    // One byte each way while selected; 0 comes back when not selected
    // (DOUT is high-impedance then; the bus reads its pull-down).
    uint8_t Exchange(uint8_t mosi, uint64_t now);
    // The pen interrupt pin's level: false (low) while touched, or during a
    // spurious pulse, unless the last conversion's power-down bits turned
    // the interrupt off.
    bool IrqHigh(uint64_t now);

    // Conversions started since the pen last went down or up: the firmware
    // has seen the change once it is not 0.
    uint64_t conversionsSinceChange() const { return sinceChange_; }
    // The raw position a pixel gives, without noise (what a perfect
    // controller would convert).
    void RawOf(int x, int y, double *rawX, double *rawY) const;

private:
    uint16_t Convert(uint8_t channel);
    uint16_t Noisy(double value);
    void AdvancePulses(uint64_t now);

    TouchPanelOptions opt_;
    std::mt19937 rng_;
    bool down_ = false;
    int x_ = 0, y_ = 0;
    bool selected_ = false;
    bool irqEnabled_ = true;
    std::vector<uint8_t> out_;  // bytes the controller shifts out next
    uint64_t sinceChange_ = 0;
    uint64_t pulseStart_ = 0, pulseEnd_ = 0;  // the current or next spurious pulse
};

}  // namespace avrboard

#endif  // AVRBOARD_TOUCH_PANEL_H

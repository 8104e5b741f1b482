// VL_AVRTOUCH.cpp - the touch panel as the AVR port's pointer source: an
// XPT2046-class controller on the display's SPI bus with its own chip
// select and pen interrupt line (VL_AVRDEVPINS.h), read at F_CPU/8 (2 MHz,
// within what the controller takes; the display keeps its F_CPU/2), decoded
// by VL_TOUCH and mapped to pixels by the calibration in EEPROM (VL_TCAL).
//
// The bus is handed over whole by the port's shared-bus transaction
// (VL_AVRSPISHARE.h), the touch chip select low only inside it.
#include "VL_AVRTOUCH.h"

#include <avr/eeprom.h>
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>

#include "VL_AVRDEVPINS.h"
#include "VL_AVRPINS.h"
#include "VL_AVRSPISHARE.h"
#include "VL_INSRC.h"
#include "VL_PCAL.h"
#include "VL_TOUCH.h"

namespace {

VL_TCALMAP gMap;
BOOL gCalibrated;
INT16 gX, gY;  // the last pixel, kept while the pen is up

// The controller's transaction on the shared bus: its clock F_CPU/16,
// doubled to F_CPU/8.
void Take(VL_AVRSPISAVED *pSaved) {
    VL_AvrSpiBegin(_BV(SPR0), _BV(SPI2X), pSaved);
    VL_AVR_TOUCH_CS_PORT &= static_cast<UINT8>(~_BV(VL_AVR_TOUCH_CS_BIT));
}

void Give(const VL_AVRSPISAVED *pSaved) {
    VL_AVR_TOUCH_CS_PORT |= _BV(VL_AVR_TOUCH_CS_BIT);
    VL_AvrSpiEnd(pSaved);
}

// One poll: the pen interrupt first; the controller only when it says
// touched or the pen is down.
BOOL Poll() {
    const BOOL irq = (VL_AVR_TOUCH_IRQ_PIN & _BV(VL_AVR_TOUCH_IRQ_BIT)) == 0 ? TRUE : FALSE;
    if (!irq && !VL_AvrTouchState.Down) return VL_TouchPoll(&VL_AvrTouchState, FALSE, 0);
    VL_TOUCHREADING r;
    VL_AVRSPISAVED saved;
    Take(&saved);
    VL_TouchConvert(&r);
    Give(&saved);
    return VL_TouchPoll(&VL_AvrTouchState, irq, &r);
}

INT16 Clamp(INT16 v, INT16 hi) { return v < 0 ? 0 : v > hi ? hi : v; }

BOOL gReportedDown;  // the pen as the pointer was last sampled

// The pixel of the decoded pen, on the screen.
void Pixel(INT16 *px, INT16 *py) {
    INT16 x, y;
    VL_TouchCalApply(&gMap, VL_AvrTouchState.X, VL_AvrTouchState.Y, &x, &y);
    *px = Clamp(x, 319);
    *py = Clamp(y, 239);
}

}  // namespace

VL_TOUCHSTATE VL_AvrTouchState;

// Timer 0's tick only wakes the key source's sleep, which then polls the
// pen (VL_AvrTouchChanged): a pen going down, a drag and a lift are seen
// within a millisecond.
EMPTY_INTERRUPT(TIMER0_COMPA_vect);

extern "C" {

// Before main and the display's first byte: T_CS high, so that the
// controller ignores the display's traffic, and the tick started (CTC at
// F_CPU/64, a match every 250 ticks: a millisecond at 16 MHz).
void VL_AvrTouchStart(void) __attribute__((naked, used, section(".init7")));
void VL_AvrTouchStart(void) {
    VL_AVR_TOUCH_CS_PORT |= _BV(VL_AVR_TOUCH_CS_BIT);
    VL_AVR_TOUCH_CS_DDR |= _BV(VL_AVR_TOUCH_CS_BIT);
    TCCR0A = _BV(WGM01);
    TCCR0B = _BV(CS01) | _BV(CS00);
    OCR0A = 249;
    TIMSK0 = _BV(OCIE0A);
}

UINT8 VL_TouchSpiExchange(UINT8 Byte) { return VL_AvrSpiTransfer(Byte); }

// Pins (chip select high, the interrupt line with its pull-up: the
// controller's output only pulls low), the pen up, the calibration from
// EEPROM or the uncalibrated map. A panel is always taken to be present.
BOOL VL_PointerSourceReset(void) {
    VL_AVR_TOUCH_CS_PORT |= _BV(VL_AVR_TOUCH_CS_BIT);
    VL_AVR_TOUCH_CS_DDR |= _BV(VL_AVR_TOUCH_CS_BIT);
    VL_AVR_TOUCH_IRQ_PORT |= _BV(VL_AVR_TOUCH_IRQ_BIT);
    VL_TouchInit(&VL_AvrTouchState, VL_TOUCH_THRESHOLD);
    UINT8 rec[VL_TCAL_RECORD_BYTES];
    eeprom_read_block(rec, reinterpret_cast<const void *>(VL_AVR_TOUCH_EEPROM), sizeof rec);
    VL_TCALPOINT p[3];
    gCalibrated = VL_TouchCalUnpack(rec, p, &gMap);
    if (!gCalibrated) {
        // The raw range straight onto a 320 x 240 screen, until a
        // calibration is stored. Built here: a constant table would be
        // copied to RAM.
        p[0].RawX = 0, p[0].RawY = 0, p[0].ScreenX = 0, p[0].ScreenY = 0;
        p[1].RawX = 4095, p[1].RawY = 0, p[1].ScreenX = 319, p[1].ScreenY = 0;
        p[2].RawX = 0, p[2].RawY = 4095, p[2].ScreenX = 0, p[2].ScreenY = 239;
        VL_TouchCalCompute(p, &gMap);
    }
    return TRUE;
}

void VL_PointerSourceSample(INT16 *px, INT16 *py, UINT8 *pButtons, BOOL Take) {
    (void)Take;
    const BOOL down = Poll();
    if (down) Pixel(&gX, &gY);
    gReportedDown = down;
    *px = gX;
    *py = gY;
    *pButtons = down ? 1 : 0;
}

void VL_PointerSourceCursor(BOOL Show) { (void)Show; }

BOOL VL_AvrTouchChanged(void) {
    const BOOL down = Poll();
    if (down != gReportedDown) return TRUE;
    if (!down) return FALSE;
    INT16 x, y;
    Pixel(&x, &y);
    return x != gX || y != gY ? TRUE : FALSE;
}

BOOL VL_AvrTouchCalibrated(void) { return gCalibrated; }

BOOL VL_AvrTouchRaw(UINT16 *pRawX, UINT16 *pRawY) {
    const BOOL down = Poll();
    *pRawX = VL_AvrTouchState.X;
    *pRawY = VL_AvrTouchState.Y;
    return down;
}

BOOL VL_AvrTouchWanted(void) {
    VL_PointerSourceReset();
    if (!gCalibrated) return TRUE;
    set_sleep_mode(SLEEP_MODE_IDLE);
    for (UINT8 i = 0; i < VL_AVR_TOUCH_HOLD_TICKS; ++i) {
        if (VL_AVR_TOUCH_IRQ_PIN & _BV(VL_AVR_TOUCH_IRQ_BIT)) return FALSE;
        sleep_mode();  // the tick, or any other interrupt, wakes it
    }
    return TRUE;
}

BOOL VL_GetPointerReading(INT16 x, INT16 y, UINT16 *pReadingX, UINT16 *pReadingY) {
    (void)x;
    (void)y;
    *pReadingX = VL_AvrTouchState.X;
    *pReadingY = VL_AvrTouchState.Y;
    return VL_AvrTouchState.Down;
}

BOOL VL_SetPointerCalibration(const UINT16 *Readings, const INT16 *Pixels, BOOL Keep) {
    VL_TCALPOINT p[3];
    for (UINT8 i = 0; i < 3; ++i) {
        p[i].RawX = Readings[2 * i];
        p[i].RawY = Readings[2 * i + 1];
        p[i].ScreenX = Pixels[2 * i];
        p[i].ScreenY = Pixels[2 * i + 1];
    }
    if (Keep) return VL_AvrTouchStore(p);
    VL_TCALMAP m;
    if (!VL_TouchCalCompute(p, &m)) return FALSE;
    gMap = m;
    return TRUE;
}

BOOL VL_AvrTouchStore(const VL_TCALPOINT *Points) {
    VL_TCALMAP m;
    if (!VL_TouchCalCompute(Points, &m)) return FALSE;
    UINT8 rec[VL_TCAL_RECORD_BYTES];
    VL_TouchCalPack(Points, rec);
    eeprom_update_block(rec, reinterpret_cast<void *>(VL_AVR_TOUCH_EEPROM), sizeof rec);
    gMap = m;
    gCalibrated = TRUE;
    return TRUE;
}

}  // extern "C"

// fuzz_touch.cpp - the touch decoders fed anything: readings of any 16-bit
// values (given whole, or as the controller's bytes on the wire) with any
// pen interrupt, calibration point sets and EEPROM records
// of any bytes. The properties: the pen goes down only with the interrupt
// and a pressed reading, up only with neither; a record that unpacks packs
// back to the same bytes; a map that computes gives, for every raw value,
// the pixel a double reference gives (within the 16-bit limits), so no
// product overflows; and UBSan sees no undefined arithmetic.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "VL_TCAL.h"
#include "VL_TOUCH.h"
#include "fuzzcheck.h"

namespace {

fuzz::Input *gIn = nullptr;

}  // namespace

// The controller's replies are the fuzzer's bytes.
extern "C" UINT8 VL_TouchSpiExchange(UINT8) { return gIn->u8(); }

namespace {

void CheckMap(const VL_TCALMAP &m, fuzz::Input &in) {
    for (int i = 0; i < 8; ++i) {
        const UINT16 rx = in.u16(), ry = in.u16();
        INT16 sx, sy;
        VL_TouchCalApply(&m, rx, ry, &sx, &sy);
        const double dx = (rx & 0xFFF) - m.Rx2, dy = (ry & 0xFFF) - m.Ry2;
        auto limit = [](double q) { return std::fmin(16383.0, std::fmax(-16384.0, q)); };
        const double ex = m.Sx2 + limit(std::floor((static_cast<double>(m.Ax) * dx + m.Bx * dy) / 65536.0 + 0.5));
        const double ey = m.Sy2 + limit(std::floor((static_cast<double>(m.Ay) * dx + m.By * dy) / 65536.0 + 0.5));
        FUZZ_CHECK(sx == ex && sy == ey, "raw %u,%u gave %d,%d, not %.0f,%.0f", rx, ry, sx, sy, ex, ey);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::Input in(data, size);
    gIn = &in;
    VL_TOUCHSTATE s;
    VL_TouchInit(&s, in.u16());
    while (!in.empty()) {
        const uint8_t op = in.u8();
        if (op < 160) {
            VL_TOUCHREADING r;
            if (op < 120) {
                for (int i = 0; i < VL_TOUCH_SAMPLES; ++i) {
                    r.X[i] = in.u16();
                    r.Y[i] = in.u16();
                    r.Z1[i] = in.u16();
                    r.Z2[i] = in.u16();
                }
            } else {
                VL_TouchConvert(&r);  // from the bytes on the wire
                for (int i = 0; i < VL_TOUCH_SAMPLES; ++i) {
                    FUZZ_CHECK(r.X[i] <= 4095 && r.Y[i] <= 4095 && r.Z1[i] <= 4095 && r.Z2[i] <= 4095,
                               "a conversion over 12 bits");
                }
            }
            const BOOL irq = (op & 1) != 0 ? TRUE : FALSE;
            const bool none = (op & 2) != 0;
            const BOOL was = s.Down;
            const UINT16 px = s.X, py = s.Y;
            const BOOL now = VL_TouchPoll(&s, irq, none ? nullptr : &r);
            FUZZ_CHECK(now == s.Down && (now == TRUE || now == FALSE), "state %d", now);
            const bool pressed = !none && VL_TouchResistance(VL_TouchChannel(r.X, nullptr), VL_TouchChannel(r.Z1, nullptr),
                                                             VL_TouchChannel(r.Z2, nullptr)) < s.Threshold;
            if (!was && now) FUZZ_CHECK(irq && pressed, "down without the interrupt and the pressure");
            if (was && !now) FUZZ_CHECK(!irq && !pressed, "up while the interrupt or the pressure said touched");
            if (!now || !pressed) FUZZ_CHECK(s.X == px && s.Y == py, "moved without a pressed reading");
            FUZZ_CHECK(s.X <= 4095 && s.Y <= 4095, "position %u,%u", s.X, s.Y);
        } else if (op < 208) {
            VL_TCALPOINT p[3];
            for (VL_TCALPOINT &q : p) {
                q.RawX = in.u16() & (op & 1 ? 0xFFFF : 0x0FFF);
                q.RawY = in.u16() & (op & 1 ? 0xFFFF : 0x0FFF);
                q.ScreenX = static_cast<INT16>(op & 2 ? in.i16() : in.u16() % 600);
                q.ScreenY = static_cast<INT16>(op & 2 ? in.i16() : in.u16() % 600);
            }
            VL_TCALMAP m;
            if (VL_TouchCalCompute(p, &m)) {
                const long area = (static_cast<long>(p[0].RawX & 0xFFF) - (p[2].RawX & 0xFFF)) *
                                          ((p[1].RawY & 0xFFF) - (p[2].RawY & 0xFFF)) -
                                      (static_cast<long>(p[1].RawX & 0xFFF) - (p[2].RawX & 0xFFF)) *
                                          ((p[0].RawY & 0xFFF) - (p[2].RawY & 0xFFF));
                FUZZ_CHECK(std::labs(area) >= VL_TCAL_MIN_RAW_AREA, "area %ld", area);
                for (const INT32 c : {m.Ax, m.Bx, m.Ay, m.By}) {
                    FUZZ_CHECK(std::labs(static_cast<long>(c)) < VL_TCAL_COEFF_LIMIT, "coefficient %ld",
                               static_cast<long>(c));
                }
                CheckMap(m, in);
                UINT8 rec[VL_TCAL_RECORD_BYTES];
                VL_TouchCalPack(p, rec);
                VL_TCALPOINT q[3];
                VL_TCALMAP n;
                FUZZ_CHECK(VL_TouchCalUnpack(rec, q, &n), "a packed good set did not unpack");
                FUZZ_CHECK(std::memcmp(&m, &n, sizeof m) == 0, "the unpacked map differs");
            }
        } else {
            UINT8 rec[VL_TCAL_RECORD_BYTES];
            for (UINT8 &b : rec) b = in.u8();
            VL_TCALPOINT q[3];
            VL_TCALMAP m;
            if (VL_TouchCalUnpack(rec, q, &m)) {
                UINT8 again[VL_TCAL_RECORD_BYTES];
                VL_TouchCalPack(q, again);
                FUZZ_CHECK(std::memcmp(rec, again, sizeof rec) == 0, "a record unpacked but packs differently");
                CheckMap(m, in);
            }
        }
    }
    return 0;
}

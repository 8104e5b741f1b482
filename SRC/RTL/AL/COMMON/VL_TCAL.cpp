// VL_TCAL.cpp - three-point touch calibration and its EEPROM record.
#include "VL_TCAL.h"

#include "VL_SERFRAME.h"

namespace {

inline INT16 Raw12(UINT16 v) { return static_cast<INT16>(v & 0x0FFFu); }

// Not inlined: on an 8-bit part each 32-bit product written out in place
// costs more than the call.
__attribute__((noinline)) INT32 Cross(INT16 a, INT16 b, INT16 c, INT16 d) {
    return static_cast<INT32>(a) * d - static_cast<INT32>(b) * c;
}

inline INT32 Abs32(INT32 v) { return v < 0 ? -v : v; }

// n * 2^16 / d rounded to the nearest (halves away from 0) in *pQ, for
// d > 0 and |n| < 2^23, by long division: no product leaves 32 bits.
// FALSE when its magnitude reaches VL_TCAL_COEFF_LIMIT.
bool Q16(INT32 n, INT32 d, INT32 *pQ) {
    UINT32 r = static_cast<UINT32>(Abs32(n));
    const UINT32 den = static_cast<UINT32>(d);
    UINT32 q = r / den;
    if (q >= static_cast<UINT32>(VL_TCAL_COEFF_LIMIT >> 16)) return false;
    r -= q * den;
    // Sixteen fraction bits and one more to round by; r < d < 2^26.
    for (UINT8 i = 0; i < 17; ++i) {
        r <<= 1;
        q <<= 1;
        if (r >= den) {
            r -= den;
            q |= 1u;
        }
    }
    q = (q + 1u) >> 1;
    if (q >= static_cast<UINT32>(VL_TCAL_COEFF_LIMIT)) return false;
    *pQ = n < 0 ? -static_cast<INT32>(q) : static_cast<INT32>(q);
    return true;
}

// (a * dx + b * dy) / 2^16 to the nearest pixel (halves up), within
// -16384..16383. |a|, |b| < VL_TCAL_COEFF_LIMIT and |dx|, |dy| < 2^12 keep
// the sum inside 32 bits. Written without shifting a negative value.
INT16 Apply(INT32 a, INT32 b, INT16 dx, INT16 dy) {
    const INT32 t = a * dx + b * dy + 0x8000L;
    INT32 q;
    if (t >= 0) {
        q = static_cast<INT32>(static_cast<UINT32>(t) >> 16);
    } else {
        q = -static_cast<INT32>((static_cast<UINT32>(-t) + 0xFFFFu) >> 16);
    }
    if (q < -16384) q = -16384;
    if (q > 16383) q = 16383;
    return static_cast<INT16>(q);
}

void Put16(UINT8 *p, UINT16 v) {
    p[0] = static_cast<UINT8>(v);
    p[1] = static_cast<UINT8>(v >> 8);
}

UINT16 Get16(const UINT8 *p) { return static_cast<UINT16>(p[0] | (static_cast<UINT16>(p[1]) << 8)); }

UINT16 RecordCrc(const UINT8 *Record) {
    UINT16 crc = 0xFFFFu;
    for (UINT8 i = 0; i < VL_TCAL_RECORD_BYTES - 2; ++i) crc = VL_SerframeCrc(crc, Record[i]);
    return crc;
}

const UINT8 kMark0 = 'V';
const UINT8 kMark1 = 'T';
const UINT8 kVersion = 1;

}  // namespace

BOOL VL_TouchCalCompute(const VL_TCALPOINT *Points, VL_TCALMAP *Map) {
    for (UINT8 i = 0; i < 3; ++i) {
        const VL_TCALPOINT &p = Points[i];
        if (p.RawX > 0x0FFFu || p.RawY > 0x0FFFu) return FALSE;
        if (p.ScreenX < 0 || p.ScreenX > VL_TCAL_SCREEN_MAX || p.ScreenY < 0 || p.ScreenY > VL_TCAL_SCREEN_MAX) {
            return FALSE;
        }
    }
    const INT16 x2 = Raw12(Points[2].RawX), y2 = Raw12(Points[2].RawY);
    const INT16 dx0 = static_cast<INT16>(Raw12(Points[0].RawX) - x2);
    const INT16 dy0 = static_cast<INT16>(Raw12(Points[0].RawY) - y2);
    const INT16 dx1 = static_cast<INT16>(Raw12(Points[1].RawX) - x2);
    const INT16 dy1 = static_cast<INT16>(Raw12(Points[1].RawY) - y2);
    const INT16 dX0 = static_cast<INT16>(Points[0].ScreenX - Points[2].ScreenX);
    const INT16 dY0 = static_cast<INT16>(Points[0].ScreenY - Points[2].ScreenY);
    const INT16 dX1 = static_cast<INT16>(Points[1].ScreenX - Points[2].ScreenX);
    const INT16 dY1 = static_cast<INT16>(Points[1].ScreenY - Points[2].ScreenY);
    INT32 d = Cross(dx0, dy0, dx1, dy1);
    if (Abs32(d) < VL_TCAL_MIN_RAW_AREA) return FALSE;
    if (Abs32(Cross(dX0, dY0, dX1, dY1)) < VL_TCAL_MIN_SCREEN_AREA) return FALSE;
    // Solving S - S2 = a (x - x2) + b (y - y2) through points 0 and 1 by
    // Cramer's rule: a and b are these numerators over d.
    INT32 n[4] = {Cross(dX0, dy0, dX1, dy1), Cross(dx0, dX0, dx1, dX1), Cross(dY0, dy0, dY1, dy1),
                  Cross(dx0, dY0, dx1, dY1)};
    if (d < 0) {
        d = -d;
        for (UINT8 i = 0; i < 4; ++i) n[i] = -n[i];
    }
    INT32 q[4];
    for (UINT8 i = 0; i < 4; ++i) {
        if (!Q16(n[i], d, &q[i])) return FALSE;
    }
    Map->Ax = q[0];
    Map->Bx = q[1];
    Map->Ay = q[2];
    Map->By = q[3];
    Map->Rx2 = x2;
    Map->Ry2 = y2;
    Map->Sx2 = Points[2].ScreenX;
    Map->Sy2 = Points[2].ScreenY;
    return TRUE;
}

void VL_TouchCalApply(const VL_TCALMAP *Map, UINT16 RawX, UINT16 RawY, INT16 *pX, INT16 *pY) {
    const INT16 dx = static_cast<INT16>(Raw12(RawX) - Map->Rx2);
    const INT16 dy = static_cast<INT16>(Raw12(RawY) - Map->Ry2);
    *pX = static_cast<INT16>(Map->Sx2 + Apply(Map->Ax, Map->Bx, dx, dy));
    *pY = static_cast<INT16>(Map->Sy2 + Apply(Map->Ay, Map->By, dx, dy));
}

void VL_TouchCalPack(const VL_TCALPOINT *Points, UINT8 *Record) {
    Record[0] = kMark0;
    Record[1] = kMark1;
    Record[2] = kVersion;
    for (UINT8 i = 0; i < 3; ++i) {
        UINT8 *p = Record + 3 + 8 * i;
        Put16(p, Points[i].RawX);
        Put16(p + 2, Points[i].RawY);
        Put16(p + 4, static_cast<UINT16>(Points[i].ScreenX));
        Put16(p + 6, static_cast<UINT16>(Points[i].ScreenY));
    }
    const UINT16 crc = RecordCrc(Record);
    Record[VL_TCAL_RECORD_BYTES - 2] = static_cast<UINT8>(crc >> 8);
    Record[VL_TCAL_RECORD_BYTES - 1] = static_cast<UINT8>(crc);
}

BOOL VL_TouchCalUnpack(const UINT8 *Record, VL_TCALPOINT *Points, VL_TCALMAP *Map) {
    if (Record[0] != kMark0 || Record[1] != kMark1 || Record[2] != kVersion) return FALSE;
    const UINT16 crc = RecordCrc(Record);
    if (Record[VL_TCAL_RECORD_BYTES - 2] != static_cast<UINT8>(crc >> 8) ||
        Record[VL_TCAL_RECORD_BYTES - 1] != static_cast<UINT8>(crc)) {
        return FALSE;
    }
    VL_TCALPOINT p[3];
    for (UINT8 i = 0; i < 3; ++i) {
        const UINT8 *r = Record + 3 + 8 * i;
        p[i].RawX = Get16(r);
        p[i].RawY = Get16(r + 2);
        p[i].ScreenX = static_cast<INT16>(Get16(r + 4));
        p[i].ScreenY = static_cast<INT16>(Get16(r + 6));
    }
    if (!VL_TouchCalCompute(p, Map)) return FALSE;
    for (UINT8 i = 0; i < 3; ++i) Points[i] = p[i];
    return TRUE;
}

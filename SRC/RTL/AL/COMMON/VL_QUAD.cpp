// VL_QUAD.cpp - quadrature decoding by a state table.
#include "VL_QUAD.h"

#include "VL_ROM.h"

namespace {

const UINT8 kDetent = 3;  // both contacts open

// Quarter steps of each transition, indexed by (last << 2) | now: +1 along
// 11, 01, 00, 10, 11; -1 the other way; 0 for no change and for the
// impossible transitions that change both contacts at once.
const INT8 kTurn[16] VL_ROM_ATTR = {
    /* from 00 */ 0, -1, +1, 0,
    /* from 01 */ +1, 0, 0, -1,
    /* from 10 */ -1, 0, 0, +1,
    /* from 11 */ 0, +1, -1, 0,
};

}  // namespace

void VL_QuadInit(VL_QUAD *Quad) {
    Quad->Last = kDetent;
    Quad->Moved = 0;
}

INT8 VL_QuadSample(VL_QUAD *Quad, UINT8 Contacts) {
    const UINT8 now = static_cast<UINT8>(Contacts & 3u);
    const INT8 turn = static_cast<INT8>(VL_ROM_BYTE(&kTurn[(Quad->Last << 2) | now]));
    Quad->Last = now;
    // Bounded: a turn never goes past a detent without passing it.
    if (turn > 0 && Quad->Moved < 8) ++Quad->Moved;
    if (turn < 0 && Quad->Moved > -8) --Quad->Moved;
    if (now != kDetent) return 0;
    const INT8 moved = Quad->Moved;
    Quad->Moved = 0;
    if (moved >= 2) return 1;
    if (moved <= -2) return -1;
    return 0;
}

// The PS/2 key source's build check (avr_sources_check.cmake): starts the
// keyboard and reads keys.
#include "VL_AVRPS2.h"
#include "VL_INSRC.h"

volatile UINT16 gKey;

int main() {
    VL_AvrPs2Init();
    for (;;) {
        if (VL_KeySourceWaiting(FALSE)) gKey = VL_KeySourceRead();
    }
}

/* VL_CMFAULT.c - the fault report: every fault and every exception the port
 * does not serve ends here. It sends one line over UART0,
 *   'F' "exc=N pc=XXXXXXXX cfsr=XXXXXXXX hfsr=XXXXXXXX bfar=XXXXXXXX" '\n'
 * (N the exception number, pc where the faulting code was, the fault status
 * registers as they were) and halts, so the harness can tell a crash from a
 * program that ended. The handler runs on the main stack, apart from the
 * program's own, and writes the UART by polling. */
#include <stdint.h>

#include "VL_CMHW.h"
#include "VL_CMPORT.h"

/* CFSR bits that say the exception frame could not be pushed: the frame is
 * then not to be read (it lies in unmapped memory after a stack overflow). */
#define VL_CM_CFSR_STACKING_FAILED ((1u << 4) | (1u << 12))

void VL_CmReportFault(const uint32_t *Frame, uint32_t Exception);

/* Bit 2 of the exception return value tells which stack holds the frame. */
__attribute__((naked)) void VL_CmFaultEntry(void) {
    __asm volatile(
        "tst lr, #4\n"
        "ite eq\n"
        "mrseq r0, msp\n"
        "mrsne r0, psp\n"
        "mrs r1, ipsr\n"
        "b VL_CmReportFault\n");
}

static void SendText(const char *Text) {
    while (*Text != '\0') VL_CmSerialSend((uint8_t)*Text++);
}

static void SendHex(const char *Label, uint32_t Value) {
    SendText(Label);
    for (int shift = 28; shift >= 0; shift -= 4) VL_CmSerialSend((uint8_t)"0123456789ABCDEF"[(Value >> shift) & 0xFu]);
}

__attribute__((noreturn, used)) void VL_CmReportFault(const uint32_t *Frame, uint32_t Exception) {
    const uint32_t cfsr = VL_CM_SCB_CFSR;
    VL_CmSerialSend('F');
    SendText("exc=");
    Exception &= 0x1FFu;
    if (Exception >= 100u) VL_CmSerialSend((uint8_t)('0' + Exception / 100u));
    if (Exception >= 10u) VL_CmSerialSend((uint8_t)('0' + Exception / 10u % 10u));
    VL_CmSerialSend((uint8_t)('0' + Exception % 10u));
    if (cfsr & VL_CM_CFSR_STACKING_FAILED) {
        SendText(" stack-overflow");
    } else {
        SendHex(" pc=", Frame[6]);
    }
    SendHex(" cfsr=", cfsr);
    SendHex(" hfsr=", VL_CM_SCB_HFSR);
    SendHex(" bfar=", VL_CM_SCB_BFAR);
    VL_CmSerialSend('\n');
    VL_CmHalt();
}

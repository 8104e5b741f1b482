/* VL_CMFAULT.c - the fault report: every fault and every exception the port
 * does not serve ends here. It sends one line over UART0,
 *   'F' "exc=N pc=XXXXXXXX cfsr=XXXXXXXX hfsr=XXXXXXXX bfar=XXXXXXXX" '\n'
 * (N the exception number, pc where the faulting code was, the fault status
 * registers as they were; "stack-overflow" instead of pc when the program's
 * stack ran into its guard; " mmfar=XXXXXXXX" at the end when the MPU refused
 * an access and knows its address, e.g. a store through a null pointer or
 * into code) and halts, so the harness can tell a crash from a
 * program that ended. The handler runs on the main stack, apart from the
 * program's own, and writes the UART by polling. */
#include <stdint.h>

#include "VL_CMHW.h"
#include "VL_CMPORT.h"

/* CFSR bits that say the exception frame could not be pushed: the frame is
 * then not to be read. */
#define VL_CM_CFSR_STACKING_FAILED ((1u << 4) | (1u << 12))
#define VL_CM_CFSR_MMARVALID (1u << 7)

extern uint32_t VL_CmStackGuard[], VL_CmThreadStackBottom[];

static int InGuard(uint32_t Address) {
    return Address >= (uint32_t)VL_CmStackGuard && Address < (uint32_t)VL_CmThreadStackBottom;
}

/* The program's stack ran into the guard: an access there (the address the
 * MPU reports), a frame that could not be pushed, or a frame pushed into
 * the guard (the fault handler runs with the MPU off). */
static int StackOverflowed(const uint32_t *Frame, uint32_t Cfsr) {
    if (Cfsr & VL_CM_CFSR_STACKING_FAILED) return 1;
    if ((Cfsr & VL_CM_CFSR_MMARVALID) && InGuard(VL_CM_SCB_MMFAR)) return 1;
    return InGuard((uint32_t)Frame);
}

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
    if (StackOverflowed(Frame, cfsr)) {
        SendText(" stack-overflow");
    } else {
        SendHex(" pc=", Frame[6]);
    }
    SendHex(" cfsr=", cfsr);
    SendHex(" hfsr=", VL_CM_SCB_HFSR);
    SendHex(" bfar=", VL_CM_SCB_BFAR);
    if (cfsr & VL_CM_CFSR_MMARVALID) SendHex(" mmfar=", VL_CM_SCB_MMFAR);
    VL_CmSerialSend('\n');
    VL_CmHalt();
}

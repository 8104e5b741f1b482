/* VL_CMBOOT.c - start-up of a VLKIT firmware on the Cortex-M3: the vector
 * table, the reset handler and the end of the program.
 *
 * The reset handler puts the program on its own stack (PSP, at the bottom of
 * RAM, see cortexm.ld) and leaves the main stack to exceptions, so a stack
 * overflow still reaches the fault handler. Then it sets up the MPU (stack
 * guard, read-only code), paints the unused stack (for the harness's high-water mark), copies .data,
 * clears .bss, starts UART0, runs static constructors and calls main. When main returns, the board
 * reports the end over the serial line and stops. */
#include <stdint.h>

#include "VL_CMCLOCK.h"
#include "VL_CMHW.h"
#include "VL_CMPORT.h"

extern uint32_t VL_CmStackGuard[], VL_CmThreadStackBottom[], VL_CmThreadStackTop[], VL_CmHandlerStackTop[];
extern uint32_t VL_CmDataStart[], VL_CmDataEnd[], VL_CmDataLoad[];
extern uint32_t VL_CmBssStart[], VL_CmBssEnd[];
extern uint32_t VL_CmFlashEnd[];
typedef void (*VL_CmInitFunc)(void);
extern VL_CmInitFunc VL_CmInitArrayStart[], VL_CmInitArrayEnd[];

int main(void);
void VL_CmReset(void);
void VL_CmFaultEntry(void);
void VL_CmUart0RxIrq(void);
void VL_CmSysTickIrq(void);

/* The 16 system exceptions and the board's 32 interrupts. Every slot that
 * the port does not serve goes to the fault entry, which names the
 * exception, so a stray interrupt is reported instead of hanging. */
typedef void (*VL_CmVector)(void);
__attribute__((section(".vectors"), used)) const VL_CmVector VL_CmVectors[16 + 32] = {
    (VL_CmVector)VL_CmHandlerStackTop, /* initial main stack pointer */
    VL_CmReset,
    VL_CmFaultEntry, /* NMI */
    VL_CmFaultEntry, /* HardFault */
    VL_CmFaultEntry, /* MemManage */
    VL_CmFaultEntry, /* BusFault */
    VL_CmFaultEntry, /* UsageFault */
    VL_CmFaultEntry, VL_CmFaultEntry, VL_CmFaultEntry, VL_CmFaultEntry, /* reserved */
    VL_CmFaultEntry, /* SVCall */
    VL_CmFaultEntry, /* DebugMonitor */
    VL_CmFaultEntry, /* reserved */
    VL_CmFaultEntry, /* PendSV */
    VL_CmSysTickIrq,
    [16 + 0] = VL_CmUart0RxIrq,
    [16 + 1] = VL_CmFaultEntry,
    [16 + 2 ... 16 + 31] = VL_CmFaultEntry,
};

/* Runs on the main stack until the first instructions move thread mode to
 * the process stack; nothing may be pushed before that. */
__attribute__((naked, noreturn)) void VL_CmReset(void) {
    __asm volatile(
        "ldr r0, =VL_CmThreadStackTop\n"
        "msr psp, r0\n"
        "movs r0, #2\n" /* CONTROL.SPSEL: thread mode uses PSP */
        "msr control, r0\n"
        "isb\n"
        "b VL_CmStart\n");
}

/* MPU region 0: the 256 bytes below the program's stack, no access at all
 * (size field 7 = 2^(7+1) bytes).
 * MPU region 1: everything the firmware image occupies from address 0 (the
 * vector table, code, constants and the .data image), rounded up to a power
 * of two as the MPU needs, read-only. This board's "flash" is RAM, so
 * without it a store through a null pointer silently rewrites the vector
 * table and a stray store rewrites code; with it both are MemManage faults
 * with the address in MMFAR. Vector fetches and code reads are unaffected.
 * Everything else keeps the default memory map (PRIVDEFENA). */
static void SetUpMpu(void) {
    VL_CM_MPU_RBAR = (uint32_t)VL_CmStackGuard | VL_CM_MPU_RBAR_VALID | 0u;
    VL_CM_MPU_RASR = VL_CM_MPU_RASR_XN | (7u << 1) | VL_CM_MPU_RASR_ENABLE;
    uint32_t sizeLog2 = 5u; /* the smallest region the MPU has: 32 bytes */
    while (sizeLog2 < 31u && (1u << sizeLog2) < (uint32_t)VL_CmFlashEnd) ++sizeLog2;
    VL_CM_MPU_RBAR = 0u | VL_CM_MPU_RBAR_VALID | 1u;
    VL_CM_MPU_RASR = VL_CM_MPU_RASR_AP_RO | VL_CM_MPU_RASR_C | ((sizeLog2 - 1u) << 1) | VL_CM_MPU_RASR_ENABLE;
    VL_CM_MPU_CTRL = VL_CM_MPU_CTRL_PRIVDEFENA | VL_CM_MPU_CTRL_ENABLE;
    __asm volatile("dsb\n isb" ::: "memory");
}

/* The word the unused part of the program's stack holds, so the harness
 * (cortexmboard --stack) can see how deep the stack went. */
#define VL_CM_STACK_PAINT 0x5AC3A55Cu

__attribute__((noreturn, used)) void VL_CmStart(void) {
    SetUpMpu();
    /* Everything below this frame, with a margin for the calls to come. */
    uint32_t *sp;
    __asm volatile("mov %0, sp" : "=r"(sp));
    for (uint32_t *w = VL_CmThreadStackBottom; w < sp - 16; ++w) *w = VL_CM_STACK_PAINT;
    uint32_t *src = VL_CmDataLoad;
    for (uint32_t *dst = VL_CmDataStart; dst < VL_CmDataEnd; ++dst, ++src) *dst = *src;
    for (uint32_t *dst = VL_CmBssStart; dst < VL_CmBssEnd; ++dst) *dst = 0;
    VL_CmSerialInit();
    for (VL_CmInitFunc *f = VL_CmInitArrayStart; f < VL_CmInitArrayEnd; ++f) (*f)();
    VL_CmClockStart();
    (void)main();
    VL_CmProgramEnded();
    VL_CmHalt();
}

void VL_CmHalt(void) {
    VL_CmMaskInterrupts();
    for (;;) VL_CmWaitForInterrupt();
}

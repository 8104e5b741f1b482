// VL_CMHW.h - the few registers the Cortex-M port touches on the mps2-an385
// board (Cortex-M3 system control space and the CMSDK APB UART0), written
// out by hand from the architecture and board documentation. Internal to the
// port.
#ifndef VL_CMHW_H
#define VL_CMHW_H

#include <stdint.h>

#define VL_CM_REG(addr) (*(volatile uint32_t *)(addr))

// SysTick: counts the 25 MHz processor clock down from RVR to 0.
#define VL_CM_SYST_CSR VL_CM_REG(0xE000E010u)
#define VL_CM_SYST_RVR VL_CM_REG(0xE000E014u)
#define VL_CM_SYST_CVR VL_CM_REG(0xE000E018u)
#define VL_CM_SYST_CSR_ENABLE 0x1u
#define VL_CM_SYST_CSR_TICKINT 0x2u
#define VL_CM_SYST_CSR_CPUCLK 0x4u
#define VL_CM_SYST_CSR_COUNTFLAG 0x10000u
#define VL_CM_CPU_HZ 25000000u

// System control block.
#define VL_CM_SCB_ICSR VL_CM_REG(0xE000ED04u)
#define VL_CM_SCB_ICSR_PENDSTCLR (1u << 25)
#define VL_CM_SCB_VTOR VL_CM_REG(0xE000ED08u)
#define VL_CM_SCB_CFSR VL_CM_REG(0xE000ED28u)
#define VL_CM_SCB_HFSR VL_CM_REG(0xE000ED2Cu)
#define VL_CM_SCB_MMFAR VL_CM_REG(0xE000ED34u)
#define VL_CM_SCB_BFAR VL_CM_REG(0xE000ED38u)

// Memory protection unit (8 regions on the Cortex-M3).
#define VL_CM_MPU_CTRL VL_CM_REG(0xE000ED94u)
#define VL_CM_MPU_RBAR VL_CM_REG(0xE000ED9Cu)
#define VL_CM_MPU_RASR VL_CM_REG(0xE000EDA0u)
#define VL_CM_MPU_CTRL_ENABLE 0x1u
#define VL_CM_MPU_CTRL_PRIVDEFENA 0x4u
#define VL_CM_MPU_RBAR_VALID 0x10u
#define VL_CM_MPU_RASR_ENABLE 0x1u
#define VL_CM_MPU_RASR_XN (1u << 28)
#define VL_CM_MPU_RASR_AP_RO (6u << 24) /* read-only, privileged or not */
#define VL_CM_MPU_RASR_C (1u << 17)      /* normal memory, write-through */
#define VL_CM_SCB_SHCSR VL_CM_REG(0xE000ED24u)

// NVIC: one enable bit per external interrupt.
#define VL_CM_NVIC_ISER0 VL_CM_REG(0xE000E100u)

// CMSDK APB timer 0: a 32-bit down counter on the 25 MHz peripheral clock.
#define VL_CM_TIMER0_CTRL VL_CM_REG(0x40000000u)
#define VL_CM_TIMER0_VALUE VL_CM_REG(0x40000004u)
#define VL_CM_TIMER0_RELOAD VL_CM_REG(0x40000008u)
#define VL_CM_TIMER_CTRL_ENABLE 0x1u

// CMSDK APB UART0 (one-byte receive and transmit buffers, no FIFO).
#define VL_CM_UART0_BASE 0x40004000u
#define VL_CM_UART_DATA VL_CM_REG(VL_CM_UART0_BASE + 0x00u)
#define VL_CM_UART_STATE VL_CM_REG(VL_CM_UART0_BASE + 0x04u)
#define VL_CM_UART_CTRL VL_CM_REG(VL_CM_UART0_BASE + 0x08u)
#define VL_CM_UART_INTSTATUS VL_CM_REG(VL_CM_UART0_BASE + 0x0Cu)
#define VL_CM_UART_BAUDDIV VL_CM_REG(VL_CM_UART0_BASE + 0x10u)
#define VL_CM_UART_STATE_TXFULL 0x1u
#define VL_CM_UART_STATE_RXFULL 0x2u
#define VL_CM_UART_CTRL_TXEN 0x1u
#define VL_CM_UART_CTRL_RXEN 0x2u
#define VL_CM_UART_CTRL_RXINT 0x8u
#define VL_CM_UART_INT_RX 0x2u
#define VL_CM_UART0_RX_IRQ 0u

static inline void VL_CmWaitForInterrupt(void) { __asm volatile("wfi" ::: "memory"); }
static inline void VL_CmMaskInterrupts(void) { __asm volatile("cpsid i" ::: "memory"); }
static inline void VL_CmUnmaskInterrupts(void) { __asm volatile("cpsie i\n isb" ::: "memory"); }
static inline uint32_t VL_CmPrimask(void) {
    uint32_t v;
    __asm volatile("mrs %0, primask" : "=r"(v));
    return v;
}

#endif  // VL_CMHW_H

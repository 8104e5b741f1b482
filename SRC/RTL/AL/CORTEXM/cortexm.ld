/* cortexm.ld - memory layout of a VLKIT firmware on the mps2-an385 board.
 *
 * Code and constant data (fonts included) live in the 4 MB SSRAM1 at
 * address 0, which this board treats as its flash. RAM is SSRAM2/3 at
 * 0x20000000. The program's stack sits at the very bottom of RAM and grows
 * down towards a 256-byte guard that the start-up code closes with the MPU
 * (the board's unused addresses below RAM would swallow writes silently):
 * an overflow faults at once instead of overwriting variables. The image
 * in flash (vector table at 0 included) is made read-only the same way, so
 * a store through a null pointer or into code faults too. Exceptions
 * run on a separate small stack above it, so the fault handler can still
 * report. */
MEMORY
{
  FLASH (rx)  : ORIGIN = 0x00000000, LENGTH = 4M
  RAM   (rwx) : ORIGIN = 0x20000000, LENGTH = 4M
}

ENTRY(VL_CmReset)

/* Sizes of the two stacks; a program may override them at link time.
 * cortexmboard --stack reports how much of them a program used. */
PROVIDE(VL_CmThreadStackSize = 2K);
PROVIDE(VL_CmHandlerStackSize = 1K);

SECTIONS
{
  .text :
  {
    KEEP(*(.vectors))
    *(.text .text.*)
    *(.rodata .rodata.*)
    . = ALIGN(4);
    /* Constructors of static objects, run by the reset handler. */
    VL_CmInitArrayStart = .;
    KEEP(*(SORT(.init_array.*)))
    KEEP(*(.init_array))
    VL_CmInitArrayEnd = .;
    . = ALIGN(4);
  } > FLASH

  /* Exception unwinding is not used (no exceptions), but libgcc may still
   * bring a small index along. */
  .ARM.exidx : { *(.ARM.exidx* .gnu.linkonce.armexidx.*) } > FLASH

  .stack (NOLOAD) :
  {
    VL_CmStackGuard = .; /* at the start of RAM: aligned for the MPU */
    . += 256;
    VL_CmThreadStackBottom = .;
    . += VL_CmThreadStackSize;
    . = ALIGN(8);
    VL_CmThreadStackTop = .;
    . += VL_CmHandlerStackSize;
    . = ALIGN(8);
    VL_CmHandlerStackTop = .;
  } > RAM

  .data : ALIGN(4)
  {
    VL_CmDataStart = .;
    *(.data .data.*)
    . = ALIGN(4);
    VL_CmDataEnd = .;
  } > RAM AT > FLASH
  VL_CmDataLoad = LOADADDR(.data);
  /* The end of the image in flash: the start-up code makes everything below
   * it read-only with the MPU. */
  VL_CmFlashEnd = LOADADDR(.data) + SIZEOF(.data);

  .bss (NOLOAD) : ALIGN(4)
  {
    VL_CmBssStart = .;
    *(.bss .bss.* COMMON)
    . = ALIGN(4);
    VL_CmBssEnd = .;
  } > RAM

  /* Position-independent code would need a global offset table filled in
   * at start-up; the firmware is built without it. */
  .got : { *(.got .got.*) } > RAM
  ASSERT(SIZEOF(.got) == 0, "position-independent code in a firmware: build it without -fPIC")

  /* There is no heap: _sbrk is deliberately not provided, so anything that
   * pulls in malloc fails to link instead of growing into the frame buffer. */
}

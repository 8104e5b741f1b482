/* dos.ld - a VLKIT .COM program: one segment, loaded at offset 100h behind
 * the program segment prefix, code first (the entry is the first byte),
 * then the constant and initialised data, then BSS, which the start-up code
 * clears. The stack grows down from the segment's top. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

SECTIONS
{
    . = 0x100;
    .text : {
        KEEP(*(.text.start))
        *(.text .text.*)
    }
    .rodata : { *(.rodata .rodata.*) }
    .data : {
        *(.data .data.*)
        __image_end = .;
    }
    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.* COMMON)
        __bss_end = .;
    }
    /* Stack room the program needs below SP = FFFEh. */
    ASSERT(__bss_end <= 0xF000, "program too large for a .COM file (64 KB with 4 KB of stack)")
    /DISCARD/ : { *(.comment) *(.note.*) *(.eh_frame*) *(.init_array*) *(.fini_array*) }
}

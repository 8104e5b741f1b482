# VL_DOSSTART.S - entry of a VLKIT .COM program. DOS loads the image at
# offset 100h of one segment, with CS = DS = ES = SS and SP at the top of
# that segment. The compiled code addresses through 32-bit registers, so
# the upper halves of ESP and EBP must be 0. BSS is not in the file: it is
# cleared here, then VL_DosBoot runs the program and never returns.
        .code16gcc
        .section .text.start, "ax"
        .globl _start
_start:
        cld
        movzwl  %sp, %esp
        xorl    %ebp, %ebp
        movl    $__bss_start, %edi
        movl    $__bss_end, %ecx
        subl    %edi, %ecx
        xorb    %al, %al
        rep stosb
        calll   VL_DosBoot
1:      hlt
        jmp     1b
        .section .note.GNU-stack, "", @progbits

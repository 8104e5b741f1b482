# VL_DOSTESTS.S - interrupt entries of the dosboard session layer. Each
# saves every register, and if the caller is the program itself (its stack
# is in the program's segment) hands the saved frame to the layer's C++
# handler (VL_DOSTEST.cpp). The handler answers 1 when it served the call
# (its results are in the frame, returned by IRET) and 0 to pass the call
# on, unchanged, to the vector that was there before.
        .code16
        .section .text.vl_dostest_entries, "ax"

.macro ENTRY name, handler, old
        .globl \name
\name:
        pushw   %ds
        pushw   %es
        pushal
        movw    %ss, %ax
        movw    %cs, %bx
        cmpw    %ax, %bx
        jne     1f
        movw    %bx, %ds
        movw    %bx, %es
        cld
        movzwl  %sp, %eax
        calll   \handler
        testb   %al, %al
        jz      1f
        popal
        popw    %es
        popw    %ds
        iret
1:      popal
        popw    %es
        popw    %ds
        ljmp    *%cs:(\old)
.endm

        ENTRY VL_DosTestEntry06, VL_DosTestInt06, VL_DosTestOld06
        ENTRY VL_DosTestEntry10, VL_DosTestInt10, VL_DosTestOld10
        ENTRY VL_DosTestEntry16, VL_DosTestInt16, VL_DosTestOld16
        ENTRY VL_DosTestEntry33, VL_DosTestInt33, VL_DosTestOld33
        .section .note.GNU-stack, "", @progbits

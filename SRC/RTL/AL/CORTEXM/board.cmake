# The Cortex-M3 board's images (QEMU mps2-an385), built from the PC build:
# the sample programs and the board tests' own firmwares.
vlkit_board_firmware(CORTEXM mps2 COMPILER arm-none-eabi-gcc)
# The sample programs with a terminal's keys and no pointer.
vlkit_board_firmware(CORTEXM mps2-terminal COMPILER arm-none-eabi-gcc DESTINATION cortexm-terminal
                     ARGS -DVLKIT_INPUT=terminal)

# The board tests: QEMU's mps2-an385 (tools/cortexmboard).
vlkit_board(NAME cortexm HARNESS cortexmboard IMAGE_DIR ${PROJECT_BINARY_DIR}/cortexm SUFFIX .elf
            TOOLCHAIN arm-none-eabi-gcc BUILD "make cortexm")
# The terminal images: every keyboard-only session.
vlkit_board(NAME cortexm-terminal HARNESS cortexmboard IMAGE_DIR ${PROJECT_BINARY_DIR}/cortexm-terminal SUFFIX .elf
            TOOLCHAIN arm-none-eabi-gcc BUILD "make cortexm" PROGRAMS showcase widgets panel1 panel2 panel3 NO_POINTER)

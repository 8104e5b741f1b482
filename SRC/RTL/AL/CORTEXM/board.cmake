# The Cortex-M3 board's images (QEMU mps2-an385), built from the PC build:
# the sample programs and the board tests' own firmwares.
vlkit_board_firmware(CORTEXM mps2 COMPILER arm-none-eabi-gcc)

# The board tests: QEMU's mps2-an385 (tools/cortexmboard).
vlkit_board(NAME cortexm HARNESS cortexmboard IMAGE_DIR ${PROJECT_BINARY_DIR}/cortexm SUFFIX .elf
            TOOLCHAIN arm-none-eabi-gcc BUILD "make cortexm")

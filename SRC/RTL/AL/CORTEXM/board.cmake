# The harness that runs this port's programs, tools/cortexmboard: the board tests
# run it, and `make cortexm` prints the size table of its sizes.sh (the
# Makefile reads this line as it stands).
set(VLKIT_BOARD_HARNESS cortexmboard)

# The Cortex-M3 board's images (QEMU mps2-an385), built from the PC build:
# the sample programs and the board tests' own firmwares.
vlkit_board_firmware(CORTEXM mps2 COMPILER arm-none-eabi-gcc)

# The board tests: QEMU's mps2-an385 (tools/cortexmboard).
vlkit_board(NAME cortexm HARNESS ${VLKIT_BOARD_HARNESS} IMAGE_DIR ${CMAKE_BINARY_DIR}/cortexm SUFFIX .elf
            TOOLCHAIN arm-none-eabi-gcc BUILD "make cortexm")

# The Cortex-M3 board's images (QEMU mps2-an385), built from the PC build:
# the five programs and the board tests' own firmwares.
vlkit_board_firmware(CORTEXM mps2 COMPILER arm-none-eabi-gcc PROGRAMS showcase widgets panel1 panel2 panel3)

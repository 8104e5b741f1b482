# The boards the runner (tests/boards/runner.cmake) tests, one declaration
# each: the harness that runs an image, where the images are, the toolchain
# that builds them and the programs they exist for.

# Cortex-M3 on QEMU's mps2-an385 (make cortexm builds the images).
vlkit_board(NAME cortexm
            HARNESS qemuboard
            IMAGE_DIR ${CMAKE_BINARY_DIR}/cortexm
            SUFFIX .elf
            TOOLCHAIN arm-none-eabi-gcc
            BUILD "make cortexm"
            PROGRAMS widgets panel1 panel2 panel3 showcase)

# ATmega328P (widgets, panels) and ATmega2560 (showcase) in simavr with an
# SPI display controller (make avr-firmware builds the images).
vlkit_board(NAME avr
            HARNESS avrboard
            IMAGE_DIR ${CMAKE_BINARY_DIR}/avr
            SUFFIX .elf
            TOOLCHAIN avr-gcc
            BUILD "make avr-firmware"
            PROGRAMS widgets panel1 panel2 panel3 showcase)

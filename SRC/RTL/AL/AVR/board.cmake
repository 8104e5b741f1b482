# The AVR boards' images, built from the PC build: every sample program but
# the showcase (which needs more flash), the footprint fixture and the port's
# test firmware on the ATmega328P, the showcase on the ATmega2560.
vlkit_board_firmware(AVR atmega328p COMPILER avr-gcc EXCEPT showcase EXTRA fixture
                     ARGS -DVLKIT_MCU=atmega328p -DVLKIT_AVR_TEST_FIRMWARE=ON)
vlkit_board_firmware(AVR atmega2560 COMPILER avr-gcc PROGRAMS showcase
                     ARGS -DVLKIT_MCU=atmega2560 -DVLKIT_AVR_TEST_FIRMWARE=OFF)
# The same programs and the fixture with a terminal's keys and no pointer.
vlkit_board_firmware(AVR atmega328p-terminal COMPILER avr-gcc EXCEPT showcase EXTRA fixture
                     DESTINATION avr-terminal
                     ARGS -DVLKIT_MCU=atmega328p -DVLKIT_AVR_TEST_FIRMWARE=OFF -DVLKIT_INPUT=terminal)
# The same programs with a PS/2 keyboard and no pointer, the showcase on the
# ATmega2560 beside them.
vlkit_board_firmware(AVR atmega328p-ps2 COMPILER avr-gcc EXCEPT showcase DESTINATION avr-ps2
                     ARGS -DVLKIT_MCU=atmega328p -DVLKIT_AVR_TEST_FIRMWARE=OFF -DVLKIT_INPUT=ps2)
vlkit_board_firmware(AVR atmega2560-ps2 COMPILER avr-gcc PROGRAMS showcase DESTINATION avr-ps2
                     ARGS -DVLKIT_MCU=atmega2560 -DVLKIT_AVR_TEST_FIRMWARE=OFF -DVLKIT_INPUT=ps2)

# The board tests: simavr with an SPI display controller (tools/avrboard).
vlkit_board(NAME avr HARNESS avrboard IMAGE_DIR ${PROJECT_BINARY_DIR}/avr SUFFIX .elf
            TOOLCHAIN avr-gcc BUILD "make avr")
# The terminal images: every keyboard-only session (tests/boards/avr-terminal.cmake
# adds a pasted burst).
vlkit_board(NAME avr-terminal HARNESS avrboard IMAGE_DIR ${PROJECT_BINARY_DIR}/avr-terminal SUFFIX .elf
            TOOLCHAIN avr-gcc BUILD "make avr" PROGRAMS widgets panel1 panel2 panel3 NO_POINTER)
# The PS/2 keyboard images: every keyboard-only session on both parts
# (tests/boards/avr-ps2.cmake adds seeded damage on the wire).
vlkit_board(NAME avr-ps2 HARNESS avrboard IMAGE_DIR ${PROJECT_BINARY_DIR}/avr-ps2 SUFFIX .elf
            TOOLCHAIN avr-gcc BUILD "make avr" PROGRAMS widgets panel1 panel2 panel3 showcase NO_POINTER)

# The AVR boards' images, built from the PC build: every sample program but
# the showcase (which needs more flash), the footprint fixture and the port's
# test firmware on the ATmega328P, the showcase on the ATmega2560.
vlkit_board_firmware(AVR atmega328p COMPILER avr-gcc EXCEPT showcase EXTRA fixture
                     ARGS -DVLKIT_MCU=atmega328p -DVLKIT_AVR_TEST_FIRMWARE=ON)
vlkit_board_firmware(AVR atmega2560 COMPILER avr-gcc PROGRAMS showcase
                     ARGS -DVLKIT_MCU=atmega2560 -DVLKIT_AVR_TEST_FIRMWARE=OFF)

# The board tests: simavr with an SPI display controller (tools/avrboard).
vlkit_board(NAME avr HARNESS avrboard IMAGE_DIR ${PROJECT_BINARY_DIR}/avr SUFFIX .elf
            TOOLCHAIN avr-gcc BUILD "make avr")

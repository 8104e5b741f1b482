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
# The same programs for other display controllers, each in a folder of its
# own (build/avr-<controller>), for the every-screen sessions of
# tests/boards/avr.cmake: an ST7789 on the ATmega328P (a 240x320 module and
# a 320x240 one), the 18-bit ILI9488
# on the ATmega2560, and an ILI9486 on the 8080 bus of the ATmega2560
# shields (with the test firmware, for the bus's benchmark rows).
vlkit_board_firmware(AVR atmega328p-st7789 COMPILER avr-gcc EXCEPT showcase DESTINATION avr-st7789
                     ARGS -DVLKIT_MCU=atmega328p -DVLKIT_DISPLAY=ST7789 -DVLKIT_AVR_TEST_FIRMWARE=OFF)
vlkit_board_firmware(AVR atmega328p-st7789-320x240 COMPILER avr-gcc EXCEPT showcase DESTINATION avr-st7789-320x240
                     ARGS -DVLKIT_MCU=atmega328p -DVLKIT_DISPLAY=ST7789_320X240 -DVLKIT_AVR_TEST_FIRMWARE=OFF)
vlkit_board_firmware(AVR atmega2560-ili9488 COMPILER avr-gcc DESTINATION avr-ili9488
                     ARGS -DVLKIT_MCU=atmega2560 -DVLKIT_DISPLAY=ILI9488 -DVLKIT_AVR_TEST_FIRMWARE=OFF)
vlkit_board_firmware(AVR atmega2560-ili9486-8080 COMPILER avr-gcc DESTINATION avr-ili9486-8080
                     ARGS -DVLKIT_MCU=atmega2560 -DVLKIT_DISPLAY=ILI9486 -DVLKIT_DISPLAY_BUS=8080
                          -DVLKIT_AVR_TEST_FIRMWARE=ON)
# A touch panel with a terminal's keys (the showcase on the ATmega2560),
# and the keypad (buttons and an encoder) alone.
vlkit_board_firmware(AVR atmega328p-touch COMPILER avr-gcc PROGRAMS widgets panel1 panel2 panel3 touchcal
                     DESTINATION avr-touch
                     ARGS -DVLKIT_MCU=atmega328p -DVLKIT_AVR_TEST_FIRMWARE=OFF "-DVLKIT_INPUT=terminal|touch")
vlkit_board_firmware(AVR atmega2560-touch COMPILER avr-gcc PROGRAMS showcase DESTINATION avr-touch
                     ARGS -DVLKIT_MCU=atmega2560 -DVLKIT_AVR_TEST_FIRMWARE=OFF "-DVLKIT_INPUT=terminal|touch")
vlkit_board_firmware(AVR atmega328p-keypad COMPILER avr-gcc PROGRAMS widgets panel1 panel2 panel3
                     DESTINATION avr-keypad
                     ARGS -DVLKIT_MCU=atmega328p -DVLKIT_AVR_TEST_FIRMWARE=OFF -DVLKIT_INPUT=keypad)
# The same programs with a PS/2 keyboard and no pointer, the showcase on the
# ATmega2560 beside them.
vlkit_board_firmware(AVR atmega328p-ps2 COMPILER avr-gcc EXCEPT showcase DESTINATION avr-ps2
                     ARGS -DVLKIT_MCU=atmega328p -DVLKIT_AVR_TEST_FIRMWARE=OFF -DVLKIT_INPUT=ps2)
vlkit_board_firmware(AVR atmega2560-ps2 COMPILER avr-gcc PROGRAMS showcase DESTINATION avr-ps2
                     ARGS -DVLKIT_MCU=atmega2560 -DVLKIT_AVR_TEST_FIRMWARE=OFF -DVLKIT_INPUT=ps2)
# A PS/2 keyboard with the touch panel: the widgets and the panels on the
# ATmega328P, the showcase on the ATmega2560.
vlkit_board_firmware(AVR atmega328p-ps2touch COMPILER avr-gcc PROGRAMS widgets panel1 panel2 panel3
                     DESTINATION avr-ps2touch
                     ARGS -DVLKIT_MCU=atmega328p -DVLKIT_AVR_TEST_FIRMWARE=OFF "-DVLKIT_INPUT=ps2|touch")
vlkit_board_firmware(AVR atmega2560-ps2touch COMPILER avr-gcc PROGRAMS showcase DESTINATION avr-ps2touch
                     ARGS -DVLKIT_MCU=atmega2560 -DVLKIT_AVR_TEST_FIRMWARE=OFF "-DVLKIT_INPUT=ps2|touch")

# The board tests: simavr with an SPI display controller (tools/avrboard).
vlkit_board(NAME avr HARNESS avrboard IMAGE_DIR ${PROJECT_BINARY_DIR}/avr SUFFIX .elf
            TOOLCHAIN avr-gcc BUILD "make avr")
# The terminal images: every keyboard-only session (tests/boards/avr-terminal.cmake
# adds a pasted burst).
vlkit_board(NAME avr-terminal HARNESS avrboard IMAGE_DIR ${PROJECT_BINARY_DIR}/avr-terminal SUFFIX .elf
            TOOLCHAIN avr-gcc BUILD "make avr" PROGRAMS widgets panel1 panel2 panel3 NO_POINTER)
# The touch panel with a terminal's keys: every session of its programs
# but showcase-every-screen, whose button page counts its idle passes on
# the screen and whose script moves the pointer there with no button held
# (a pass on the PC; a pen cannot hover, so no pass here). A pointer moved
# with no button held moves no pen, and no other session's screens depend
# on one. tests/boards/avr-touch.cmake adds its own.
vlkit_board(NAME avr-touch HARNESS avrboard IMAGE_DIR ${PROJECT_BINARY_DIR}/avr-touch SUFFIX .elf
            TOOLCHAIN avr-gcc BUILD "make avr" PROGRAMS widgets panel1 panel2 panel3 showcase touchcal
            WITHOUT showcase-every-screen)
# The keypad alone (Up, Down, Left, Right, Enter, Esc, Tab, Shift+Tab on
# its buttons, Tab, Shift+Tab and Enter on the encoder, no pointer): the
# keyboard-only sessions, but those that type characters or use Alt+F4.
vlkit_board(NAME avr-keypad HARNESS avrboard IMAGE_DIR ${PROJECT_BINARY_DIR}/avr-keypad SUFFIX .elf
            TOOLCHAIN avr-gcc BUILD "make avr" PROGRAMS widgets panel1 panel2 panel3 NO_POINTER
            WITHOUT widgets-keys-that-do-not-end widgets-no-pointer panel1-alt-f4 panel2-alt-f4 panel2-every-screen
                    panel3-focus)
# The PS/2 keyboard images: every keyboard-only session on both parts
# (tests/boards/avr-ps2.cmake adds seeded damage on the wire).
vlkit_board(NAME avr-ps2 HARNESS avrboard IMAGE_DIR ${PROJECT_BINARY_DIR}/avr-ps2 SUFFIX .elf
            TOOLCHAIN avr-gcc BUILD "make avr" PROGRAMS widgets panel1 panel2 panel3 showcase NO_POINTER)
# The PS/2 keyboard with the touch panel: every session of its programs but
# showcase-every-screen (as avr-touch: a pointer moved with no button held
# there, whose screens depend on it).
vlkit_board(NAME avr-ps2touch HARNESS avrboard IMAGE_DIR ${PROJECT_BINARY_DIR}/avr-ps2touch SUFFIX .elf
            TOOLCHAIN avr-gcc BUILD "make avr" PROGRAMS widgets panel1 panel2 panel3 showcase
            WITHOUT showcase-every-screen)

# The whole display matrix (VLKIT_BOARD_MATRIX, make test-matrix): every
# session on every other controller's images too, where the test build runs
# only their every-screen sessions (tests/boards/avr.cmake).
if(VLKIT_BOARD_MATRIX)
  foreach(display st7789 st7789-320x240 ili9488 ili9486-8080)
    if(display MATCHES "^st7789")
      set(programs widgets panel1 panel2 panel3)
    else()
      set(programs ${VLKIT_SAMPLE_PROGRAMS})
    endif()
    vlkit_board(NAME avr-${display} HARNESS avrboard IMAGE_DIR ${PROJECT_BINARY_DIR}/avr-${display} SUFFIX .elf
                TOOLCHAIN avr-gcc BUILD "make avr" PROGRAMS ${programs}
                LABELS matrix)
  endforeach()
endif()

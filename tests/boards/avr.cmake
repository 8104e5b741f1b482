# The AVR board's own tests, beside the runner's sessions: the port's pixel
# operations and the serial line with the test firmware avrcheck (whose PC
# build, vlkit_avrcheck, gives the reference screens), the harness's exit
# statuses and the determinism of its counters.
set(special ${CMAKE_CURRENT_LIST_DIR}/avr)
set(common ${CMAKE_CURRENT_LIST_DIR}/common)

# The board ports' serial input module and the harnesses' protocol library
# join the unit-test program.
if(TARGET boardkit)
  target_sources(vlkit_tests PRIVATE ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON/VL_SERIN.cpp)
  target_include_directories(vlkit_tests PRIVATE ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON)
  target_link_libraries(vlkit_tests PRIVATE boardkit avrboard_display)
endif()

# The AVR test firmware's program built for the PC: its screens are the
# reference for the board's, and the unit tests run it too.
add_executable(vlkit_avrcheck ${special}/avrcheck.cpp)
set_target_properties(vlkit_avrcheck PROPERTIES CXX_STANDARD 14 CXX_STANDARD_REQUIRED ON)
target_compile_options(vlkit_avrcheck PRIVATE ${VLKIT_WARNINGS})
target_link_libraries(vlkit_avrcheck PRIVATE vlkit)

vlkit_board_compare(avr drawing PC vlkit_avrcheck IMAGE avrcheck SCRIPT ${special}/drawing.vls)
# Another device's SPI transaction between display writes: the display's
# clock and chip select come back (no byte lost, no display rule broken).
vlkit_board_compare(avr spi-share PC vlkit_avrcheck IMAGE avrcheck SCRIPT ${special}/spi-share.vls
                    HARNESS_ARGS --stats EXPECT_OUT "spi-collisions 0\n")

# The display on its own: the drawing test every board shares, with and
# without the port's fast paths.
foreach(variant fbtest fbtest_plain)
  vlkit_board_compare(avr framebuffer-${variant} PC vlkit_fbtest IMAGE ${variant} SCRIPT ${common}/draw-only.vls)
endforeach()

# A damaged copy of frame N goes just before the frame itself: the copy is
# dropped and counted and the request sent again, the frame read, its second
# copy (the answer to the repeated request) dropped as a duplicate, and the
# counts reported by cause at the end; the screens still match the PC's.
foreach(n 1 2 4)
  vlkit_board_compare(avr malformed-frame-${n} PC vlkit_avrcheck IMAGE avrcheck SCRIPT ${special}/corrupted.vls
                      HARNESS_ARGS --corrupt ${n} --stats EXPECT_OUT "resent-replies 1\ndropped-frames 2\noverrun-bytes 0\n"
                      EXPECT_ERR "the firmware dropped 2 frames \\(1 (failed the CRC|malformed), 1 duplicate or unrequested\\)")
endforeach()

# A wait longer than the runaway limit (60 simulated seconds) is carried
# out, not taken for a runaway: the firmware's time in an ordered wait does
# not count.
vlkit_board_compare(avr long-wait PC widgets IMAGE widgets SCRIPT ${special}/long-wait.vls)
# The same with the wait's reply damaged on the way: the repeated request
# gets the reply again, and the wait it orders is still not a runaway.
vlkit_board_compare(avr long-wait-resent PC widgets IMAGE widgets SCRIPT ${special}/long-wait.vls
                    HARNESS_ARGS --corrupt 2 --stats EXPECT_OUT "resent-replies 1\n")

# Exit statuses, the message that names the cause, and whether the final
# screenshot is written.
vlkit_board_expect(avr program-ends IMAGE avrcheck SCRIPT ${special}/ends.vls STATUS 0 EXPECT_ERR "^$"
                   FINAL_SHOT ON)
vlkit_board_expect(avr script-ends IMAGE avrcheck SCRIPT ${special}/script-ends.vls STATUS 3
                   EXPECT_ERR "input script ended while the program was waiting for input" FINAL_SHOT ON)
vlkit_board_expect(avr bad-command IMAGE avrcheck SCRIPT ${special}/bad-command.vls STATUS 2
                   EXPECT_ERR "bad-command.vls:4: unknown command 'jump'" FINAL_SHOT OFF)
vlkit_board_expect(avr bad-argument IMAGE avrcheck SCRIPT ${special}/bad-argument.vls STATUS 2
                   EXPECT_ERR "bad-argument.vls:1: wait 'soon'" FINAL_SHOT OFF)
vlkit_board_expect(avr unwritable-screenshot IMAGE avrcheck SCRIPT ${special}/unwritable-screenshot.vls STATUS 4
                   EXPECT_ERR "unwritable-screenshot.vls:3: cannot write the screenshot '/nonexistent-dir/x.png'"
                   FINAL_SHOT OFF)
vlkit_board_expect(avr runaway IMAGE avrcheck SCRIPT ${special}/runaway.vls STATUS 5 HARNESS_ARGS --timeout 2
                   EXPECT_ERR "runaway: no input request" FINAL_SHOT OFF)
# The simulator's own words join the crash message without its terminal
# colours and line breaks.
vlkit_board_expect(avr crash IMAGE avrcheck SCRIPT ${special}/crash.vls STATUS 5
                   EXPECT_ERR "the firmware crashed" FINAL_SHOT OFF ONE_LINE)
# The atmega328p image on an atmega168 (half the RAM): its first push lands
# above the end of RAM, which simavr reports in red over two lines.
vlkit_board_expect(avr crash-out-of-ram IMAGE avrcheck SCRIPT ${special}/ends.vls HARNESS_ARGS --mcu atmega168
                   STATUS 5 EXPECT_ERR "the firmware crashed .*Invalid write address .* out of ram" FINAL_SHOT OFF
                   ONE_LINE)
vlkit_board_expect(avr stack-overflow IMAGE avrcheck SCRIPT ${special}/stack-overflow.vls STATUS 5
                   EXPECT_ERR "stack overflow" FINAL_SHOT OFF)
vlkit_board_expect(avr null-call IMAGE avrcheck SCRIPT ${special}/null-call.vls STATUS 5
                   EXPECT_ERR "the firmware jumped to the reset vector" FINAL_SHOT OFF)
vlkit_board_expect(avr unknown-option IMAGE avrcheck SCRIPT ${special}/ends.vls HARNESS_ARGS --fast STATUS 2
                   EXPECT_ERR "unknown option '--fast'" FINAL_SHOT OFF)
# A named pipe is refused at once (opening it would wait for a writer).
vlkit_board_expect(avr firmware-fifo IMAGE avrcheck SCRIPT ${special}/ends.vls FIFO STATUS 2
                   EXPECT_ERR "firmware.elf': not a regular file" FINAL_SHOT OFF)
# The ILI9341 firmware on an ILI9488 (18-bit pixels only on its serial
# bus): the display model stops the run at the pixel format, with the time.
vlkit_board_expect(avr wrong-controller IMAGE avrcheck SCRIPT ${special}/ends.vls HARNESS_ARGS --display ILI9488
                   STATUS 5 EXPECT_ERR "display rule broken: pixel format 55h \\(16 bits\\): the ILI9488 takes 18-bit pixels only on its serial bus \\(at [0-9.]+ ms\\)"
                   FINAL_SHOT OFF)
vlkit_board_expect(avr unknown-display IMAGE avrcheck SCRIPT ${special}/ends.vls HARNESS_ARGS --display SSD1306
                   STATUS 2 EXPECT_ERR "no display controller 'SSD1306' \\(ILI9341, ST7789, ST7789_320X240, ILI9488, ILI9486\\)"
                   FINAL_SHOT OFF)
vlkit_board_expect(avr unknown-part IMAGE avrcheck SCRIPT ${special}/ends.vls HARNESS_ARGS --mcu attiny13 STATUS 2
                   EXPECT_ERR "the part 'attiny13' is not supported" FINAL_SHOT OFF)
# The atmega328p image on a part whose flash is too small for it: the
# simulator would abort the whole process (status 134); the harness refuses
# it with the sizes. (On the atmega88 it fits the flash but not the RAM: the
# crash above.)
vlkit_board_expect(avr part-too-small IMAGE avrcheck SCRIPT ${special}/ends.vls HARNESS_ARGS --mcu atmega48
                   STATUS 2 EXPECT_ERR "the firmware needs [0-9]+ bytes of flash; the atmega48 has 4096" FINAL_SHOT OFF)

# The display matrix: every session runs on the ILI9341 images above; the
# every-screen sessions of each program also run on the other controllers'
# images (SRC/RTL/AL/AVR/board.cmake), which name their controller to
# avrboard, with the screens byte-identical to the PC's.
foreach(display st7789 st7789-320x240 ili9488 ili9486-8080)
  foreach(p ${VLKIT_SAMPLE_PROGRAMS})
    if(p STREQUAL "showcase" AND display MATCHES "^st7789")
      continue()  # more flash than the ATmega328P has
    endif()
    vlkit_board_compare(avr ${display}-${p}-every-screen PC ${p}
                        IMAGE_FILE ${PROJECT_BINARY_DIR}/avr-${display}/${p}.elf
                        SCRIPT ${PROJECT_SOURCE_DIR}/tests/sessions/${p}-every-screen.vls)
  endforeach()
endforeach()

# Same image, same script: the same cycles, SPI bytes and stack depth, and
# no SPI byte lost or pixel outside the palette.
vlkit_board_repeat(avr deterministic IMAGE widgets SCRIPT ${PROJECT_SOURCE_DIR}/tests/sessions/widgets-every-screen.vls
                   HARNESS_ARGS --stats EXPECT_OUT "cycles [0-9]+\n" "spi-collisions 0\n" "foreign-pixels 0\n")

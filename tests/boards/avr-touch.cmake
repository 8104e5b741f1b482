# The ATmega328P with the touch panel and a terminal's keys, beside the
# runner's sessions (every one with the panel's noise, outliers and
# spurious pen pulses on).
set(special ${CMAKE_CURRENT_LIST_DIR}/avr-touch)
set(work ${PROJECT_BINARY_DIR}/board-scripts)
# The EEPROM kept in a file between runs: the first run finds the panel's
# calibration and writes it out, every later one reads it back.
vlkit_board_compare(avr-touch eeprom-kept PC widgets IMAGE widgets SCRIPT ${special}/cancel.vls
                    HARNESS_ARGS --eeprom ${work}/avr-touch-kept.eeprom)
# Without a good record the calibration runs first and takes the press on
# Cancel as its first crosshair's: an erased EEPROM, and a record whose CRC
# is wrong (tests/boards/avr-touch-calibrate.cmake calibrates them).
file(WRITE ${work}/avr-touch-erased.eeprom "")
string(ASCII 1 version)
string(REPEAT "A" 26 points)
file(WRITE ${work}/avr-touch-bad-crc.eeprom "VT${version}${points}")
foreach(eeprom erased bad-crc)
  vlkit_board_expect(avr-touch uncalibrated-${eeprom} IMAGE widgets SCRIPT ${special}/cancel.vls STATUS 3
                     HARNESS_ARGS --eeprom ${work}/avr-touch-${eeprom}.eeprom
                     EXPECT_ERR "input script ended while the program was waiting for input" FINAL_SHOT ON)
endforeach()
# The pen left off the panel and held still for a while, with three seeds
# of noise and spurious pulses: nothing the script did not press moves.
foreach(seed 1 2 3)
  vlkit_board_compare(avr-touch noise-and-pulses-seed-${seed} PC widgets IMAGE widgets SCRIPT ${special}/idle.vls
                      HARNESS_ARGS --seed ${seed})
endforeach()
# Seeded noise, outliers and pulses: the same run twice gives the same
# cycles and SPI bytes.
vlkit_board_repeat(avr-touch deterministic IMAGE widgets SCRIPT ${PROJECT_SOURCE_DIR}/tests/sessions/widgets-every-screen.vls
                   HARNESS_ARGS --stats EXPECT_OUT "cycles [0-9]+\n" "spi-collisions 0\n")
include(${CMAKE_CURRENT_LIST_DIR}/avr-touch-calibrate.cmake)

# The calibration before a program (from tests/boards/avr-touch.cmake):
# where the EEPROM holds no good record, erased or with a wrong CRC, the
# calibration runs first from a script that presses its crosshairs a pixel
# or two off their centres, then the program itself (Cancel ends widgets:
# status 0 only if the calibration took the presses and mapped the pen
# right); the sessions after it, with the EEPROM file it left, match the PC
# (below: which sessions, after which calibration).
# Each EEPROM file is laid anew by a setup test, so that every run of the
# suite starts uncalibrated.
vlkit_board_tested(tested avr-touch calibrate-erased)
if(NOT tested)
  return()
endif()
set(sessions ${PROJECT_SOURCE_DIR}/tests/sessions)
file(READ ${sessions}/touchcal-every-screen.vls calibration)
# Its screens are the touchcal program's session's (the runner compares them).
string(REGEX REPLACE "screenshot [^\n]*\n" "" calibration "${calibration}")
file(READ ${CMAKE_CURRENT_LIST_DIR}/avr-touch/cancel.vls cancel)
file(WRITE ${work}/calibrate-then-cancel.vls "${calibration}${cancel}")
# The same calibration pressed on the crosshairs' centres.
string(REGEX REPLACE "(press|release) 4[12] 3[01]\n" "\\1 40 30\n" centred "${calibration}")
string(REGEX REPLACE "(press|release) 279 32\n" "\\1 280 30\n" centred "${centred}")
string(REGEX REPLACE "(press|release) 42 208\n" "\\1 40 210\n" centred "${centred}")
file(WRITE ${work}/calibrate-centred.vls "${centred}${cancel}")
file(WRITE ${work}/calibrate-centred.start "")
file(WRITE ${work}/calibrate-erased.start "")
file(WRITE ${work}/calibrate-program.start "")
file(WRITE ${work}/calibrate-refused.start "")
# Three presses on one line first: refused, the crosshairs come again, and
# the calibration goes on from there.
file(WRITE ${work}/calibrate-refused.vls
     "press 40 30\nrelease 40 30\npress 160 120\nrelease 160 120\npress 280 210\nrelease 280 210\n"
     "${calibration}${cancel}")
string(ASCII 1 version)
string(REPEAT "A" 26 points)
file(WRITE ${work}/calibrate-bad-crc.start "VT${version}${points}")
# Every session of the 328P touch programs runs after a calibration pressed on
# the crosshairs' centres: the map the calibration stores is exact. After
# one pressed a pixel or two off, as a person presses, the pen lands up to
# two pixels off near the crosshairs, and the sessions that press a
# control's outermost pixels (a corner of OK or Cancel, the close box's
# edge) would miss it: they are left out there, the rest run.
set(sessions-edges panel1-every-screen panel1-keys-and-close panel1-press-alone panel3-close-box
    panel3-presses widgets-cancel-after-ok widgets-modes widgets-ok-result)
set(sessions-all)
foreach(p widgets panel1 panel2 panel3)
  file(GLOB scripts CONFIGURE_DEPENDS ${sessions}/${p}-*.vls)
  foreach(script ${scripts})
    get_filename_component(name ${script} NAME_WE)
    list(APPEND sessions-all ${name})
  endforeach()
endforeach()
set(sessions-inside ${sessions-all})
list(REMOVE_ITEM sessions-inside ${sessions-edges})
set(after-erased ${sessions-inside})
set(after-bad-crc widgets-cancel-click)
set(after-program widgets-cancel-click)
set(after-refused widgets-cancel-click)
set(after-centred ${sessions-all})
# Each kind: an erased EEPROM, a wrong CRC, the calibration program itself
# on an erased EEPROM (the PC's screens, and it keeps what it measured, so
# that widgets then presses Cancel), and a refused first round.
foreach(kind erased bad-crc program refused centred)
  set(eeprom ${work}/calibrate-${kind}.eeprom)
  add_test(NAME board.avr-touch.calibrate-${kind}-lay
           COMMAND ${CMAKE_COMMAND} -E copy ${work}/calibrate-${kind}.start ${eeprom})
  set_tests_properties(board.avr-touch.calibrate-${kind}-lay PROPERTIES LABELS "board;avr-touch"
                       FIXTURES_SETUP calibrate-${kind}-laid RESOURCE_LOCK ${eeprom})
  if(kind STREQUAL "program")
    vlkit_board_compare(avr-touch calibrate-${kind} PC touchcal IMAGE touchcal
                        SCRIPT ${sessions}/touchcal-every-screen.vls HARNESS_ARGS --eeprom ${eeprom})
  else()
    set(script ${work}/calibrate-then-cancel.vls)
    if(kind MATCHES "^(refused|centred)$")
      set(script ${work}/calibrate-${kind}.vls)
    endif()
    vlkit_board_expect(avr-touch calibrate-${kind} IMAGE widgets SCRIPT ${script} STATUS 0
                       EXPECT_ERR "^$" HARNESS_ARGS --eeprom ${eeprom})
  endif()
  set_tests_properties(board.avr-touch.calibrate-${kind} PROPERTIES FIXTURES_REQUIRED calibrate-${kind}-laid
                       FIXTURES_SETUP calibrated-${kind} RESOURCE_LOCK ${eeprom})
  foreach(session ${after-${kind}})
    string(REGEX REPLACE "-.*" "" program ${session})
    vlkit_board_compare(avr-touch calibrated-${kind}-${session} PC ${program} IMAGE ${program}
                        SCRIPT ${sessions}/${session}.vls HARNESS_ARGS --eeprom ${eeprom})
    set_tests_properties(board.avr-touch.calibrated-${kind}-${session} PROPERTIES
                         FIXTURES_REQUIRED "calibrate-${kind}-laid;calibrated-${kind}" RESOURCE_LOCK ${eeprom})
  endforeach()
endforeach()

# Asked for at reset: with a good record in EEPROM, the pen held on the panel
# as the firmware starts runs the calibration all the same. The presses fall
# 40 pixels left of each crosshair, so that only the new calibration brings
# the last click onto widgets' Cancel: without the request it lands left of
# it under the panel's own calibration, and the script ends while widgets
# waits.
file(WRITE ${work}/calibrate-on-request.vls
     "release 160 120\npress 0 30\nrelease 0 30\npress 240 30\nrelease 240 30\npress 0 210\nrelease 0 210\n"
     "click 121 115\nclick 64 182\nclick 184 176\n")
vlkit_board_expect(avr-touch calibrate-on-request IMAGE widgets SCRIPT ${work}/calibrate-on-request.vls STATUS 0
                   EXPECT_ERR "^$" HARNESS_ARGS --pen-at-reset)
vlkit_board_expect(avr-touch calibrate-not-requested IMAGE widgets SCRIPT ${work}/calibrate-on-request.vls STATUS 3
                   EXPECT_ERR "input script ended while the program was waiting for input")

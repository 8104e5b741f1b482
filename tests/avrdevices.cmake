# The AVR port's device input sources (touch and keypad, the PS/2 keyboard),
# with the decoders they use, build with warnings as errors and link for the
# ATmega328P and the ATmega2560, whichever part the board images use them
# on, and print their sizes.
find_program(VLKIT_AVR_CXX avr-g++)
find_program(VLKIT_AVR_SIZE avr-size)
if(VLKIT_AVR_CXX AND VLKIT_AVR_SIZE)
  set(c SRC/RTL/AL/COMMON)
  set(a SRC/RTL/AL/AVR)
  foreach(check
      "avr_input_devices|touch and keypad sources|${c}/VL_TOUCH.cpp|${c}/VL_TCAL.cpp|${c}/VL_BUTTONS.cpp|${c}/VL_QUAD.cpp|${c}/VL_KEYPAD.cpp|${c}/VL_SERFRAME.cpp|${a}/VL_AVRTOUCH.cpp|${a}/VL_AVRSPISHARE.cpp|${a}/VL_AVRKEYPAD.cpp|tests/scripts/avr_devices.cpp"
      "avr_ps2|PS/2 key source|${c}/VL_PS2.cpp|${c}/VL_PS2KEYS.cpp|${c}/VL_PS2KB.cpp|${c}/VL_PS2SRC.cpp|${a}/VL_AVRPS2.cpp|${a}/VL_TMAL.cpp|tests/scripts/avr_ps2.cpp")
    string(REPLACE "|" ";" fields "${check}")
    list(POP_FRONT fields test what)
    string(REPLACE ";" "|" sources "${fields}")
    add_test(NAME buildcheck.${test}
      COMMAND ${CMAKE_COMMAND} -DCXX=${VLKIT_AVR_CXX} -DSIZE=${VLKIT_AVR_SIZE} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
              -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/buildcheck/${test} "-DNAME=${what}" "-DSOURCES=${sources}"
              -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/avr_sources_check.cmake)
  endforeach()
endif()

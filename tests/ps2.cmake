# The PS/2 keyboard: its portable decoder (the wire, scan codes, the
# keyboard's commands and ring) joins the unit-test program with the
# avrboard keyboard model it is tested against.
set(VLKIT_PS2_SOURCES
  ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON/VL_PS2.cpp
  ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON/VL_PS2KEYS.cpp
  ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON/VL_PS2KB.cpp)
if(TARGET avrboard_ps2)
  target_sources(vlkit_tests PRIVATE ${VLKIT_PS2_SOURCES})
  target_include_directories(vlkit_tests PRIVATE ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON)
  target_link_libraries(vlkit_tests PRIVATE avrboard_ps2)
endif()

# The AVR key source builds for both parts (where avr-gcc is installed).
find_program(VLKIT_AVR_CXX avr-g++)
find_program(VLKIT_AVR_SIZE avr-size)
if(VLKIT_AVR_CXX AND VLKIT_AVR_SIZE)
  add_test(NAME buildcheck.avr_ps2
    COMMAND ${CMAKE_COMMAND} -DCXX=${VLKIT_AVR_CXX} -DSIZE=${VLKIT_AVR_SIZE} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
            -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/buildcheck/avr_ps2
            -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/avr_ps2_check.cmake)
endif()

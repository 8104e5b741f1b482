# The AVR port's touch and keypad sources, with the device decoders they
# use, build and link for the ATmega328P and the ATmega2560 (the lead's
# input-source selection adds them to firmwares; this keeps them building
# until then, and prints their sizes).
find_program(VLKIT_AVR_CXX avr-g++)
find_program(VLKIT_AVR_SIZE avr-size)
if(VLKIT_AVR_CXX AND VLKIT_AVR_SIZE)
  add_test(NAME buildcheck.avr_input_devices
    COMMAND ${CMAKE_COMMAND} -DAVR_CXX=${VLKIT_AVR_CXX} -DAVR_SIZE=${VLKIT_AVR_SIZE}
            -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/buildcheck/avrdevices
            -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/avr_devices_check.cmake)
endif()

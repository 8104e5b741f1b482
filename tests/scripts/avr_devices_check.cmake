# avr_devices_check.cmake - run with cmake -P. Compiles the board ports'
# device decoders (touch, calibration, buttons, encoder, keypad) and the AVR
# port's touch and keypad glue for the ATmega328P and the ATmega2560 with
# warnings as errors, links them into a program using every entry point,
# and prints each object's text, data and bss and the program's sizes
# (reported, not checked). Fails when anything does not build or link.
#
# Variables: AVR_CXX, AVR_SIZE, SOURCE_DIR, WORK_DIR.
cmake_minimum_required(VERSION 3.16)
foreach(v AVR_CXX AVR_SIZE SOURCE_DIR WORK_DIR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "avr_devices_check: ${v} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

set(common ${SOURCE_DIR}/SRC/RTL/AL/COMMON)
set(avr ${SOURCE_DIR}/SRC/RTL/AL/AVR)
set(sources ${common}/VL_TOUCH.cpp ${common}/VL_TCAL.cpp ${common}/VL_BUTTONS.cpp ${common}/VL_QUAD.cpp
            ${common}/VL_KEYPAD.cpp ${common}/VL_SERFRAME.cpp ${avr}/VL_AVRTOUCH.cpp ${avr}/VL_AVRSPISHARE.cpp ${avr}/VL_AVRKEYPAD.cpp
            ${SOURCE_DIR}/tests/scripts/avr_devices.cpp)
set(failures 0)
foreach(mcu atmega328p atmega2560)
  set(flags -mmcu=${mcu} -DF_CPU=16000000UL -Os -std=c++14 -fno-exceptions -fno-rtti -fno-threadsafe-statics
            -ffunction-sections -fdata-sections -Wall -Wextra -Werror
            -I${SOURCE_DIR}/SRC/INCLUDE -I${common} -I${avr})
  set(objects "")
  foreach(s ${sources})
    get_filename_component(name ${s} NAME_WE)
    set(o ${WORK_DIR}/${mcu}-${name}.o)
    execute_process(COMMAND ${AVR_CXX} ${flags} -c ${s} -o ${o} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
      message(SEND_ERROR "${name} does not build for the ${mcu}:\n${out}")
      math(EXPR failures "${failures} + 1")
    else()
      list(APPEND objects ${o})
    endif()
  endforeach()
  if(failures EQUAL 0)
    execute_process(COMMAND ${AVR_SIZE} ${objects} OUTPUT_VARIABLE out)
    message(STATUS "${mcu} objects:\n${out}")
    execute_process(COMMAND ${AVR_CXX} -mmcu=${mcu} -Wl,--gc-sections ${objects} -o ${WORK_DIR}/${mcu}.elf
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
      message(SEND_ERROR "the device sources do not link for the ${mcu}:\n${out}")
      math(EXPR failures "${failures} + 1")
    else()
      execute_process(COMMAND ${AVR_SIZE} ${WORK_DIR}/${mcu}.elf OUTPUT_VARIABLE out)
      message(STATUS "${mcu} program:\n${out}")
    endif()
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "avr_devices_check: ${failures} failures")
endif()

# avr_sources_check.cmake - run with cmake -P. Sources of the AVR port that
# a firmware picks (an input device's decoders and pin glue) compile with
# warnings as errors for the ATmega328P and the ATmega2560 and link into a
# small program that calls their entries; prints each object's text, data
# and bss and the program's sizes (reported, not checked). Fails when
# anything does not build or link.
#
# Variables: CXX (avr-g++), SIZE (avr-size), SOURCE_DIR, WORK_DIR, NAME (for
# the messages), SOURCES (|-separated, relative to SOURCE_DIR, the program's
# main among them).
cmake_minimum_required(VERSION 3.16)
foreach(v CXX SIZE SOURCE_DIR WORK_DIR NAME SOURCES)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "avr_sources_check: ${v} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
string(REPLACE "|" ";" sources "${SOURCES}")

set(failures 0)
foreach(mcu atmega328p atmega2560)
  set(flags -mmcu=${mcu} -DF_CPU=16000000UL -Os -std=c++14 -fno-exceptions -fno-rtti -fno-threadsafe-statics
            -ffunction-sections -fdata-sections -Wall -Wextra -Werror -I${SOURCE_DIR}/SRC/INCLUDE
            -I${SOURCE_DIR}/SRC/RTL/AL/COMMON -I${SOURCE_DIR}/SRC/RTL/AL/AVR)
  set(objects "")
  foreach(s ${sources})
    get_filename_component(name ${s} NAME_WE)
    set(o ${WORK_DIR}/${mcu}-${name}.o)
    execute_process(COMMAND ${CXX} ${flags} -c ${SOURCE_DIR}/${s} -o ${o}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
      message(SEND_ERROR "${s} does not build for the ${mcu}:\n${out}")
      math(EXPR failures "${failures} + 1")
    else()
      list(APPEND objects ${o})
    endif()
  endforeach()
  if(failures EQUAL 0)
    execute_process(COMMAND ${SIZE} ${objects} OUTPUT_VARIABLE out)
    message(STATUS "${mcu} objects:\n${out}")
    execute_process(COMMAND ${CXX} -mmcu=${mcu} -Wl,--gc-sections ${objects} -o ${WORK_DIR}/${mcu}.elf
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
      message(SEND_ERROR "the ${NAME} does not link for the ${mcu}:\n${out}")
      math(EXPR failures "${failures} + 1")
    else()
      execute_process(COMMAND ${SIZE} ${WORK_DIR}/${mcu}.elf OUTPUT_VARIABLE out)
      message(STATUS "${mcu} program:\n${out}")
    endif()
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "avr_sources_check: ${NAME}: ${failures} failures")
endif()

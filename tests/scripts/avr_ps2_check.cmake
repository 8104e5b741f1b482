# avr_ps2_check.cmake - run with cmake -P. The PS/2 keyboard source for the
# AVR (the pin glue, the portable decoder and the key source, with the
# port's millisecond wait) compiles without a warning for the ATmega328P
# and the ATmega2560 and links into a firmware that starts the keyboard and
# reads keys; prints the size of each object (the decoder's flash and RAM).
#
# Variables: CXX (avr-g++), SIZE (avr-size), SOURCE_DIR, WORK_DIR.
cmake_minimum_required(VERSION 3.16)

foreach(v CXX SIZE SOURCE_DIR WORK_DIR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "avr_ps2_check: ${v} is not set")
  endif()
endforeach()

set(common ${SOURCE_DIR}/SRC/RTL/AL/COMMON)
set(avr ${SOURCE_DIR}/SRC/RTL/AL/AVR)
set(sources ${common}/VL_PS2.cpp ${common}/VL_PS2KEYS.cpp ${common}/VL_PS2KB.cpp ${common}/VL_PS2SRC.cpp
            ${avr}/VL_AVRPS2.cpp ${avr}/VL_TMAL.cpp)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/main.cpp [=[
#include "VL_AVRPS2.h"
#include "VL_INSRC.h"
volatile UINT16 gKey;
int main() {
    VL_AvrPs2Init();
    for (;;) {
        if (VL_KeySourceWaiting(FALSE)) gKey = VL_KeySourceRead();
    }
}
]=])

set(failures 0)
foreach(mcu atmega328p atmega2560)
  set(flags -mmcu=${mcu} -DF_CPU=16000000UL -std=c++14 -fno-exceptions -fno-rtti -Os -Wall -Wextra -Werror
      -I${SOURCE_DIR}/SRC/INCLUDE -I${common} -I${avr})
  set(objects "")
  foreach(src ${sources} ${WORK_DIR}/main.cpp)
    get_filename_component(name ${src} NAME_WE)
    set(obj ${WORK_DIR}/${mcu}_${name}.o)
    execute_process(COMMAND ${CXX} ${flags} -c ${src} -o ${obj} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
      message(SEND_ERROR "${src} does not compile for the ${mcu}:\n${out}")
      math(EXPR failures "${failures} + 1")
    endif()
    list(APPEND objects ${obj})
  endforeach()
  if(failures EQUAL 0)
    execute_process(COMMAND ${CXX} -mmcu=${mcu} -Os ${objects} -o ${WORK_DIR}/${mcu}.elf
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
      message(SEND_ERROR "the PS/2 key source does not link for the ${mcu}:\n${out}")
      math(EXPR failures "${failures} + 1")
    endif()
    execute_process(COMMAND ${SIZE} ${objects} OUTPUT_VARIABLE sizes)
    message(STATUS "${mcu}:\n${sizes}")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "avr_ps2_check: ${failures} failures")
endif()

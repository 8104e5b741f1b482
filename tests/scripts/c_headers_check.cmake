# c_headers_check.cmake - run with cmake -P. Every public header, on its own
# and all together through VL.h, compiles as strict C99; so does a small C
# program that uses the drawing interface.
#
# Variables: CC, SOURCE_DIR, WORK_DIR, PROGRAM (a C source that includes VL.h).
cmake_minimum_required(VERSION 3.16)

foreach(v CC SOURCE_DIR WORK_DIR PROGRAM)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "c_headers_check: ${v} is not set")
  endif()
endforeach()

set(flags -std=c99 -Wall -Wextra -Werror -pedantic -Wstrict-prototypes
    -I${SOURCE_DIR}/SRC/INCLUDE -I${SOURCE_DIR}/SRC/RTL/AL/HOST)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

set(failures 0)
function(compile what src)
  execute_process(COMMAND ${CC} ${flags} -c ${src} -o ${src}.o
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "${what} does not compile as C99:\n${out}")
    set(ok FALSE PARENT_SCOPE)
  else()
    set(ok TRUE PARENT_SCOPE)
  endif()
endfunction()

file(GLOB headers ${SOURCE_DIR}/SRC/INCLUDE/*.h)
list(APPEND headers ${SOURCE_DIR}/SRC/RTL/AL/HOST/VL_HOST.h)
foreach(h ${headers})
  get_filename_component(name ${h} NAME)
  string(MAKE_C_IDENTIFIER ${name} id)
  file(WRITE ${WORK_DIR}/${id}.c "#include \"${name}\"\n#include \"${name}\"\nint vl_header_check_${id};\n")
  compile("header ${name}" ${WORK_DIR}/${id}.c)
  if(NOT ok)
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

configure_file(${PROGRAM} ${WORK_DIR}/program.c COPYONLY)
compile("${PROGRAM}" ${WORK_DIR}/program.c)
if(NOT ok)
  math(EXPR failures "${failures} + 1")
endif()

if(failures GREATER 0)
  message(FATAL_ERROR "c_headers_check: ${failures} problem(s)")
endif()
list(LENGTH headers nh)
message(STATUS "c_headers_check: ${nh} headers and the C program compile as C99")

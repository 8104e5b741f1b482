# embedded_check.cmake - run with cmake -P. Compiles every toolkit source
# outside the PC port, and every public header on its own, in the embedded
# subset: C++14 without exceptions, RTTI or any C++ standard library header
# (-nostdinc++), warnings as errors. Also checks that the library's source
# list names every toolkit source, and that no object file calls the heap or
# the exception runtime.
#
# Variables: CXX, NM, SOURCE_DIR, WORK_DIR, LISTED (library sources,
# separated by '|').
cmake_minimum_required(VERSION 3.16)

foreach(v CXX SOURCE_DIR WORK_DIR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "embedded_check: ${v} is not set")
  endif()
endforeach()

set(flags -std=c++14 -fno-exceptions -fno-rtti -nostdinc++ -Wall -Wextra -Werror -O2
    -I${SOURCE_DIR}/SRC/INCLUDE -I${SOURCE_DIR}/SRC/RTL/FNAL_COM -I${SOURCE_DIR}/SRC/RTL/FNAL_ROM)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/SRC/CORE/*.cpp ${SOURCE_DIR}/SRC/BSCTL/*.cpp ${SOURCE_DIR}/SRC/RTL/FNAL_*/*.cpp)
list(SORT sources)
if(NOT sources)
  message(FATAL_ERROR "embedded_check: no toolkit sources found under ${SOURCE_DIR}/SRC")
endif()

set(failures 0)

# The library must build what is in the tree, and only that.
string(REPLACE "|" ";" listed "${LISTED}")
foreach(s ${sources})
  if(NOT s IN_LIST listed)
    message(SEND_ERROR "${s} is in the tree but not in VLKIT_TOOLKIT_SOURCES")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
foreach(s ${listed})
  if(NOT EXISTS ${SOURCE_DIR}/${s})
    message(SEND_ERROR "VLKIT_TOOLKIT_SOURCES names ${s}, which does not exist")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

# Symbols that mean heap use or exception handling in an object file.
set(forbidden malloc calloc realloc free _Znwm _Znam _ZdlPv _ZdaPv _ZdlPvm _ZdaPvm _ZnwmRKSt9nothrow_t
    __cxa_throw __cxa_allocate_exception __cxa_begin_catch __gxx_personality_v0 __cxa_rethrow)

function(compile what src obj)
  execute_process(COMMAND ${CXX} ${flags} -c ${src} -o ${obj}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "${what} does not compile in the embedded subset:\n${out}")
    set(ok FALSE PARENT_SCOPE)
    return()
  endif()
  set(ok TRUE PARENT_SCOPE)
  if(NM)
    execute_process(COMMAND ${NM} -u ${obj} RESULT_VARIABLE rc OUTPUT_VARIABLE syms ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(SEND_ERROR "nm failed on ${obj}: ${err}")
      set(ok FALSE PARENT_SCOPE)
      return()
    endif()
    foreach(sym ${forbidden})
      if(syms MATCHES "(^|[ \t\n])${sym}(@[^ \t\n]*)?(\n|$)")
        message(SEND_ERROR "${what} uses ${sym} (heap or exceptions)")
        set(ok FALSE PARENT_SCOPE)
      endif()
    endforeach()
  endif()
endfunction()

foreach(s ${sources})
  string(MAKE_C_IDENTIFIER ${s} id)
  compile(${s} ${SOURCE_DIR}/${s} ${WORK_DIR}/${id}.o)
  if(NOT ok)
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

# Each public header compiles on its own.
file(GLOB headers ${SOURCE_DIR}/SRC/INCLUDE/*.h)
list(APPEND headers ${SOURCE_DIR}/SRC/RTL/AL/HOST/VL_HOST.h)
foreach(h ${headers})
  get_filename_component(name ${h} NAME)
  string(MAKE_C_IDENTIFIER ${name} id)
  file(WRITE ${WORK_DIR}/${id}.cpp "#include \"${h}\"\n#include \"${h}\"\n")
  compile("header ${name}" ${WORK_DIR}/${id}.cpp ${WORK_DIR}/${id}.o)
  if(NOT ok)
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

list(LENGTH sources ns)
list(LENGTH headers nh)
if(failures GREATER 0)
  message(FATAL_ERROR "embedded_check: ${failures} problem(s)")
endif()
message(STATUS "embedded_check: ${ns} sources and ${nh} headers in the embedded subset")

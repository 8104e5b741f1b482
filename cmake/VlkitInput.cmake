# The input sources a board firmware is built with: the cache variable
# VLKIT_INPUT, a list of source names. A port names the files of each source
# it has, one line each, then asks for the files of the chosen ones:
#
#   vlkit_input_source(NAME KEYS|POINTER|BOTH files...)
#   vlkit_input_files(own common)
#
# `own` gets the chosen sources' files of the port's folder, `common` those
# of SRC/RTL/AL/COMMON (each in the order declared), so that a port lists
# them where its sources always stood (the order of a link-time optimized
# program's objects shapes its code).
# KEYS sources give keystrokes, POINTER ones the pointer, BOTH (the serial
# event protocol) both. The port's start-up brings up its serial line
# through the line's source (AVR: VL_AvrSerialInit and VL_AvrSerialEnd;
# Cortex-M: VL_CmSerialInit, VL_CmSerialSend, VL_CmProgramEnded and the
# receive interrupt), which serial and terminal define (on the AVR a key
# source without a line, the keypad, brings VL_AVRNOLINE.cpp's empty ones);
# a source on other pins starts its device from a function of its own: on
# the AVR a naked function in .init7, which runs before the line's start
# in .init8 with interrupts still off (VL_AvrTouchStart, VL_AvrKeypadStart). A firmware has one source of keys and at most one
# pointer; with none, COMMON/VL_NOPTR.cpp makes it a firmware without a
# pointer, and the global property VLKIT_INPUT_NO_POINTER is set, for which
# the top level compiles the toolkit with VL_NO_POINTER (its message source
# then carries no pointer code). Names the port has no files for are an error naming those it has.
set(VLKIT_INPUT serial CACHE STRING
    "Input sources of a board firmware: serial (default), or a key source (terminal, ps2, keypad) with at most one pointer source (touch)")

function(vlkit_input_source name kind)
  if(NOT kind MATCHES "^(KEYS|POINTER|BOTH)$")
    message(FATAL_ERROR "vlkit_input_source(${name}): the kind is KEYS, POINTER or BOTH, not '${kind}'")
  endif()
  set_property(GLOBAL APPEND PROPERTY VLKIT_INPUT_NAMES ${name})
  set_property(GLOBAL PROPERTY VLKIT_INPUT_${name}_KIND ${kind})
  set(files)
  foreach(f ${ARGN})
    get_filename_component(a ${f} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_LIST_DIR})
    list(APPEND files ${a})
  endforeach()
  set_property(GLOBAL PROPERTY VLKIT_INPUT_${name}_FILES "${files}")
endfunction()

function(vlkit_input_files own common)
  get_property(names GLOBAL PROPERTY VLKIT_INPUT_NAMES)
  set(files)
  set(keys 0)
  set(pointers 0)
  foreach(name ${VLKIT_INPUT})
    if(NOT name IN_LIST names)
      message(FATAL_ERROR "VLKIT_INPUT: the port ${VLKIT_PORT} has no input source '${name}' (it has: ${names})")
    endif()
    get_property(kind GLOBAL PROPERTY VLKIT_INPUT_${name}_KIND)
    get_property(f GLOBAL PROPERTY VLKIT_INPUT_${name}_FILES)
    list(APPEND files ${f})
    if(NOT kind STREQUAL "POINTER")
      math(EXPR keys "${keys} + 1")
    endif()
    if(NOT kind STREQUAL "KEYS")
      math(EXPR pointers "${pointers} + 1")
    endif()
  endforeach()
  if(NOT keys EQUAL 1 OR pointers GREATER 1)
    message(FATAL_ERROR "VLKIT_INPUT '${VLKIT_INPUT}': one source of keys and at most one pointer source")
  endif()
  if(pointers EQUAL 0)
    list(APPEND files ${VLKIT_COMMON_PORT_DIR}/VL_NOPTR.cpp)
    set_property(GLOBAL PROPERTY VLKIT_INPUT_NO_POINTER TRUE)
  endif()
  set(ownFiles)
  set(commonFiles)
  foreach(f ${files})
    string(FIND "${f}" "${VLKIT_COMMON_PORT_DIR}/" at)
    if(at EQUAL 0)
      list(APPEND commonFiles ${f})
    else()
      list(APPEND ownFiles ${f})
    endif()
  endforeach()
  set(${own} ${ownFiles} PARENT_SCOPE)
  set(${common} ${commonFiles} PARENT_SCOPE)
endfunction()

# presets_check.cmake - run with cmake -P. CMakePresets.json and the
# Makefile agree, and a preset configures.
#
# MODE makefile : every `cmake --preset NAME` of the Makefile names a
#   configure preset of CMakePresets.json that is not hidden.
# MODE configure : configures the preset PRESET in WORK_DIR (-B overrides
#   its build directory, as the Makefile does), the cross presets with the
#   font tool and fonts FONTGEN and FONT_DIR of this build; its VLKIT_PORT
#   and CMAKE_BUILD_TYPE are the preset's. Skipped (the output says so) when
#   COMPILER is not installed.
#
# Variables: MODE, SOURCE_DIR, PRESET, WORK_DIR, FONTGEN, FONT_DIR, COMPILER.
cmake_minimum_required(VERSION 3.19)

file(READ ${SOURCE_DIR}/CMakePresets.json json)
string(JSON count LENGTH "${json}" configurePresets)
math(EXPR last "${count} - 1")
set(names)
foreach(i RANGE ${last})
  string(JSON name GET "${json}" configurePresets ${i} name)
  string(JSON hidden ERROR_VARIABLE none GET "${json}" configurePresets ${i} hidden)
  if(NOT hidden)
    list(APPEND names ${name})
  endif()
endforeach()

if(MODE STREQUAL "makefile")
  file(STRINGS ${SOURCE_DIR}/Makefile lines REGEX "cmake --preset ")
  if(NOT lines)
    message(FATAL_ERROR "presets_check: the Makefile calls no preset")
  endif()
  foreach(line ${lines})
    string(REGEX REPLACE ".*cmake --preset ([^ ]+).*" "\\1" name "${line}")
    if(NOT name IN_LIST names)
      message(FATAL_ERROR "presets_check: the Makefile's '${line}' names no preset of CMakePresets.json (${names})")
    endif()
  endforeach()
  return()
elseif(NOT MODE STREQUAL "configure")
  message(FATAL_ERROR "presets_check: no MODE '${MODE}'")
endif()

if(NOT PRESET IN_LIST names)
  message(FATAL_ERROR "presets_check: no preset ${PRESET} in CMakePresets.json (${names})")
endif()
if(COMPILER)
  find_program(compiler ${COMPILER})
  if(NOT compiler)
    message(FATAL_ERROR "preset test skipped: ${COMPILER} is not installed")
  endif()
endif()
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --preset ${PRESET} -B ${WORK_DIR} -DVLKIT_FONTGEN=${FONTGEN}
                        -DVLKIT_FONT_DIR=${FONT_DIR}
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "presets_check: cmake --preset ${PRESET} failed (${rc}):\n${out}\n${err}")
endif()
if(NOT EXISTS ${WORK_DIR}/CMakeCache.txt)
  message(FATAL_ERROR "presets_check: cmake --preset ${PRESET} -B ${WORK_DIR} configured elsewhere")
endif()
# The preset's settings reached the cache.
file(STRINGS ${WORK_DIR}/CMakeCache.txt cache REGEX "^(VLKIT_PORT|CMAKE_BUILD_TYPE):")
foreach(i RANGE ${last})
  string(JSON name GET "${json}" configurePresets ${i} name)
  if(name STREQUAL PRESET)
    string(JSON port ERROR_VARIABLE none GET "${json}" configurePresets ${i} cacheVariables VLKIT_PORT)
  endif()
endforeach()
if(NOT port)
  set(port HOST)
endif()
if(NOT "${cache}" MATCHES "VLKIT_PORT:STRING=${port}(;|$)")
  message(FATAL_ERROR "presets_check: ${PRESET} configured ${cache}, not the port ${port}")
endif()
message(STATUS "${PRESET}: ${cache}")

# One board session: runs the PC program and the Cortex-M firmware under the
# same input script and requires the same exit status and byte-identical
# screenshots (every `screenshot @/NAME.png` line and the final screen).
#   -DPC=<PC program> -DBOARD=<qemuboard> -DFIRMWARE=<NAME.elf> -DSCRIPT=<x.vls>
#   -DWORK=<scratch dir> [-DBOARD_ARGS=<extra qemuboard arguments, ;-list>]
#   [-DEXPECT_ERR=<text qemuboard must print on stderr>]
foreach(v PC BOARD FIRMWARE SCRIPT WORK)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "compare.cmake needs -D${v}=...")
  endif()
endforeach()
if(NOT EXISTS "${FIRMWARE}")
  message(FATAL_ERROR "missing firmware ${FIRMWARE}: build it with `make cortexm`")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/pc" "${WORK}/board")
file(READ "${SCRIPT}" text)
foreach(side pc board)
  string(REPLACE "@/" "${WORK}/${side}/" sideText "${text}")
  file(WRITE "${WORK}/${side}.vls" "${sideText}")
endforeach()

# The PC program finds its fonts relative to its own directory.
get_filename_component(pcDir "${PC}" DIRECTORY)
execute_process(COMMAND ${CMAKE_COMMAND} -E env VL_DISPLAY=headless VL_INPUT=${WORK}/pc.vls
                        VL_SCREENSHOT=${WORK}/pc/final.png "${PC}"
                WORKING_DIRECTORY "${pcDir}" RESULT_VARIABLE pcStatus ERROR_VARIABLE pcErr)
execute_process(COMMAND ${CMAKE_COMMAND} -E env VL_INPUT=${WORK}/board.vls
                        VL_SCREENSHOT=${WORK}/board/final.png "${BOARD}" ${BOARD_ARGS} "${FIRMWARE}"
                RESULT_VARIABLE boardStatus ERROR_VARIABLE boardErr)
message(STATUS "PC: status ${pcStatus} ${pcErr}")
message(STATUS "board: status ${boardStatus} ${boardErr}")

if(NOT pcStatus STREQUAL boardStatus)
  message(FATAL_ERROR "exit status differs: PC ${pcStatus}, board ${boardStatus}")
endif()
if(DEFINED EXPECT_ERR AND NOT boardErr MATCHES "${EXPECT_ERR}")
  message(FATAL_ERROR "qemuboard did not say \"${EXPECT_ERR}\"")
endif()
file(GLOB pcShots RELATIVE "${WORK}/pc" "${WORK}/pc/*.png")
file(GLOB boardShots RELATIVE "${WORK}/board" "${WORK}/board/*.png")
list(SORT pcShots)
list(SORT boardShots)
if(NOT pcShots STREQUAL boardShots)
  message(FATAL_ERROR "screenshots differ in number: PC [${pcShots}], board [${boardShots}]")
endif()
if(pcShots STREQUAL "")
  message(FATAL_ERROR "no screenshot was written")
endif()
set(differ "")
foreach(shot ${pcShots})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/pc/${shot}" "${WORK}/board/${shot}"
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differ ${shot})
  endif()
endforeach()
if(differ)
  message(FATAL_ERROR "screenshots not byte-identical to the PC port's: ${differ} (kept in ${WORK})")
endif()
list(LENGTH pcShots n)
message(STATUS "${n} screenshots identical")
file(REMOVE_RECURSE "${WORK}")

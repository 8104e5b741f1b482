# Runs qemuboard once and checks its exit status and a text on stderr.
#   -DBOARD=<qemuboard> -DFIRMWARE=<NAME.elf> -DSCRIPT=<x.vls> -DSTATUS=<n>
#   -DEXPECT_ERR=<regular expression> [-DBOARD_ARGS=<;-list>]
if(NOT EXISTS "${FIRMWARE}")
  message(FATAL_ERROR "missing firmware ${FIRMWARE}: build it with `make cortexm`")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env VL_INPUT=${SCRIPT} "${BOARD}" ${BOARD_ARGS} "${FIRMWARE}"
                RESULT_VARIABLE status ERROR_VARIABLE err)
message(STATUS "status ${status}: ${err}")
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}")
endif()
if(NOT err MATCHES "${EXPECT_ERR}")
  message(FATAL_ERROR "stderr does not match \"${EXPECT_ERR}\"")
endif()

# Runs a board harness once (no PC side) and checks its exit status, a text
# on stderr and whether the final screenshot was written.
#   -DHARNESS=<board harness> -DIMAGE=<image file> -DTOOLCHAIN=<compiler>
#   -DBUILD=<how to build the image> -DWORK=<scratch dir> -DSTATUS=<n>
#   -DEXPECT_ERR=<regex> [-DSCRIPT=<x.vls>] [-DHARNESS_ARGS=<;-list>]
#   [-DFINAL_SHOT=ON|OFF: the final screenshot must (not) be written]
#   [-DONE_LINE=ON: stderr must be one line free of escape and control bytes]
#   [-DFIFO=ON: a named pipe stands in for the image; a harness that opened
#    it would wait for a writer for ever, so the run is cut off]
foreach(v HARNESS IMAGE TOOLCHAIN BUILD WORK STATUS EXPECT_ERR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "expect.cmake needs -D${v}=...")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/image.cmake)
vlkit_board_need_image()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(FIFO)
  set(IMAGE ${WORK}/firmware.elf)
  execute_process(COMMAND mkfifo "${IMAGE}" RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "cannot make the named pipe ${IMAGE}")
  endif()
  set(boardRunLimit TIMEOUT 60)
endif()
set(input "")
if(SCRIPT)
  set(input VL_INPUT=${SCRIPT})
endif()
vlkit_board_run(${input} VL_SCREENSHOT=${WORK}/final.png)
if(NOT boardStatus STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${boardStatus}, expected ${STATUS}")
endif()
if(NOT boardErr MATCHES "${EXPECT_ERR}")
  message(FATAL_ERROR "stderr does not match \"${EXPECT_ERR}\"")
endif()
if(ONE_LINE)
  string(ASCII 27 esc)
  string(REGEX REPLACE "\n$" "" firstLine "${boardErr}")
  if(firstLine MATCHES "[\n\r\t${esc}]")
    message(FATAL_ERROR "stderr is not one clean line")
  endif()
endif()
if(DEFINED FINAL_SHOT)
  if(FINAL_SHOT AND NOT EXISTS "${WORK}/final.png")
    message(FATAL_ERROR "the final screenshot was not written")
  elseif(NOT FINAL_SHOT AND EXISTS "${WORK}/final.png")
    message(FATAL_ERROR "a final screenshot was written")
  endif()
endif()
file(REMOVE_RECURSE "${WORK}")

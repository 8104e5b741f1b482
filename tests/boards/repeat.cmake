# Runs a board harness twice on the same image and script: both runs must end
# with status 0 and print the same (statistics) output, which must match
# every regex in EXPECT_OUT.
#   -DHARNESS -DIMAGE -DTOOLCHAIN -DBUILD -DWORK -DSCRIPT
#   -DHARNESS_ARGS=<;-list> -DEXPECT_OUT=<;-list of regexes>
foreach(v HARNESS IMAGE TOOLCHAIN BUILD WORK SCRIPT)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "repeat.cmake needs -D${v}=...")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/image.cmake)
vlkit_board_need_image()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(READ "${SCRIPT}" text)
string(REPLACE "@/" "${WORK}/" text "${text}")
file(WRITE "${WORK}/in.vls" "${text}")
vlkit_board_run(VL_INPUT=${WORK}/in.vls)
set(firstStatus ${boardStatus})
set(firstOut "${boardOut}")
vlkit_board_run(VL_INPUT=${WORK}/in.vls)
if(NOT firstStatus EQUAL 0 OR NOT boardStatus EQUAL 0)
  message(FATAL_ERROR "exit statuses ${firstStatus} and ${boardStatus}, expected 0")
endif()
if(NOT firstOut STREQUAL boardOut)
  message(FATAL_ERROR "two runs printed different output:\n${firstOut}---\n${boardOut}")
endif()
foreach(re ${EXPECT_OUT})
  if(NOT boardOut MATCHES "${re}")
    message(FATAL_ERROR "the output does not match \"${re}\"")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")

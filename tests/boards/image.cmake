# Included by the board scripts (-P): vlkit_board_need_image() ends the
# script when the image is missing. Without the board's toolchain that is a
# skip with its reason (the runner's vlkit_test_skip matches "board test
# skipped:"; a failure in make test); with the toolchain installed the image
# should have been built, so it is a failure.
#   IMAGE, TOOLCHAIN (compiler command), BUILD (how to build the images)
macro(vlkit_board_need_image)
  if(NOT EXISTS "${IMAGE}")
    find_program(vlkitBoardCompiler NAMES ${TOOLCHAIN})
    if(NOT vlkitBoardCompiler)
      message(STATUS "board test skipped: no image ${IMAGE}, and ${TOOLCHAIN} (the toolchain that builds it) "
                     "is not installed")
      return()
    endif()
    message(FATAL_ERROR "missing image ${IMAGE}: ${TOOLCHAIN} is installed, build it with `${BUILD}`")
  endif()
endmacro()

# Runs the harness on the image with the environment given (NAME=VALUE
# list); sets boardStatus, boardOut, boardErr. boardRunLimit, when set
# ("TIMEOUT seconds"), cuts off a harness that hangs.
macro(vlkit_board_run)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=VL_INPUT --unset=VL_SCREENSHOT --unset=VL_DISPLAY
                          ${ARGN} "${HARNESS}" ${HARNESS_ARGS} "${IMAGE}" ${boardRunLimit}
                  RESULT_VARIABLE boardStatus OUTPUT_VARIABLE boardOut ERROR_VARIABLE boardErr)
  message(STATUS "board: status ${boardStatus}\n${boardOut}${boardErr}")
endmacro()

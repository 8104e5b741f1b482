# The board tests: the runner, the boards' declarations, then each board's
# own tests (tests/boards/NAME.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/boards/runner.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/boards/boards.cmake)
get_property(vlkit_boards GLOBAL PROPERTY VLKIT_BOARDS)
foreach(board ${vlkit_boards})
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/boards/${board}.cmake)
    include(${CMAKE_CURRENT_LIST_DIR}/boards/${board}.cmake)
  endif()
endforeach()

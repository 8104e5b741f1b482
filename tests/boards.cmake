# The board tests: the runner, the boards their ports declare
# (SRC/RTL/AL/<PORT>/board.cmake, read at the top level), then each board's
# own tests (tests/boards/NAME.cmake, its files in tests/boards/NAME). The
# programs and scripts that more than one board runs are in
# tests/boards/common.
include(${CMAKE_CURRENT_LIST_DIR}/boards/runner.cmake)

# The shared drawing test (tests/boards/common/fbtest.cpp) built for the PC:
# its screens are the reference for every board that runs it.
if(NOT VLKIT_SANITIZE)
  add_executable(vlkit_fbtest ${CMAKE_CURRENT_LIST_DIR}/boards/common/fbtest.cpp)
  target_link_libraries(vlkit_fbtest PRIVATE vlkit)
endif()

get_property(declared GLOBAL PROPERTY VLKIT_BOARD_DECLARATIONS)
foreach(i ${declared})
  get_property(args GLOBAL PROPERTY VLKIT_BOARD_DECLARATION_${i})
  vlkit_board_register(${args})
endforeach()
get_property(vlkit_boards GLOBAL PROPERTY VLKIT_BOARDS)
foreach(board ${vlkit_boards})
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/boards/${board}.cmake)
    include(${CMAKE_CURRENT_LIST_DIR}/boards/${board}.cmake)
  endif()
endforeach()

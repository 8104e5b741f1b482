# The board tests' own programs in a port's build (included by
# tests/boards/BOARD/CMakeLists.txt).
include_guard(GLOBAL)
set(VLKIT_BOARD_COMMON_DIR ${CMAKE_CURRENT_LIST_DIR})

# vlkit_board_test_program(NAME source... [PLAIN])
# Builds the program NAME from the sources over the port; with PLAIN also
# NAME_plain over the port without its own fast paths (vlkit_port_plain), to
# show the portable definitions give the same screens.
function(vlkit_board_test_program name)
  cmake_parse_arguments(P "PLAIN" "" "" ${ARGN})
  set(targets ${name})
  if(P_PLAIN)
    list(APPEND targets ${name}_plain)
  endif()
  foreach(t ${targets})
    add_executable(${t} ${P_UNPARSED_ARGUMENTS})
    set_target_properties(${t} PROPERTIES CXX_STANDARD 14 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
    target_compile_options(${t} PRIVATE ${VLKIT_WARNINGS})
    vlkit_port_program(${t})
  endforeach()
  target_link_libraries(${name} PRIVATE vlkit_core vlkit_port)
  if(P_PLAIN)
    target_link_libraries(${name}_plain PRIVATE vlkit_core vlkit_port_plain)
  endif()
endfunction()

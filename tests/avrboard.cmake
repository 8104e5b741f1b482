# The board ports' serial input module and the harnesses' protocol library
# join the unit-test program; the AVR board tests are registered by the board
# runner (tests/boards.cmake).
if(TARGET boardkit)
  target_sources(vlkit_tests PRIVATE ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON/VL_SERIN.cpp)
  target_include_directories(vlkit_tests PRIVATE ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON)
  target_link_libraries(vlkit_tests PRIVATE boardkit avrboard_display)
endif()

# The AVR test firmware's program built for the PC: its screens are the
# reference for the board's (tests/boards/avr.cmake).
add_executable(vlkit_avrcheck ${PROJECT_SOURCE_DIR}/tests/avrfw/avrcheck.cpp)
set_target_properties(vlkit_avrcheck PROPERTIES CXX_STANDARD 14 CXX_STANDARD_REQUIRED ON)
target_compile_options(vlkit_avrcheck PRIVATE ${VLKIT_WARNINGS})
target_link_libraries(vlkit_avrcheck PRIVATE vlkit)

# The board ports' serial input module and the harnesses' protocol library
# join the unit-test program; the AVR board sessions are registered below.
if(TARGET boardkit)
  target_sources(vlkit_tests PRIVATE ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON/VL_SERIN.cpp)
  target_include_directories(vlkit_tests PRIVATE ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON)
  target_link_libraries(vlkit_tests PRIVATE boardkit avrboard_display)
endif()

# The AVR test firmware's program built for the PC: its screens are the
# reference for the board's.
add_executable(vlkit_avrcheck ${PROJECT_SOURCE_DIR}/tests/avrfw/avrcheck.cpp)
set_target_properties(vlkit_avrcheck PROPERTIES CXX_STANDARD 14 CXX_STANDARD_REQUIRED ON)
target_compile_options(vlkit_avrcheck PRIVATE ${VLKIT_WARNINGS})
target_link_libraries(vlkit_avrcheck PRIVATE vlkit)

# The board sessions: the AVR firmwares (make avr puts them in
# build/avr) in avrboard against the PC programs. Not in the sanitizer build:
# it runs simulated firmware, and the harness's own code is covered above.
set(VLKIT_AVR_FIRMWARE_DIR ${CMAKE_BINARY_DIR}/avr CACHE PATH "Where the AVR firmwares for the board tests are")
if(TARGET avrboard AND NOT VLKIT_SANITIZE)
  add_executable(vlkit_avrboard_tests ${CMAKE_CURRENT_LIST_DIR}/avrboard/board_sessions.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/support/vltest.cpp)
  set_target_properties(vlkit_avrboard_tests PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON)
  target_compile_options(vlkit_avrboard_tests PRIVATE ${VLKIT_WARNINGS})
  target_include_directories(vlkit_avrboard_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/support ${VLKIT_HOST_DIR})
  target_link_libraries(vlkit_avrboard_tests PRIVATE vlkit GTest::gtest PNG::PNG)
  target_compile_definitions(vlkit_avrboard_tests PRIVATE
    VLKIT_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    VLKIT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VLKIT_BINARY_DIR="${CMAKE_BINARY_DIR}"
    VLKIT_CXX_COMPILER="${CMAKE_CXX_COMPILER}"
    VLKIT_C_COMPILER="${CMAKE_C_COMPILER}")
  add_dependencies(vlkit_avrboard_tests avrboard vlkit_avrcheck)
  gtest_discover_tests(vlkit_avrboard_tests TEST_PREFIX avrboard.
                       EXTRA_ARGS --firmware-dir ${VLKIT_AVR_FIRMWARE_DIR}
                       DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 180 LABELS avrboard)
endif()
if(NOT TARGET avrboard AND NOT VLKIT_SANITIZE)
  # The board tests cannot run without the harness: a failure, not a skip.
  add_test(NAME avrboard.harness_built
           COMMAND sh -c "echo 'avrboard was not built: install libsimavr-dev and libelf-dev (sh tools/setup.sh avr)'; exit 1")
endif()

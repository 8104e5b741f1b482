# The Cortex-M port's tests that need no board; its board tests are
# registered by the board runner (tests/boards.cmake).

# The frame-buffer drawing itself, compiled for the PC against the plain
# pixel-by-pixel statement of each operation (no board needed).
add_executable(cortexm_fb_test ${CMAKE_CURRENT_SOURCE_DIR}/qemuboard/fb_test.cpp)
vlkit_port_display_sources(cortexm_fb_test CORTEXM)
set_target_properties(cortexm_fb_test PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON)
target_compile_options(cortexm_fb_test PRIVATE ${VLKIT_WARNINGS})
target_link_libraries(cortexm_fb_test PRIVATE GTest::gtest GTest::gtest_main)
gtest_discover_tests(cortexm_fb_test TEST_PREFIX cortexm. DISCOVERY_TIMEOUT 60)

# The rest not in the sanitizer build, as the board tests.
if(VLKIT_SANITIZE)
  return()
endif()

# The frame-buffer test firmware's program built for the PC: its screens are
# the reference for the board's (tests/boards/cortexm.cmake).
add_executable(qemuboard_fbtest_pc ${PROJECT_SOURCE_DIR}/tools/qemuboard/firmware/fbtest.cpp)
target_link_libraries(qemuboard_fbtest_pc PRIVATE vlkit)

# The PC side of `make bench-cortexm`: the benchmark's functions on the PC
# port with the ROM font layer, counted under callgrind (not a test).
if(TARGET vlkit_fnal_rom AND COMMAND vlkit_program_fonts)
  set(VLKIT_FONT_DIR ${CMAKE_BINARY_DIR}/bin/FNT)
  set(VLKIT_FONTGEN_COMMAND $<TARGET_FILE:vlkit-fontgen>)
  set(VLKIT_FONTGEN_DEPENDS vlkit-fontgen vlkit_fonts)
  vlkit_program_fonts(cortexm_bench_pc bench_table ${PROJECT_SOURCE_DIR}/tools/qemuboard/firmware/bench.cpp)
  add_library(cortexm_bench_pc_core STATIC $<TARGET_OBJECTS:vlkit_toolkit> $<TARGET_OBJECTS:vlkit_fnal_rom>)
  add_executable(cortexm_bench_pc EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tools/qemuboard/firmware/bench.cpp
                 ${bench_table})
  target_include_directories(cortexm_bench_pc PRIVATE ${VLKIT_INCLUDE_DIR} ${VLKIT_FNAL_ROM_DIR})
  target_link_libraries(cortexm_bench_pc PRIVATE cortexm_bench_pc_core vlkit_host)
endif()

# Board tests of the Cortex-M port: every scripted session of the PC tests
# (tests/qemuboard/sessions/*.vls, named PROGRAM-what.vls, and the shipped
# tour) runs on the PC and in qemuboard, with byte-identical screenshots
# required; plus malformed frames, firmware faults and harness errors.
# The firmwares come from `make cortexm`; a missing one fails its test.

# The frame-buffer drawing itself, compiled for the PC against the plain
# pixel-by-pixel statement of each operation (no board needed).
add_executable(cortexm_fb_test ${CMAKE_CURRENT_SOURCE_DIR}/qemuboard/fb_test.cpp
               ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/CORTEXM/VL_GIAL.cpp ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/CORTEXM/VL_CMFAST.cpp
               ${VLKIT_COMMON_PORT_DIR}/VL_GIALDEF.cpp ${VLKIT_COMMON_PORT_DIR}/VL_GIALVAR.cpp)
set_target_properties(cortexm_fb_test PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON)
target_compile_options(cortexm_fb_test PRIVATE ${VLKIT_WARNINGS})
target_include_directories(cortexm_fb_test PRIVATE ${VLKIT_INCLUDE_DIR} ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/CORTEXM ${VLKIT_COMMON_PORT_DIR}
                           ${PROJECT_SOURCE_DIR}/SRC/CORE)
target_compile_definitions(cortexm_fb_test PRIVATE VL_PLAIN_LINE)
target_link_libraries(cortexm_fb_test PRIVATE GTest::gtest GTest::gtest_main)
gtest_discover_tests(cortexm_fb_test TEST_PREFIX cortexm. DISCOVERY_TIMEOUT 60)

# The rest not in the sanitizer build: the firmwares do not change with it.
if(VLKIT_SANITIZE)
  return()
endif()
set(VLKIT_CORTEXM_FIRMWARE_DIR ${CMAKE_BINARY_DIR}/cortexm CACHE PATH
    "Directory of the Cortex-M firmwares (NAME.elf) the board tests run")
set(qb_dir ${CMAKE_CURRENT_SOURCE_DIR}/qemuboard)
set(qb_work ${CMAKE_CURRENT_BINARY_DIR}/qemuboard-runs)
set(fw ${VLKIT_CORTEXM_FIRMWARE_DIR})

if(NOT TARGET qemuboard)
  add_test(NAME qemuboard.harness-built COMMAND ${CMAKE_COMMAND} -E false)
  return()
endif()
set(qb $<TARGET_FILE:qemuboard>)

file(GLOB qb_sessions CONFIGURE_DEPENDS ${qb_dir}/sessions/*.vls)
list(APPEND qb_sessions ${PROJECT_SOURCE_DIR}/samples/showcase/tour.vls)
foreach(script ${qb_sessions})
  get_filename_component(name ${script} NAME_WE)
  if(name STREQUAL "tour")
    set(name showcase-shipped-tour)
  endif()
  string(REGEX REPLACE "-.*" "" program ${name})
  add_test(NAME qemuboard.${name}
           COMMAND ${CMAKE_COMMAND} -DPC=$<TARGET_FILE:${program}> -DBOARD=${qb} -DFIRMWARE=${fw}/${program}.elf
                   -DSCRIPT=${script} -DWORK=${qb_work}/${name} -P ${qb_dir}/compare.cmake)
endforeach()

# The frame buffer driver on its own: runs of every parity and length,
# pixels, clipped shapes and glyphs, against the same drawing on the PC.
add_executable(qemuboard_fbtest_pc ${PROJECT_SOURCE_DIR}/tools/qemuboard/firmware/fbtest.cpp)
target_link_libraries(qemuboard_fbtest_pc PRIVATE vlkit)
# fbtest_plain: the same over the port without its own fast paths.
foreach(variant fbtest fbtest_plain)
  add_test(NAME qemuboard.framebuffer-${variant}
           COMMAND ${CMAKE_COMMAND} -DPC=$<TARGET_FILE:qemuboard_fbtest_pc> -DBOARD=${qb}
                   -DFIRMWARE=${fw}/${variant}.elf -DSCRIPT=${qb_dir}/special/draw-only.vls
                   -DWORK=${qb_work}/framebuffer-${variant} -P ${qb_dir}/compare.cmake)
endforeach()

# Malformed frames ahead of the first reply: a stray byte run, a key frame
# with a wrong check byte (misread, its Tab would send the typing into a text
# box) and an unknown type. All three are dropped and counted (reported when
# the program ends), and the session still matches the PC.
add_test(NAME qemuboard.malformed-frames
         COMMAND ${CMAKE_COMMAND} -DPC=$<TARGET_FILE:widgets> -DBOARD=${qb} -DFIRMWARE=${fw}/widgets.elf
                 -DSCRIPT=${qb_dir}/sessions/widgets-cancel-click.vls -DWORK=${qb_work}/malformed-frames
                 "-DBOARD_ARGS=--garbage;0001A54B090F00A57A" "-DEXPECT_ERR=dropped 3 malformed"
                 -P ${qb_dir}/compare.cmake)

# Faults: a store through a bad pointer and a stack overflow, each reported
# by the firmware's fault handler and turned into status 5.
function(qemuboard_expect name firmware script status err)
  add_test(NAME qemuboard.${name}
           COMMAND ${CMAKE_COMMAND} -DBOARD=${qb} -DFIRMWARE=${firmware} -DSCRIPT=${script}
                   -DSTATUS=${status} "-DEXPECT_ERR=${err}" "-DBOARD_ARGS=${ARGN}" -P ${qb_dir}/expect.cmake)
endfunction()
qemuboard_expect(fault-pointer ${fw}/fault.elf ${qb_dir}/special/fault-pointer.vls 5
                 "firmware fault: exc=3 pc=[0-9A-F]+ cfsr=[0-9A-F]+ hfsr=[0-9A-F]+ bfar=60000000")
qemuboard_expect(fault-stack ${fw}/fault.elf ${qb_dir}/special/fault-stack.vls 5
                 "firmware fault: exc=3 stack-overflow")
# A firmware that stops talking (an endless loop) is cut off after --timeout
# seconds of silence; the limit only ends the run, nothing is timed.
qemuboard_expect(fault-runaway ${fw}/fault.elf ${qb_dir}/special/fault-runaway.vls 5
                 "firmware fault: no answer on the serial line for 2 s" --timeout 2)

# Harness errors: a bad script line is reported before the firmware runs;
# a file that is not a 32-bit firmware image is refused.
qemuboard_expect(bad-script-line ${fw}/widgets.elf ${qb_dir}/special/bad-line.vls 2 "bad-line.vls:2:")
qemuboard_expect(not-a-firmware $<TARGET_FILE:widgets> ${qb_dir}/special/draw-only.vls 2 "not a 32-bit ELF")
set_tests_properties(qemuboard.showcase-full-tour PROPERTIES TIMEOUT 300)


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

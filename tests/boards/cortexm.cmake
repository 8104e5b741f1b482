# The Cortex-M board's own tests, beside the runner's sessions, and the
# port's tests that need no board.
set(special ${CMAKE_CURRENT_LIST_DIR}/cortexm)
set(common ${CMAKE_CURRENT_LIST_DIR}/common)

# The frame-buffer drawing itself, compiled for the PC against the plain
# pixel-by-pixel statement of each operation (no board needed).
add_executable(cortexm_fb_test ${special}/fb_test.cpp)
vlkit_port_display_sources(cortexm_fb_test CORTEXM)
set_target_properties(cortexm_fb_test PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON)
target_compile_options(cortexm_fb_test PRIVATE ${VLKIT_WARNINGS})
target_link_libraries(cortexm_fb_test PRIVATE GTest::gtest GTest::gtest_main)
gtest_discover_tests(cortexm_fb_test TEST_PREFIX cortexm. DISCOVERY_TIMEOUT 60)

# The PC side of `make bench-cortexm`: the benchmark's functions on the PC
# port with the ROM font layer, counted under callgrind (not a test; not in
# the sanitizer build).
if(NOT VLKIT_SANITIZE AND TARGET vlkit_fnal_rom AND COMMAND vlkit_program_fonts)
  set(VLKIT_FONT_DIR ${PROJECT_BINARY_DIR}/bin/FNT)
  set(VLKIT_FONTGEN_COMMAND $<TARGET_FILE:vlkit-fontgen>)
  set(VLKIT_FONTGEN_DEPENDS vlkit-fontgen vlkit_fonts)
  vlkit_program_fonts(cortexm_bench_pc bench_table ${PROJECT_SOURCE_DIR}/tools/cortexmboard/firmware/bench.cpp)
  add_library(cortexm_bench_pc_core STATIC $<TARGET_OBJECTS:vlkit_toolkit> $<TARGET_OBJECTS:vlkit_fnal_rom>)
  add_executable(cortexm_bench_pc EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tools/cortexmboard/firmware/bench.cpp
                 ${bench_table})
  target_include_directories(cortexm_bench_pc PRIVATE ${VLKIT_INCLUDE_DIR} ${VLKIT_FNAL_ROM_DIR})
  target_link_libraries(cortexm_bench_pc PRIVATE cortexm_bench_pc_core vlkit_host)
endif()

# The frame buffer driver on its own: runs of every parity and length,
# pixels, clipped shapes and glyphs, against the same drawing on the PC;
# fbtest_plain over the port without its own fast paths.
foreach(variant fbtest fbtest_plain)
  vlkit_board_compare(cortexm framebuffer-${variant} PC vlkit_fbtest IMAGE ${variant}
                      SCRIPT ${common}/draw-only.vls)
endforeach()

# Damaged frames ahead of the first reply: a stray byte, a key frame with a
# wrong CRC (misread, its Tab would send the typing into a text box) and an
# unknown type. Each is dropped and counted by cause and has the firmware ask
# again; the answers to the repeated request are dropped as duplicates (how
# many depends on when the firmware's interrupts fall), and the session
# still matches the PC.
vlkit_board_compare(cortexm malformed-frames PC widgets IMAGE widgets
                    SCRIPT ${PROJECT_SOURCE_DIR}/tests/sessions/widgets-cancel-click.vls
                    HARNESS_ARGS --garbage 000100074B02090FD15500037A0200
                    EXPECT_ERR "dropped [0-9]+ frames \\(1 malformed, 1 failed the CRC, 1 of an unknown type(, [1-3] duplicate or unrequested)?\\)")

# An hour's wait (the longest a script may order) is carried out in guest
# time and is no runaway; the firmware's busy clock stands still meanwhile.
vlkit_board_compare(cortexm hour-wait PC widgets IMAGE widgets SCRIPT ${special}/hour-wait.vls)

# Faults: a store through a bad pointer and a stack overflow, each reported
# by the firmware's fault handler and turned into status 5.
vlkit_board_expect(cortexm fault-pointer IMAGE fault SCRIPT ${special}/fault-pointer.vls STATUS 5
                   EXPECT_ERR "firmware fault: exc=3 pc=[0-9A-F]+ cfsr=[0-9A-F]+ hfsr=[0-9A-F]+ bfar=60000000")
vlkit_board_expect(cortexm fault-stack IMAGE fault SCRIPT ${special}/fault-stack.vls STATUS 5
                   EXPECT_ERR "firmware fault: exc=3 stack-overflow")
# Stores the MPU refuses: through a null pointer (over the vector table) and
# into the code, both read-only; the fault names the address (MMFAR) and the
# status register says a data access violation (DACCVIOL and MMARVALID).
vlkit_board_expect(cortexm fault-null-store IMAGE fault SCRIPT ${special}/fault-null.vls STATUS 5
                   EXPECT_ERR "firmware fault: exc=3 pc=[0-9A-F]+ cfsr=00000082 hfsr=[0-9A-F]+ bfar=[0-9A-F]+ mmfar=00000000")
vlkit_board_expect(cortexm fault-code-store IMAGE fault SCRIPT ${special}/fault-code.vls STATUS 5
                   EXPECT_ERR "firmware fault: exc=3 pc=[0-9A-F]+ cfsr=00000082 hfsr=[0-9A-F]+ bfar=[0-9A-F]+ mmfar=00000400")
# A firmware that stops asking (an endless loop) is cut off after --timeout
# seconds of its own running time (instructions under -icount); the limit
# only ends the run, nothing is timed.
vlkit_board_expect(cortexm fault-runaway IMAGE fault SCRIPT ${special}/fault-runaway.vls STATUS 5
                   EXPECT_ERR "firmware fault: runaway: no input request for 2 s of the firmware's own running time"
                   HARNESS_ARGS --timeout 2)

# Harness errors: a bad script line is reported before the firmware runs;
# a file that is not a 32-bit firmware image is refused, a named pipe at
# once (opening it would wait for a writer).
vlkit_board_expect(cortexm bad-script-line IMAGE widgets SCRIPT ${common}/bad-line.vls STATUS 2
                   EXPECT_ERR "bad-line.vls:2:" FINAL_SHOT OFF)
vlkit_board_expect(cortexm not-a-firmware IMAGE_FILE $<TARGET_FILE:widgets> SCRIPT ${common}/draw-only.vls
                   STATUS 2 EXPECT_ERR "not a 32-bit ELF")
vlkit_board_expect(cortexm firmware-fifo IMAGE widgets SCRIPT ${common}/draw-only.vls FIFO STATUS 2
                   EXPECT_ERR "firmware.elf': not a regular file" FINAL_SHOT OFF)

# TERM, INT and HUP while the firmware spins: the harness ends, QEMU with it,
# and its temporary folder is removed.
get_property(tested GLOBAL PROPERTY VLKIT_BOARD_cortexm_TESTED)
if(tested)
  get_property(imageDir GLOBAL PROPERTY VLKIT_BOARD_cortexm_IMAGE_DIR)
  get_property(suffix GLOBAL PROPERTY VLKIT_BOARD_cortexm_SUFFIX)
  add_test(NAME board.cortexm.signals
           COMMAND bash ${special}/signals.sh $<TARGET_FILE:cortexmboard> ${imageDir}/fault${suffix}
                   ${special}/fault-runaway.vls ${PROJECT_BINARY_DIR}/board-runs/cortexm/signals)
  vlkit_board_test_properties(board.cortexm.signals cortexm)
endif()

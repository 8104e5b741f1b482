# The Linux framebuffer board's own tests, beside the runner's sessions
# (which run on a 320x240 32-bit stand-in).
set(linuxfb ${PROJECT_BINARY_DIR}/linuxfb)
set(common ${CMAKE_CURRENT_LIST_DIR}/common)
set(sessions ${PROJECT_SOURCE_DIR}/tests/sessions)

# The evdev source and the key map on recorded reports (no harness).
set(lfb ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/LINUXFB)
add_executable(linuxfb_input_test ${CMAKE_CURRENT_LIST_DIR}/linuxfb/input_test.cpp ${lfb}/VL_LFBINPUT.cpp
               ${lfb}/VL_LFBKEYS.cpp ${lfb}/VL_LFBSYS.cpp ${lfb}/VL_MTAL.cpp ${lfb}/VL_TMAL.cpp)
set_target_properties(linuxfb_input_test PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON)
target_compile_options(linuxfb_input_test PRIVATE ${VLKIT_WARNINGS})
target_include_directories(linuxfb_input_test PRIVATE ${lfb} ${VLKIT_INCLUDE_DIR} ${VLKIT_COMMON_PORT_DIR}
                           ${VLKIT_HOSTIO_DIR})
target_link_libraries(linuxfb_input_test PRIVATE vlkit_hostio GTest::gtest GTest::gtest_main pthread)
gtest_discover_tests(linuxfb_input_test TEST_PREFIX linuxfb. DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 60)

# The display on stand-ins whose screen info the test writes: geometries
# to refuse, channel widths other than 8.
add_executable(linuxfb_display_test ${CMAKE_CURRENT_LIST_DIR}/linuxfb/display_test.cpp)
vlkit_port_display_sources(linuxfb_display_test LINUXFB)
set_target_properties(linuxfb_display_test PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON)
target_compile_options(linuxfb_display_test PRIVATE ${VLKIT_WARNINGS})
target_link_libraries(linuxfb_display_test PRIVATE vlkit_hostio GTest::gtest GTest::gtest_main pthread)
gtest_discover_tests(linuxfb_display_test TEST_PREFIX linuxfb. DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 60)

# The harness ended by a signal: no scratch folder, no program left behind.
add_executable(linuxfb_harness_test ${CMAKE_CURRENT_LIST_DIR}/linuxfb/harness_test.cpp)
set_target_properties(linuxfb_harness_test PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON)
target_compile_options(linuxfb_harness_test PRIVATE ${VLKIT_WARNINGS})
target_compile_definitions(linuxfb_harness_test PRIVATE "LINUXFBBOARD=\"$<TARGET_FILE:linuxfbboard>\"")
target_link_libraries(linuxfb_harness_test PRIVATE GTest::gtest GTest::gtest_main)
add_dependencies(linuxfb_harness_test linuxfbboard)
gtest_discover_tests(linuxfb_harness_test TEST_PREFIX linuxfb. DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 60)

# Every pixel format the port converts to, with and without odd line
# lengths, panning, alpha and a scaled, centred screen, through sessions
# that click and type: the same screens as the PC. The scaled one has a
# tablet's range (0..32767) over the whole 800x600 panel.
foreach(format "8,odd" "16,odd" "16bgr" "24bgr,odd" "32bgra,big" "32,scale2")
  string(REGEX REPLACE "[^a-z0-9]" "-" id "${format}")
  set(args --format ${format})
  if(format MATCHES "scale2")
    list(APPEND args --pointer-range 32767)
  endif()
  vlkit_board_compare(linuxfb format-${id}-widgets PC widgets IMAGE widgets
                      SCRIPT ${sessions}/widgets-every-screen.vls HARNESS_ARGS ${args})
  vlkit_board_compare(linuxfb format-${id}-panel3 PC panel3 IMAGE panel3
                      SCRIPT ${sessions}/panel3-every-screen.vls HARNESS_ARGS ${args})
endforeach()

# The display on its own: the drawing test every board shares.
vlkit_board_compare(linuxfb framebuffer PC vlkit_fbtest IMAGE_FILE ${linuxfb}/test/fbtest
                    SCRIPT ${common}/draw-only.vls)

# The harness's own statuses: a bad script line is reported before the
# program starts; a file that is not a program is refused; a screenshot
# that cannot be written gives 4.
vlkit_board_expect(linuxfb bad-script-line IMAGE widgets SCRIPT ${common}/bad-line.vls STATUS 2
                   EXPECT_ERR "bad-line.vls:2:" FINAL_SHOT OFF)
vlkit_board_expect(linuxfb not-a-program IMAGE_FILE ${linuxfb}/FNT/ASC16 SCRIPT ${common}/draw-only.vls STATUS 2
                   EXPECT_ERR "is not a program")
vlkit_board_expect(linuxfb screenshot-not-written IMAGE panel1
                   SCRIPT ${common}/no-shot-dir.vls STATUS 4
                   EXPECT_ERR "no-shot-dir.vls:2: cannot write the screenshot")

# The real kernel: Debian's linux-image package (fetched once into the
# build by tools/linuxfbboard/kernel.sh, not installed) booted in
# qemu-system-x86_64 with each program in a small initramfs; one boot per
# program runs its every-screen session, input through QMP, screens by
# screendump. Skipped when QEMU or the package is not to be had.
set(kernel ${PROJECT_BINARY_DIR}/linuxfbboard-kernel)
find_program(VLKIT_QEMU_X86 qemu-system-x86_64)
if(VLKIT_QEMU_X86)
  add_custom_target(linuxfbboard_kernel ALL COMMAND sh ${PROJECT_SOURCE_DIR}/tools/linuxfbboard/kernel.sh ${kernel}
                    COMMENT "Debian's kernel for the QEMU board tests" VERBATIM)
endif()
get_property(programs GLOBAL PROPERTY VLKIT_BOARD_linuxfb_PROGRAMS)
foreach(program ${programs})
  vlkit_board_compare(linuxfb qemu-${program} PC ${program} IMAGE ${program}
                      SCRIPT ${sessions}/${program}-every-screen.vls
                      HARNESS_ARGS --kernel ${kernel} --initramfs ${PROJECT_SOURCE_DIR}/tools/linuxfbboard/initramfs.sh)
endforeach()

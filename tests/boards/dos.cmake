# The DOS board's own tests (VGA mode 12h in DOSBox), beside the runner's
# sessions.
set(special ${CMAKE_CURRENT_LIST_DIR}/dos)
set(common ${CMAKE_CURRENT_LIST_DIR}/common)
set(dos ${PROJECT_BINARY_DIR}/dos)

# The reference builds (no fast paths of the port: every pixel through the
# register sequences of VL_PutPixel and VL_PutHorizontalLine) give the same
# screens: each program's every-screen session and the tour.
get_property(programs GLOBAL PROPERTY VLKIT_BOARD_dos_PROGRAMS)
foreach(program ${programs})
  string(TOUPPER ${program} upper)
  vlkit_board_compare(dos reference-${program} PC ${program} IMAGE_FILE ${dos}/plain/${upper}.COM
                      SCRIPT ${PROJECT_SOURCE_DIR}/tests/sessions/${program}-every-screen.vls)
endforeach()
vlkit_board_compare(dos reference-showcase-shipped-tour PC showcase IMAGE_FILE ${dos}/plain/SHOWCASE.COM
                    SCRIPT ${PROJECT_SOURCE_DIR}/samples/showcase/tour.vls SHOTS_AFTER_WAITS)

# The display on its own: the drawing test every board shares, with and
# without the port's fast paths.
if(TARGET vlkit_fbtest)
  foreach(variant test plain)
    vlkit_board_compare(dos framebuffer-${variant} PC vlkit_fbtest IMAGE_FILE ${dos}/${variant}/FBTEST.COM
                        SCRIPT ${common}/draw-only.vls)
  endforeach()
endif()

# The port on real VGA registers and the real BIOS keyboard, checked inside
# DOSBox (tests/boards/dos/vgacheck.cpp): status 0 when every check holds.
vlkit_board_expect(dos vga-check IMAGE_FILE ${dos}/test/VGACHECK.COM SCRIPT ${special}/vgacheck.vls STATUS 0
                   EXPECT_ERR "^$")

# The harness's own statuses: a program that never asks for input is cut off
# (the limit only ends the run, nothing is timed); a bad script line is
# reported before DOSBox starts; a file that is not a DOS program is refused;
# a screenshot that cannot be written gives 4; a shipped program without the
# session layer is refused.
vlkit_board_expect(dos hang IMAGE_FILE ${dos}/test/HANG.COM SCRIPT ${common}/draw-only.vls STATUS 5
                   EXPECT_ERR "program fault: no end within 3 s" HARNESS_ARGS --timeout 3)
vlkit_board_expect(dos fault-invalid-opcode IMAGE_FILE ${dos}/test/FAULT.COM SCRIPT ${common}/draw-only.vls
                   STATUS 5 EXPECT_ERR "program fault: invalid opcode at [0-9A-F]+:[0-9A-F]+")
vlkit_board_expect(dos bad-script-line IMAGE widgets SCRIPT ${common}/bad-line.vls STATUS 2
                   EXPECT_ERR "bad-line.vls:2:" FINAL_SHOT OFF)
vlkit_board_expect(dos not-a-program IMAGE_FILE ${dos}/test/FNT/ASC16 SCRIPT ${common}/draw-only.vls STATUS 2
                   EXPECT_ERR "not a DOS program with an 8.3 name")
vlkit_board_expect(dos screenshot-not-written IMAGE panel1 SCRIPT ${common}/no-shot-dir.vls STATUS 4
                   EXPECT_ERR "no-shot-dir.vls:2: cannot write the screenshot")
vlkit_board_expect(dos not-a-test-build IMAGE_FILE ${dos}/WIDGETS.COM SCRIPT ${common}/draw-only.vls STATUS 2
                   EXPECT_ERR "is not a test build")

# No session layer at all: keys typed with xdotool into a DOSBox window on a
# virtual display reach the shipped program through the real BIOS, and
# DOSBox's own capture equals the plane dump (tests/boards/dos/window.sh).
get_property(tested GLOBAL PROPERTY VLKIT_BOARD_dos_TESTED)
if(tested)
  add_test(NAME board.dos.window-real-bios
           COMMAND sh ${special}/window.sh $<TARGET_FILE:dosboard> $<TARGET_FILE:dosboard-pngcmp> ${dos}
                   ${PROJECT_BINARY_DIR}/board-runs/dos/window)
  set_tests_properties(board.dos.window-real-bios PROPERTIES TIMEOUT 180 LABELS "board;dos")
  vlkit_test_skip(board.dos.window-real-bios STATUS 77)
endif()

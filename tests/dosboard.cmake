# Board tests of the DOS port (VGA mode 12h in DOSBox): every scripted
# session of the programs and the shipped tour runs on the PC and in
# dosboard with byte-identical screenshots required. The programs come from
# `make dos` (build/dos/test: the test builds with the session layer).
if(VLKIT_SANITIZE OR NOT TARGET boardkit)
  return()
endif()
add_subdirectory(${PROJECT_SOURCE_DIR}/tools/dosboard ${CMAKE_BINARY_DIR}/dosboard)
set(VLKIT_DOS_PROGRAM_DIR ${CMAKE_BINARY_DIR}/dos/test CACHE PATH
    "Directory of the DOS test builds (NAME.COM with FNT beside them) the board tests run")
set(db_dir ${CMAKE_CURRENT_SOURCE_DIR}/dosboard)
set(db_work ${CMAKE_CURRENT_BINARY_DIR}/dosboard-runs)
set(db $<TARGET_FILE:dosboard>)

# tests/sessions/PROGRAM.vls, the board sessions PROGRAM-what.vls and the tour.
file(GLOB db_sessions CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sessions/*.vls
     ${CMAKE_CURRENT_SOURCE_DIR}/qemuboard/sessions/*.vls)
list(APPEND db_sessions ${PROJECT_SOURCE_DIR}/samples/showcase/tour.vls)
foreach(script ${db_sessions})
  get_filename_component(name ${script} NAME_WE)
  get_filename_component(dir ${script} DIRECTORY)
  if(name STREQUAL "tour")
    set(name showcase-shipped-tour)
  elseif(dir STREQUAL "${CMAKE_CURRENT_SOURCE_DIR}/sessions")
    set(name ${name}-session)
  endif()
  string(REGEX REPLACE "-.*" "" program ${name})
  string(TOUPPER ${program} upper)
  add_test(NAME dosboard.${name}
           COMMAND ${CMAKE_COMMAND} -DPC=$<TARGET_FILE:${program}> -DBOARD=${db}
                   -DFIRMWARE=${VLKIT_DOS_PROGRAM_DIR}/${upper}.COM
                   -DSCRIPT=${script} -DWORK=${db_work}/${name} -P ${CMAKE_CURRENT_SOURCE_DIR}/qemuboard/compare.cmake)
  set_tests_properties(dosboard.${name} PROPERTIES TIMEOUT 300 LABELS dosboard)
endforeach()

# The reference builds (no fast paths of the port: every pixel through the
# register sequences of VL_PutPixel and VL_PutHorizontalLine) give the same
# screens: the programs' own sessions and the tour.
set(VLKIT_DOS_PLAIN_DIR ${CMAKE_BINARY_DIR}/dos/plain CACHE PATH "Directory of the DOS reference builds")
file(GLOB db_plain CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sessions/*.vls)
list(APPEND db_plain ${PROJECT_SOURCE_DIR}/samples/showcase/tour.vls)
foreach(script ${db_plain})
  get_filename_component(name ${script} NAME_WE)
  set(program ${name})
  if(name STREQUAL "tour")
    set(name showcase-shipped-tour)
    set(program showcase)
  endif()
  string(TOUPPER ${program} upper)
  add_test(NAME dosboard.reference-${name}
           COMMAND ${CMAKE_COMMAND} -DPC=$<TARGET_FILE:${program}> -DBOARD=${db}
                   -DFIRMWARE=${VLKIT_DOS_PLAIN_DIR}/${upper}.COM -DSCRIPT=${script}
                   -DWORK=${db_work}/reference-${name} -P ${CMAKE_CURRENT_SOURCE_DIR}/qemuboard/compare.cmake)
  set_tests_properties(dosboard.reference-${name} PROPERTIES TIMEOUT 300 LABELS dosboard)
endforeach()

# The display on its own (tools/qemuboard/firmware/fbtest.cpp): the same
# drawing on the PC and on VGA, with the port's fast paths and without.
add_executable(dosboard_fbtest_pc ${PROJECT_SOURCE_DIR}/tools/qemuboard/firmware/fbtest.cpp)
target_link_libraries(dosboard_fbtest_pc PRIVATE vlkit)
foreach(variant test plain)
  add_test(NAME dosboard.framebuffer-${variant}
           COMMAND ${CMAKE_COMMAND} -DPC=$<TARGET_FILE:dosboard_fbtest_pc> -DBOARD=${db}
                   -DFIRMWARE=${CMAKE_BINARY_DIR}/dos/${variant}/FBTEST.COM
                   -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/qemuboard/special/draw-only.vls
                   -DWORK=${db_work}/framebuffer-${variant} -P ${CMAKE_CURRENT_SOURCE_DIR}/qemuboard/compare.cmake)
  set_tests_properties(dosboard.framebuffer-${variant} PROPERTIES TIMEOUT 120 LABELS dosboard)
endforeach()

# The port on real VGA registers and the real BIOS keyboard, checked inside
# DOSBox (tests/dosboard/vgacheck.cpp): status 0 when every check holds.
function(dosboard_expect name program script status err)
  add_test(NAME dosboard.${name}
           COMMAND ${CMAKE_COMMAND} -DBOARD=${db} -DFIRMWARE=${program} -DSCRIPT=${script}
                   -DSTATUS=${status} "-DEXPECT_ERR=${err}" "-DBOARD_ARGS=${ARGN}"
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/qemuboard/expect.cmake)
  set_tests_properties(dosboard.${name} PROPERTIES TIMEOUT 120 LABELS dosboard)
endfunction()
set(db_special ${CMAKE_CURRENT_SOURCE_DIR}/qemuboard/special)
dosboard_expect(vga-check ${VLKIT_DOS_PROGRAM_DIR}/VGACHECK.COM ${db_dir}/vgacheck.vls 0 "^$")

# The harness's own statuses: a program that never asks for input is cut off
# (the limit only ends the run, nothing is timed); a bad script line is
# reported before DOSBox starts; a file that is not a DOS program is refused;
# a screenshot that cannot be written gives 4.
dosboard_expect(hang ${VLKIT_DOS_PROGRAM_DIR}/HANG.COM ${db_special}/draw-only.vls 5
                "program fault: no end within 3 s" --timeout 3)
dosboard_expect(fault-invalid-opcode ${VLKIT_DOS_PROGRAM_DIR}/FAULT.COM ${db_special}/draw-only.vls 5
                "program fault: invalid opcode at [0-9A-F]+:[0-9A-F]+")
dosboard_expect(bad-script-line ${VLKIT_DOS_PROGRAM_DIR}/WIDGETS.COM ${db_special}/bad-line.vls 2 "bad-line.vls:2:")
dosboard_expect(not-a-program ${VLKIT_DOS_PROGRAM_DIR}/FNT/ASC16 ${db_special}/draw-only.vls 2
                "not a DOS program with an 8.3 name")
dosboard_expect(screenshot-not-written ${VLKIT_DOS_PROGRAM_DIR}/PANEL1.COM ${db_dir}/no-shot-dir.vls 4
                "no-shot-dir.vls:2: cannot write the screenshot")

# No session layer at all: keys typed with xdotool into a DOSBox window on a
# virtual display reach the shipped program through the real BIOS, and
# DOSBox's own capture equals the plane dump (tests/dosboard/window.sh).
add_test(NAME dosboard.window-real-bios
         COMMAND sh ${db_dir}/window.sh ${db} $<TARGET_FILE:dosboard-pngcmp> ${CMAKE_BINARY_DIR}/dos
                 ${db_work}/window)
set_tests_properties(dosboard.window-real-bios PROPERTIES TIMEOUT 180 LABELS dosboard SKIP_RETURN_CODE 77)
dosboard_expect(not-a-test-build ${CMAKE_BINARY_DIR}/dos/WIDGETS.COM ${db_special}/draw-only.vls 2
                "is not a test build")

# The one board-test runner. A board is declared with vlkit_board() in its
# port's SRC/RTL/AL/<PORT>/board.cmake and registered here by
# vlkit_board_register() with the same arguments; every
# declared board runs every session script of the programs it has images for
# (tests/sessions/PROGRAM-what.vls), a run without a script, and the shipped
# tour with a screenshot after each wait, each compared with the PC port by
# tests/boards/compare.cmake: same exit status, byte-identical screenshots.
# Board-specific tests use vlkit_board_compare() and vlkit_board_expect().
# Tests are named board.BOARD.TEST. Not in the sanitizer build: the images do
# not change with it, and the harnesses' own code is unit-tested there.
include_guard(GLOBAL)
set(VLKIT_BOARD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR})

# vlkit_board_register(NAME name HARNESS target|command... IMAGE_DIR dir
#                      SUFFIX suffix TOOLCHAIN compiler BUILD "command"
#                      PROGRAMS program... [HARNESS_ARGS arg...] [UPPERCASE]
#                      [NEEDS target...] [WITHOUT session...] [NO_POINTER]
#                      [SKIP reason] [LABELS label...] [PROPERTIES property value...])
#   HARNESS       what runs an image, given the image's path last and the
#                 input as the PC port takes it (VL_INPUT, VL_SCREENSHOT):
#                 a host program of this build (a target), or any command,
#                 its program first as a full path (generator expressions
#                 allowed)
#   IMAGE_DIR     where the images are, one per program: IMAGE_DIR/PROGRAM SUFFIX
#   TOOLCHAIN     the compiler that builds them: a missing image is a skip
#                 when it is not installed, a failure when it is
#   BUILD         the command that builds the images, for the failure message
#   PROGRAMS      the programs the board has images for
#   HARNESS_ARGS  arguments of every run of the harness
#   UPPERCASE     image file names are the program names in capitals (8.3 names)
#   NEEDS         the targets a HARNESS command runs (a target HARNESS needs
#                 itself)
#   WITHOUT       sessions of tests/sessions whose input the board cannot
#                 give (no test for them)
#   NO_POINTER    the images have no pointing device: the sessions with
#                 pointer lines are left out, and both sides of every compare
#                 run with `nopointer` (the PC then has no pointer either)
#   SKIP          why the harness cannot run on this machine: every test of
#                 the board says so and ends with status 77, a skip
#   LABELS        labels of every test of the board beside board and NAME
#   PROPERTIES    test properties of every test of the board
function(vlkit_board_register)
  cmake_parse_arguments(B "UPPERCASE;NO_POINTER" "NAME;IMAGE_DIR;SUFFIX;TOOLCHAIN;BUILD;SKIP"
                        "HARNESS;PROGRAMS;HARNESS_ARGS;NEEDS;WITHOUT;LABELS;PROPERTIES" ${ARGN})
  foreach(v NAME HARNESS IMAGE_DIR TOOLCHAIN BUILD PROGRAMS)
    if(NOT B_${v})
      message(FATAL_ERROR "vlkit_board: ${v} is missing")
    endif()
  endforeach()
  list(LENGTH B_HARNESS words)
  if(words EQUAL 1 AND NOT B_NEEDS AND NOT IS_ABSOLUTE "${B_HARNESS}")
    set(B_NEEDS ${B_HARNESS})
  endif()
  set_property(GLOBAL APPEND PROPERTY VLKIT_BOARDS ${B_NAME})
  foreach(v HARNESS IMAGE_DIR SUFFIX TOOLCHAIN BUILD PROGRAMS HARNESS_ARGS UPPERCASE SKIP LABELS PROPERTIES NO_POINTER)
    set_property(GLOBAL PROPERTY VLKIT_BOARD_${B_NAME}_${v} "${B_${v}}")
  endforeach()
  if(VLKIT_SANITIZE)
    return()
  endif()
  foreach(need ${B_NEEDS})
    if(NOT TARGET ${need})
      # Without the harness the board cannot be tested at all: a failure.
      add_test(NAME board.${B_NAME}.harness-built
               COMMAND ${CMAKE_COMMAND} -E echo "${need} was not built (see the configure messages)")
      set_tests_properties(board.${B_NAME}.harness-built PROPERTIES WILL_FAIL ON)
      return()
    endif()
  endforeach()
  # The board's own tests (vlkit_board_compare and the others) are
  # registered only for a board tested here.
  set_property(GLOBAL PROPERTY VLKIT_BOARD_${B_NAME}_TESTED ON)

  file(GLOB sessions CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/sessions/*.vls)
  foreach(script ${sessions})
    get_filename_component(name ${script} NAME_WE)
    string(REGEX REPLACE "-.*" "" program ${name})
    set(pointerLines FALSE)
    if(B_NO_POINTER)
      file(STRINGS ${script} pointerLines REGEX "^[ \t]*([Cc][Ll][Ii][Cc][Kk]|[Pp][Rr][Ee][Ss][Ss]|[Rr][Ee][Ll][Ee][Aa][Ss][Ee]|[Mm][Oo][Vv][Ee]|[Pp][Oo][Ii][Nn][Tt][Ee][Rr])([ \t]|$)")
    endif()
    if(program IN_LIST B_PROGRAMS AND NOT name IN_LIST B_WITHOUT AND NOT pointerLines)
      vlkit_board_compare(${B_NAME} ${name} PC ${program} IMAGE ${program} SCRIPT ${script})
    endif()
  endforeach()
  list(GET B_PROGRAMS 0 first)
  vlkit_board_compare(${B_NAME} no-script PC ${first} IMAGE ${first}
                      EXPECT_ERR "VL_INPUT names no input script")
  if(showcase IN_LIST B_PROGRAMS AND NOT B_NO_POINTER)
    vlkit_board_compare(${B_NAME} showcase-shipped-tour PC showcase IMAGE showcase
                        SCRIPT ${PROJECT_SOURCE_DIR}/samples/showcase/tour.vls SHOTS_AFTER_WAITS)
  endif()
endfunction()

# The arguments every board script gets for BOARD and the image IMAGE (a
# program name, or a path with IMAGE_FILE).
function(vlkit_board_args out board image imageFile)
  foreach(v HARNESS IMAGE_DIR SUFFIX TOOLCHAIN BUILD HARNESS_ARGS UPPERCASE)
    get_property(${v} GLOBAL PROPERTY VLKIT_BOARD_${board}_${v})
  endforeach()
  if(imageFile)
    set(path ${imageFile})
  else()
    if(UPPERCASE)
      string(TOUPPER ${image} image)
    endif()
    set(path ${IMAGE_DIR}/${image}${SUFFIX})
  endif()
  # A command's first word is the program, the others come before the
  # board's arguments.
  list(POP_FRONT HARNESS program)
  if(TARGET ${program})
    set(program $<TARGET_FILE:${program}>)
  endif()
  set(${out} -DHARNESS=${program} -DIMAGE=${path} -DTOOLCHAIN=${TOOLCHAIN} "-DBUILD=${BUILD}"
      PARENT_SCOPE)
  set(${out}_HARNESS_ARGS ${HARNESS} ${HARNESS_ARGS} PARENT_SCOPE)
endfunction()

# vlkit_board_tested(OUT BOARD TEST)
# Sets OUT to whether the test board.BOARD.TEST is to be added: the board is
# tested here and can run. For a board that cannot run here (SKIP) it adds
# the test as one that says why and skips.
function(vlkit_board_tested out board test)
  get_property(tested GLOBAL PROPERTY VLKIT_BOARD_${board}_TESTED)
  get_property(skip GLOBAL PROPERTY VLKIT_BOARD_${board}_SKIP)
  if(tested AND skip)
    add_test(NAME board.${board}.${test} COMMAND sh -c "echo 'skipped: ${skip}'; exit 77")
    set_tests_properties(board.${board}.${test} PROPERTIES LABELS "board;${board}")
    vlkit_test_skip(board.${board}.${test} STATUS 77)
    set(tested OFF)
  endif()
  set(${out} ${tested} PARENT_SCOPE)
endfunction()

# The properties of every board test (and the board's own, PROPERTIES).
function(vlkit_board_test_properties test board)
  get_property(properties GLOBAL PROPERTY VLKIT_BOARD_${board}_PROPERTIES)
  get_property(labels GLOBAL PROPERTY VLKIT_BOARD_${board}_LABELS)
  set(labels board ${board} ${labels})
  set_tests_properties(${test} PROPERTIES TIMEOUT 300 LABELS "${labels}" ${properties})
  vlkit_test_skip(${test} OUTPUT "board test skipped:")
endfunction()

# vlkit_board_compare(BOARD TEST PC pc-target (IMAGE program | IMAGE_FILE path)
#                     [SCRIPT file] [HARNESS_ARGS arg...] [EXPECT_ERR regex]
#                     [EXPECT_OUT regex] [SHOTS_AFTER_WAITS] [NO_POINTER])
# The PC program pc-target and the board's image under the same script (none
# without SCRIPT): same status, byte-identical screenshots. NO_POINTER: this
# image has no pointing device, as every image of a NO_POINTER board.
function(vlkit_board_compare board test)
  cmake_parse_arguments(C "SHOTS_AFTER_WAITS;NO_POINTER" "PC;IMAGE;IMAGE_FILE;SCRIPT;EXPECT_ERR;EXPECT_OUT" "HARNESS_ARGS"
                        ${ARGN})
  vlkit_board_tested(tested ${board} ${test})
  if(NOT tested)
    return()
  endif()
  vlkit_board_args(args ${board} "${C_IMAGE}" "${C_IMAGE_FILE}")
  set(harnessArgs ${args_HARNESS_ARGS} ${C_HARNESS_ARGS})
  if(C_SCRIPT)
    list(APPEND args -DSCRIPT=${C_SCRIPT})
  endif()
  foreach(v EXPECT_ERR EXPECT_OUT)
    if(DEFINED C_${v})
      list(APPEND args "-D${v}=${C_${v}}")
    endif()
  endforeach()
  if(C_SHOTS_AFTER_WAITS)
    list(APPEND args -DSHOTS_AFTER_WAITS=ON)
  endif()
  get_property(noPointer GLOBAL PROPERTY VLKIT_BOARD_${board}_NO_POINTER)
  if(noPointer OR C_NO_POINTER)
    list(APPEND args -DNO_POINTER=ON)
  endif()
  add_test(NAME board.${board}.${test}
           COMMAND ${CMAKE_COMMAND} -DPC=$<TARGET_FILE:${C_PC}> ${args} "-DHARNESS_ARGS=${harnessArgs}"
                   -DWORK=${PROJECT_BINARY_DIR}/board-runs/${board}/${test} -P ${VLKIT_BOARD_SCRIPTS}/compare.cmake)
  vlkit_board_test_properties(board.${board}.${test} ${board})
endfunction()

# vlkit_board_expect(BOARD TEST (IMAGE program | IMAGE_FILE path) STATUS n
#                    EXPECT_ERR regex [SCRIPT file] [HARNESS_ARGS arg...]
#                    [FINAL_SHOT ON|OFF] [ONE_LINE] [FIFO])
# One harness run: its exit status and a text on stderr (no PC side).
# ONE_LINE: stderr is one line without escape or other control bytes.
# FIFO: the harness is given a named pipe in place of the image.
function(vlkit_board_expect board test)
  cmake_parse_arguments(C "ONE_LINE;FIFO" "IMAGE;IMAGE_FILE;SCRIPT;STATUS;EXPECT_ERR;FINAL_SHOT" "HARNESS_ARGS"
                        ${ARGN})
  vlkit_board_tested(tested ${board} ${test})
  if(NOT tested)
    return()
  endif()
  vlkit_board_args(args ${board} "${C_IMAGE}" "${C_IMAGE_FILE}")
  set(harnessArgs ${args_HARNESS_ARGS} ${C_HARNESS_ARGS})
  if(C_SCRIPT)
    list(APPEND args -DSCRIPT=${C_SCRIPT})
  endif()
  if(DEFINED C_FINAL_SHOT)
    list(APPEND args -DFINAL_SHOT=${C_FINAL_SHOT})
  endif()
  foreach(v ONE_LINE FIFO)
    if(C_${v})
      list(APPEND args -D${v}=ON)
    endif()
  endforeach()
  add_test(NAME board.${board}.${test}
           COMMAND ${CMAKE_COMMAND} ${args} "-DHARNESS_ARGS=${harnessArgs}" -DSTATUS=${C_STATUS}
                   "-DEXPECT_ERR=${C_EXPECT_ERR}" -DWORK=${PROJECT_BINARY_DIR}/board-runs/${board}/${test}
                   -P ${VLKIT_BOARD_SCRIPTS}/expect.cmake)
  vlkit_board_test_properties(board.${board}.${test} ${board})
endfunction()

# vlkit_board_repeat(BOARD TEST IMAGE program SCRIPT file HARNESS_ARGS arg...
#                    EXPECT_OUT regex...)
# Two runs print the same output (determinism of the board's counters).
function(vlkit_board_repeat board test)
  cmake_parse_arguments(C "" "IMAGE;SCRIPT" "HARNESS_ARGS;EXPECT_OUT" ${ARGN})
  vlkit_board_tested(tested ${board} ${test})
  if(NOT tested)
    return()
  endif()
  vlkit_board_args(args ${board} "${C_IMAGE}" "")
  set(harnessArgs ${args_HARNESS_ARGS} ${C_HARNESS_ARGS})
  add_test(NAME board.${board}.${test}
           COMMAND ${CMAKE_COMMAND} ${args} "-DHARNESS_ARGS=${harnessArgs}" -DSCRIPT=${C_SCRIPT}
                   "-DEXPECT_OUT=${C_EXPECT_OUT}" -DWORK=${PROJECT_BINARY_DIR}/board-runs/${board}/${test}
                   -P ${VLKIT_BOARD_SCRIPTS}/repeat.cmake)
  vlkit_board_test_properties(board.${board}.${test} ${board})
endfunction()

# The Arduino library's board tests beside the runner's sessions: the hello
# sketch, whose keys come from a terminal and which has no pointer (its PC
# build, vlkit_arduino_hello, gives the reference screens), on the Uno and
# the Mega, and the Uno's programs built for the Mega as well, each against
# the PC.
set(special ${CMAKE_CURRENT_LIST_DIR}/arduino)
set(images ${PROJECT_BINARY_DIR}/arduino)
foreach(board uno mega)
  file(GLOB scripts ${special}/terminal-hello-*.vls)
  foreach(script ${scripts})
    get_filename_component(name ${script} NAME_WE)
    vlkit_board_compare(arduino ${board}-${name} PC vlkit_arduino_hello IMAGE_FILE ${images}/${board}/Hello.elf
                        SCRIPT ${script} NO_POINTER)
  endforeach()
endforeach()
foreach(program ${VLKIT_SAMPLE_PROGRAMS})
  if(NOT program STREQUAL "showcase")
    string(SUBSTRING ${program} 0 1 first)
    string(TOUPPER ${first} first)
    string(SUBSTRING ${program} 1 -1 rest)
    vlkit_board_compare(arduino mega-${program}-every-screen PC ${program} IMAGE_FILE ${images}/mega/${first}${rest}.elf
                        SCRIPT ${PROJECT_SOURCE_DIR}/tests/sessions/${program}-every-screen.vls)
  endif()
endforeach()

# A damaged copy of frame N before the frame itself, through Serial's
# buffer: dropped and counted, the request sent again, the second copy
# dropped as a duplicate; the screens still match the PC's.
foreach(n 1 3 6)
  vlkit_board_compare(arduino malformed-frame-${n} PC widgets IMAGE widgets
                      SCRIPT ${PROJECT_SOURCE_DIR}/tests/sessions/widgets-every-screen.vls
                      HARNESS_ARGS --corrupt ${n} --stats EXPECT_OUT "resent-replies 1\ndropped-frames 2\noverrun-bytes 0\n")
endforeach()

# Every test of this board takes seconds: `ctest -L quick` picks them out
# for a short check of the library.
get_directory_property(registered TESTS)
foreach(test ${registered})
  if(test MATCHES "^board\\.arduino\\.")
    set_property(TEST ${test} APPEND PROPERTY LABELS quick)
  endif()
endforeach()

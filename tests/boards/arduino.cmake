# The Arduino library's board tests beside the runner's sessions: the hello
# sketch (its PC build, hello, gives the reference screens) on the Uno and
# the Mega, and the Uno's programs built for the Mega as well, each against
# the PC.
set(special ${CMAKE_CURRENT_LIST_DIR}/arduino)
set(images ${PROJECT_BINARY_DIR}/arduino)
foreach(board uno mega)
  file(GLOB scripts ${special}/hello-*.vls)
  foreach(script ${scripts})
    get_filename_component(name ${script} NAME_WE)
    vlkit_board_compare(arduino ${board}-${name} PC hello IMAGE_FILE ${images}/${board}/Hello.elf SCRIPT ${script})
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

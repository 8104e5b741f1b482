# Browser tests of the WEB port (read by SRC/RTL/AL/WEB/board.cmake in the
# PC build's test configuration): the tests/sessions scripts and the
# shipped tour replayed on its page in headless chromium, each screen
# compared byte for byte with the PC port's; pages shown at 2x and 3x, and
# taps on a touch screen; every named key and printable character; the
# index page. One page load per test. They skip (status 77, saying why;
# make test fails them instead) without emscripten, chromium, node or npm;
# playwright-core comes
# from npm into <build>/webboard (the web.playwright fixture).
set(wb_dir ${PROJECT_SOURCE_DIR}/tools/webboard)
set(wb_modules ${CMAKE_BINARY_DIR}/webboard/node_modules)
set(wb_web ${CMAKE_BINARY_DIR}/web)
set(wb_work ${CMAKE_BINARY_DIR}/webboard/runs)
find_program(VLKIT_NODE node)
find_program(VLKIT_NPM npm)
find_program(VLKIT_CHROMIUM chromium)
set(wb_missing "")
if(VLKIT_BOARD_WEB_MISSING)
  set(wb_missing "${VLKIT_BOARD_WEB_MISSING}")
elseif(NOT VLKIT_NODE OR NOT VLKIT_NPM)
  set(wb_missing "node and npm are not installed (sh tools/setup.sh web)")
elseif(NOT VLKIT_CHROMIUM)
  set(wb_missing "chromium is not installed (sh tools/setup.sh web)")
endif()

# name|program|script|replay options. Every session of tests/sessions
# (PROGRAM-what.vls) but the two whose input no page can give: raw
# `keystroke` values and non-primary `pointer` buttons
# (showcase-waiting-pages), no pointing device at all (widgets-no-pointer).
# The every-screen sessions run at 2x or 3x too, and with taps for clicks.
set(wb_sessions)
file(GLOB wb_scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/sessions/*.vls)
foreach(script ${wb_scripts})
  get_filename_component(name ${script} NAME_WE)
  if(name STREQUAL "showcase-waiting-pages" OR name STREQUAL "widgets-no-pointer")
    continue()
  endif()
  string(REGEX REPLACE "-.*" "" program ${name})
  set(scale 1)
  if(name MATCHES "^(panel3|showcase)-every-screen$")
    set(scale 2)
  elseif(name STREQUAL "widgets-every-screen")
    set(scale 3)
  endif()
  list(APPEND wb_sessions "${name}|${program}|${script}|--scale,${scale}")
endforeach()
list(APPEND wb_sessions
  "showcase-tour|showcase|${PROJECT_SOURCE_DIR}/samples/showcase/tour.vls|--scale,1"
  "widgets-touch|widgets|${PROJECT_SOURCE_DIR}/tests/sessions/widgets-every-screen.vls|--scale,3,--touch"
  "panel3-touch|panel3|${PROJECT_SOURCE_DIR}/tests/sessions/panel3-every-screen.vls|--scale,2,--touch"
  "index|||"
  "keys|||")

if(wb_missing)
  foreach(s ${wb_sessions})
    string(REPLACE "|" ";" f "${s}")
    list(GET f 0 name)
    add_test(NAME web.${name} COMMAND sh -c "echo 'skipped: ${wb_missing}'; exit 77")
    vlkit_test_skip(web.${name} STATUS 77)
  endforeach()
  return()
endif()

add_test(NAME web.playwright
         COMMAND sh ${wb_dir}/playwright.sh ${CMAKE_BINARY_DIR}/webboard)
set_tests_properties(web.playwright PROPERTIES FIXTURES_SETUP webboard TIMEOUT 300)
foreach(s ${wb_sessions})
  string(REPLACE "|" ";" f "${s}")
  string(REPLACE "," ";" f "${f}")
  list(GET f 0 name)
  if(name STREQUAL "index" OR name STREQUAL "keys")
    continue()
  endif()
  list(GET f 1 program)
  list(GET f 2 script)
  list(SUBLIST f 3 -1 options)
  add_test(NAME web.${name}
           COMMAND ${VLKIT_NODE} ${wb_dir}/replay.mjs --modules ${wb_modules} --web ${wb_web}
                   --pc $<TARGET_FILE:${program}> --script ${script} --work ${wb_work}/${name} ${options})
  set_tests_properties(web.${name} PROPERTIES FIXTURES_REQUIRED webboard TIMEOUT 300
                       RESOURCE_LOCK chromium)
endforeach()
# The index page: every program linked, with its first screen.
add_test(NAME web.index
         COMMAND ${VLKIT_NODE} ${wb_dir}/index.mjs --modules ${wb_modules} --web ${wb_web}
                 --work ${wb_work}/index showcase widgets panel1 panel2 panel3)
set_tests_properties(web.index PROPERTIES FIXTURES_REQUIRED webboard TIMEOUT 120 RESOURCE_LOCK chromium)
# Every named key and printable character, as real key events.
add_test(NAME web.keys
         COMMAND ${VLKIT_NODE} ${wb_dir}/keys.mjs --modules ${wb_modules} --web ${wb_web} --work ${wb_work}/keys)
set_tests_properties(web.keys PROPERTIES FIXTURES_REQUIRED webboard TIMEOUT 300 RESOURCE_LOCK chromium)

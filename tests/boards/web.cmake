# The web board's own tests, beside the runner's sessions (at 1x, with a
# mouse): playwright-core for all of them, the every-screen sessions on
# pages shown at 2x and 3x and with taps for clicks, every key, a drag off
# the canvas, the index page.
set(common ${CMAKE_CURRENT_LIST_DIR}/common)
set(wb_dir ${PROJECT_SOURCE_DIR}/tools/webboard)
set(wb_modules ${PROJECT_BINARY_DIR}/webboard/node_modules)
set(wb_web ${PROJECT_BINARY_DIR}/web)
set(wb_work ${PROJECT_BINARY_DIR}/board-runs/web)
set(sessions ${PROJECT_SOURCE_DIR}/tests/sessions)

vlkit_board_tested(tested web playwright)
if(tested)
  add_test(NAME board.web.playwright COMMAND sh ${wb_dir}/playwright.sh ${PROJECT_BINARY_DIR}/webboard)
  set_tests_properties(board.web.playwright PROPERTIES FIXTURES_SETUP webboard TIMEOUT 300 LABELS "board;web")
endif()

# Every click goes through the CSS-to-surface mapping at each size.
foreach(s "panel3|2" "showcase|2" "widgets|3")
  string(REPLACE "|" ";" s "${s}")
  list(GET s 0 program)
  list(GET s 1 scale)
  vlkit_board_compare(web ${program}-every-screen-${scale}x PC ${program} IMAGE ${program}
                      SCRIPT ${sessions}/${program}-every-screen.vls HARNESS_ARGS --scale ${scale})
endforeach()
vlkit_board_compare(web widgets-touch PC widgets IMAGE widgets
                    SCRIPT ${sessions}/widgets-every-screen.vls HARNESS_ARGS --scale 3 --touch)
vlkit_board_compare(web panel3-touch PC panel3 IMAGE panel3
                    SCRIPT ${sessions}/panel3-every-screen.vls HARNESS_ARGS --scale 2 --touch)

# The page itself: every named key and printable character as real key
# events; a drag that leaves the canvas; the index page, every program
# linked with its first screen.
get_property(programs GLOBAL PROPERTY VLKIT_BOARD_web_PROGRAMS)
string(REPLACE ";" "|" programs "${programs}")
foreach(t "keys|keys.mjs" "capture|capture.mjs" "index|index.mjs|${programs}")
  string(REPLACE "|" ";" t "${t}")
  list(POP_FRONT t name script)
  vlkit_board_tested(tested web ${name})
  if(tested)
    add_test(NAME board.web.${name}
             COMMAND ${VLKIT_NODE} ${wb_dir}/${script} --modules ${wb_modules} --web ${wb_web}
                     --work ${wb_work}/${name} ${t})
    vlkit_board_test_properties(board.web.${name} web)
  endif()
endforeach()

# The harness's own statuses: a bad script line before the page runs, a
# session no page can give, a screenshot that cannot be written.
vlkit_board_expect(web bad-script-line IMAGE widgets SCRIPT ${common}/bad-line.vls STATUS 2
                   EXPECT_ERR "bad-line.vls:2:" FINAL_SHOT OFF)
vlkit_board_expect(web no-pointing-device IMAGE widgets SCRIPT ${sessions}/widgets-no-pointer.vls STATUS 2
                   EXPECT_ERR "a page cannot give 'nopointer" FINAL_SHOT OFF)
vlkit_board_expect(web screenshot-not-written IMAGE panel1
                   SCRIPT ${common}/no-shot-dir.vls STATUS 4
                   EXPECT_ERR "cannot write the screenshot")

# The web board (read by SRC/RTL/AL/WEB/board.cmake in the PC build): its
# harness is replay.mjs, a program's page in headless chromium driven by
# playwright-core (from npm into <build>/webboard, the board.web.playwright
# fixture), so the board runner (tests/boards/runner.cmake) replays every
# session on it as on every board; tests/boards/web.cmake adds the pages at
# 2x and 3x, taps, keys, a drag off the canvas and the index page.
set(wb_dir ${PROJECT_SOURCE_DIR}/tools/webboard)
set(wb_modules ${PROJECT_BINARY_DIR}/webboard/node_modules)

# Without emscripten, node or chromium every web test says which is missing
# and skips (status 77).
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

# The sessions no page can give the input of: raw `keystroke` values and
# non-primary `pointer` buttons (showcase-waiting-pages), no pointing device
# at all (widgets-no-pointer).
vlkit_board(NAME web HARNESS ${VLKIT_NODE} ${wb_dir}/replay.mjs --modules ${wb_modules}
                             --script-tool $<TARGET_FILE:webscript> --shot-tool $<TARGET_FILE:webshot>
            NEEDS webscript webshot IMAGE_DIR ${PROJECT_BINARY_DIR}/web SUFFIX .html
            TOOLCHAIN em++ BUILD "make web"
            WITHOUT showcase-waiting-pages widgets-no-pointer SKIP "${wb_missing}"
            PROPERTIES FIXTURES_REQUIRED webboard RESOURCE_LOCK chromium)

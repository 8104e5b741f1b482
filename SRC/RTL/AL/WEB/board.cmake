# The browser pages, built from the PC build (its font tool and fonts) into
# <build>/web: NAME.html, NAME.js and NAME.wasm for each program, index.html,
# and each program's first screen as NAME.png, drawn by the PC program (the
# same pixels), for the index page. The programs carry their ROM glyph
# subsets: smaller than the file font layer's preloaded FNT/ files (see
# docs/port-web.md for both figures).
vlkit_board_firmware(WEB page COMPILER em++
                     ARGS -DCMAKE_BUILD_TYPE=MinSizeRel -DVLKIT_FONT_LAYER=rom)
set(pictures)
foreach(p ${VLKIT_SAMPLE_PROGRAMS})
  if(TARGET ${p})
    set(png ${PROJECT_BINARY_DIR}/web/${p}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${p}> -DPNG=${png}
              -P ${PROJECT_SOURCE_DIR}/tools/webboard/picture.cmake
      DEPENDS ${p} vlkit_fonts ${PROJECT_SOURCE_DIR}/tools/webboard/picture.cmake
      COMMENT "First screen of ${p} for the web index" VERBATIM)
    list(APPEND pictures ${png})
  endif()
endforeach()
# A build that runs the tests makes them with everything else: the index
# page's test looks at them.
if(VLKIT_RUN_TESTS)
  add_custom_target(web_pictures ALL DEPENDS ${pictures})
else()
  add_custom_target(web_pictures DEPENDS ${pictures})
endif()
add_dependencies(web web_pictures)
if(VLKIT_RUN_TESTS AND NOT VLKIT_SANITIZE)
  include(${PROJECT_SOURCE_DIR}/tools/webboard/tests.cmake)
endif()

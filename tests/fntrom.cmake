# The ROM font layer against the font files: one test program over every
# glyph, one over the subset that `vlkit-fontgen subset` scans from a small
# fixture source.
set(VLKIT_FNTROM_DIR ${CMAKE_CURRENT_BINARY_DIR}/fntrom)
foreach(kind all subset)
  set(table ${VLKIT_FNTROM_DIR}/${kind}_fonts.cpp)
  if(kind STREQUAL "all")
    set(what --all)
    set(deps)
  else()
    set(what --scan ${CMAKE_CURRENT_SOURCE_DIR}/fntrom/fixture.cpp.txt)
    set(deps ${CMAKE_CURRENT_SOURCE_DIR}/fntrom/fixture.cpp.txt)
  endif()
  add_custom_command(OUTPUT ${table}
    COMMAND vlkit-fontgen subset --quiet --font-dir ${PROJECT_BINARY_DIR}/bin/FNT ${what} -o ${table}
    DEPENDS vlkit-fontgen vlkit_fonts ${deps}
    COMMENT "ROM font tables (${kind}) for the tests" VERBATIM)
  set(exe vlkit_fntrom_${kind}_tests)
  add_executable(${exe} fntrom/fntrom_test.cpp ${table} $<TARGET_OBJECTS:vlkit_fnal_rom>)
  set_target_properties(${exe} PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON)
  target_compile_options(${exe} PRIVATE ${VLKIT_WARNINGS})
  target_include_directories(${exe} PRIVATE ${VLKIT_INCLUDE_DIR} ${VLKIT_FNAL_ROM_DIR})
  target_compile_definitions(${exe} PRIVATE VLKIT_FONT_DIR="${PROJECT_BINARY_DIR}/bin/FNT")
  if(kind STREQUAL "all")
    target_compile_definitions(${exe} PRIVATE VLKIT_ROM_ALL)
  endif()
  # The toolkit's objects for the request checks and metrics; the ROM layer
  # is the only font layer in these programs.
  target_sources(${exe} PRIVATE ${PROJECT_SOURCE_DIR}/SRC/RTL/FNAL_COM/VL_FNTREQ.cpp)
  target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR}/SRC/RTL/FNAL_COM)
  target_link_libraries(${exe} PRIVATE GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${exe} TEST_PREFIX "fntrom_${kind}." DISCOVERY_TIMEOUT 60)
endforeach()

# The walk tables' edges, hand-written in the test (no font files): the ROM
# layer reading them and the generator writing them.
add_executable(vlkit_fntrom_edges_tests fntrom/edges_test.cpp ${PROJECT_SOURCE_DIR}/tools/fontgen/subset.cpp
               ${PROJECT_SOURCE_DIR}/SRC/RTL/FNAL_COM/VL_FNTREQ.cpp $<TARGET_OBJECTS:vlkit_fnal_rom>)
set_target_properties(vlkit_fntrom_edges_tests PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON)
target_compile_options(vlkit_fntrom_edges_tests PRIVATE ${VLKIT_WARNINGS})
target_include_directories(vlkit_fntrom_edges_tests PRIVATE ${VLKIT_INCLUDE_DIR} ${VLKIT_FNAL_ROM_DIR}
                           ${PROJECT_SOURCE_DIR}/SRC/RTL/FNAL_COM ${PROJECT_SOURCE_DIR}/tools/fontgen)
target_link_libraries(vlkit_fntrom_edges_tests PRIVATE vlkit_hostio GTest::gtest GTest::gtest_main)
gtest_discover_tests(vlkit_fntrom_edges_tests TEST_PREFIX "fntrom_edges." DISCOVERY_TIMEOUT 60)

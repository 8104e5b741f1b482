# The display conformance suite: tests/conformance/display_conformance.cpp
# run against each port's display, one program per port, its tests named
# conformance.<port>.*. A port adds its adapter (tests/conformance/, see
# display_port.h) and one line below naming the adapter, the port's display
# sources and what they need to build on the PC.
set(VLKIT_CONFORMANCE_DIR ${CMAKE_CURRENT_LIST_DIR}/conformance)
set(VLKIT_AL_DIR ${PROJECT_SOURCE_DIR}/SRC/RTL/AL)

# vlkit_display_conformance(PORT ADAPTER [SOURCES ...] [INCLUDES ...] [LIBRARIES ...])
function(vlkit_display_conformance port adapter)
  cmake_parse_arguments(C "" "" "SOURCES;INCLUDES;LIBRARIES" ${ARGN})
  set(t conformance_${port})
  add_executable(${t} ${VLKIT_CONFORMANCE_DIR}/display_conformance.cpp ${VLKIT_CONFORMANCE_DIR}/${adapter}
                 ${C_SOURCES})
  set_target_properties(${t} PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON)
  target_compile_options(${t} PRIVATE ${VLKIT_WARNINGS})
  target_include_directories(${t} PRIVATE ${VLKIT_CONFORMANCE_DIR} ${VLKIT_INCLUDE_DIR} ${VLKIT_COMMON_PORT_DIR}
                             ${PROJECT_SOURCE_DIR}/SRC/CORE ${C_INCLUDES})
  target_link_libraries(${t} PRIVATE ${C_LIBRARIES} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${t} TEST_PREFIX conformance.${port}. DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# The portable fast paths, for the ports that leave some of them out.
set(VLKIT_PORTABLE_FAST_PATHS ${PROJECT_SOURCE_DIR}/SRC/CORE/VL_GIALDEF.cpp)

vlkit_display_conformance(host host_display.cpp INCLUDES ${VLKIT_HOST_DIR} LIBRARIES vlkit)
vlkit_display_conformance(cortexm cortexm_display.cpp INCLUDES ${VLKIT_AL_DIR}/CORTEXM
  SOURCES ${VLKIT_AL_DIR}/CORTEXM/VL_GIAL.cpp ${VLKIT_AL_DIR}/CORTEXM/VL_CMFAST.cpp ${VLKIT_PORTABLE_FAST_PATHS})

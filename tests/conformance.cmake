# The display conformance suite: tests/conformance/display_conformance.cpp
# run against each port's display, one program per port, its tests named
# conformance.<port>.*. A port adds its adapter (tests/conformance/, see
# display_port.h) and one line below naming the adapter, the port's display
# sources and what they need to build on the PC.
set(VLKIT_CONFORMANCE_DIR ${CMAKE_CURRENT_LIST_DIR}/conformance)
set(VLKIT_AL_DIR ${PROJECT_SOURCE_DIR}/SRC/RTL/AL)

# vlkit_display_conformance(PORT ADAPTER [FAST_PATHS ...] [SOURCES ...] [INCLUDES ...] [LIBRARIES ...])
# SOURCES are the port's display sources; with them come the shared display
# globals and the plain pixel path, which also stands for each fast path the
# port does not name in FAST_PATHS (as vlkit_add_port builds it). LIBRARIES
# instead (or besides) links a port library built for the PC.
function(vlkit_display_conformance port adapter)
  cmake_parse_arguments(C "" "" "FAST_PATHS;SOURCES;INCLUDES;LIBRARIES" ${ARGN})
  set(t conformance_${port})
  set(sources ${C_SOURCES})
  set(plain)
  if(C_SOURCES)
    list(APPEND sources ${VLKIT_COMMON_PORT_DIR}/VL_GIALVAR.cpp ${VLKIT_COMMON_PORT_DIR}/VL_GIALDEF.cpp)
    foreach(fp ${VLKIT_FAST_PATH_NAMES})
      if(NOT fp IN_LIST C_FAST_PATHS)
        string(TOUPPER ${fp} upper)
        list(APPEND plain VL_PLAIN_${upper})
      endif()
    endforeach()
  endif()
  add_executable(${t} ${VLKIT_CONFORMANCE_DIR}/display_conformance.cpp ${VLKIT_CONFORMANCE_DIR}/${adapter}
                 ${sources})
  set_target_properties(${t} PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON)
  target_compile_options(${t} PRIVATE ${VLKIT_WARNINGS})
  target_compile_definitions(${t} PRIVATE ${plain})
  target_include_directories(${t} PRIVATE ${VLKIT_CONFORMANCE_DIR} ${C_INCLUDES} ${VLKIT_INCLUDE_DIR}
                             ${VLKIT_COMMON_PORT_DIR} ${PROJECT_SOURCE_DIR}/SRC/CORE)
  target_link_libraries(${t} PRIVATE ${C_LIBRARIES} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${t} TEST_PREFIX conformance.${port}. DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

vlkit_display_conformance(host host_display.cpp INCLUDES ${VLKIT_HOST_DIR} LIBRARIES vlkit)
vlkit_display_conformance(cortexm cortexm_display.cpp FAST_PATHS VerticalLine FilledRectangle Glyph
  INCLUDES ${VLKIT_AL_DIR}/CORTEXM SOURCES ${VLKIT_AL_DIR}/CORTEXM/VL_GIAL.cpp ${VLKIT_AL_DIR}/CORTEXM/VL_CMFAST.cpp)
vlkit_display_conformance(nullport nullport_display.cpp FAST_PATHS VerticalLine FilledRectangle Line Glyph
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/nullport/VL_NULLGIAL.cpp ${VLKIT_COMMON_PORT_DIR}/VL_SURFACE.cpp
          ${VLKIT_COMMON_PORT_DIR}/VL_SURFFAST.cpp)
# The AVR display over a fake bus (conformance/avr/VL_DCSBUS.h) into
# avrboard's controller model.
if(TARGET avrboard_display)
  vlkit_display_conformance(avr avr_display.cpp FAST_PATHS VerticalLine FilledRectangle Glyph
    INCLUDES ${VLKIT_CONFORMANCE_DIR}/avr ${VLKIT_AL_DIR}/AVR LIBRARIES avrboard_display
    SOURCES ${VLKIT_AL_DIR}/AVR/VL_GIAL.cpp ${VLKIT_AL_DIR}/AVR/VL_GIALFAST.cpp ${VLKIT_COMMON_PORT_DIR}/VL_DCS.cpp)
endif()
# The Linux framebuffer port on its stand-in framebuffer file, at 8 bpp and
# at 32 bpp with alpha, both with odd line lengths and a panned visible
# area (16 and 24 bpp and the scaled screen run the sessions instead:
# tests/boards/linuxfb.cmake).
if(TARGET linuxfbboard_fakefb)
  foreach(format "8,odd" "32bgra,odd")
    string(REGEX REPLACE "[^a-z0-9]" "_" id "linuxfb_${format}")
    vlkit_display_conformance(${id} linuxfb_display.cpp
      INCLUDES ${VLKIT_AL_DIR}/LINUXFB LIBRARIES linuxfbboard_fakefb
      SOURCES ${VLKIT_AL_DIR}/LINUXFB/VL_GIAL.cpp ${VLKIT_AL_DIR}/LINUXFB/VL_LFBSYS.cpp)
    target_compile_definitions(conformance_${id} PRIVATE "LINUXFB_FORMAT=\"${format}\"")
  endforeach()
endif()
# The DOS port's VGA code over a model of the card's registers, planes and
# video BIOS (conformance/dos_display.cpp, instead of the port's inline asm),
# without its fast paths and with them.
foreach(variant plain fast)
  set(fast)
  if(variant STREQUAL "fast")
    set(fast FAST_PATHS VerticalLine FilledRectangle Line Glyph SOURCES ${VLKIT_AL_DIR}/DOS/VL_GIALFAST.cpp)
  endif()
  vlkit_display_conformance(dos_${variant} dos_display.cpp ${fast}
    INCLUDES ${VLKIT_AL_DIR}/DOS ${PROJECT_SOURCE_DIR}/tools/dosboard
    SOURCES ${VLKIT_AL_DIR}/DOS/VL_GIAL.cpp ${PROJECT_SOURCE_DIR}/tools/dosboard/planes.cpp)
  target_compile_options(conformance_dos_${variant} PRIVATE -include ${VLKIT_CONFORMANCE_DIR}/dos/dos_io.h)
endforeach()
# The browser port's display without the page (conformance/web_display.cpp
# stands in for it).
vlkit_display_conformance(web web_display.cpp INCLUDES ${VLKIT_AL_DIR}/WEB
  FAST_PATHS VerticalLine FilledRectangle Line Glyph
  SOURCES ${VLKIT_AL_DIR}/WEB/VL_WEBGIAL.cpp ${VLKIT_COMMON_PORT_DIR}/VL_SURFACE.cpp
          ${VLKIT_COMMON_PORT_DIR}/VL_SURFFAST.cpp ${VLKIT_COMMON_PORT_DIR}/VL_VGAPAL.cpp)

# The display conformance suite: tests/conformance/display_conformance.cpp run
# against each port's display, one program per port, its tests named
# conformance.<port>.*. Every port of SRC/RTL/AL/PORTS is checked, its
# display compiled for the PC from its display.cmake, with its adapter
# (display_port.h): the ADAPTER of its declaration, else
# tests/conformance/<port>_display.cpp. A port with neither stops the
# configure: a display nothing checks would pass unseen.
set(VLKIT_CONFORMANCE_DIR ${CMAKE_CURRENT_LIST_DIR}/conformance)

# What the PC build of a port's display needs besides its declaration, by
# port name:
#   conformance_<PORT>_REQUIRES   a target without which it is not built
#   conformance_<PORT>_BUILDS     its programs (default: the port's name in
#                                 lower case); a name ending in :PLAIN is
#                                 built without the port's fast paths
#   conformance_<PORT>_SOURCES, _INCLUDES (searched first), _LIBRARIES,
#   _OPTIONS                      the stand-ins for its hardware
#   conformance_<build>_DEFINITIONS  one program's own definitions
# The AVR display over a fake bus (conformance/avr/VL_DCSBUS.h) into
# avrboard's controller model.
# One program per display controller, with the port's own start-up tests.
set(conformance_AVR_REQUIRES avrboard_display)
set(conformance_AVR_INCLUDES ${VLKIT_CONFORMANCE_DIR}/avr)
set(conformance_AVR_LIBRARIES avrboard_display)
set(conformance_AVR_SOURCES ${VLKIT_CONFORMANCE_DIR}/avr/start_test.cpp)
set(conformance_AVR_BUILDS avr avr_st7789 avr_st7789_320x240 avr_ili9488 avr_ili9486)
set(conformance_avr_st7789_DEFINITIONS VL_DCS_ST7789=1)
set(conformance_avr_st7789_320x240_DEFINITIONS VL_DCS_ST7789_320X240=1)
set(conformance_avr_ili9488_DEFINITIONS VL_DCS_ILI9488=1)
set(conformance_avr_ili9486_DEFINITIONS VL_DCS_ILI9486=1)
# The Linux framebuffer port on its stand-in framebuffer file, at 8 bpp and
# at 32 bpp with alpha, both with odd line lengths and a panned visible
# area (16 and 24 bpp and the scaled screen run the sessions instead:
# tests/boards/linuxfb.cmake).
set(conformance_LINUXFB_REQUIRES linuxfbboard_fakefb)
set(conformance_LINUXFB_LIBRARIES linuxfbboard_fakefb)
set(conformance_LINUXFB_BUILDS linuxfb_8_odd linuxfb_32bgra_odd)
set(conformance_linuxfb_8_odd_DEFINITIONS "LINUXFB_FORMAT=\"8,odd\"")
set(conformance_linuxfb_32bgra_odd_DEFINITIONS "LINUXFB_FORMAT=\"32bgra,odd\"")
# The DOS port's VGA code over a model of the card's registers, planes and
# video BIOS (conformance/dos_display.cpp, instead of the port's inline asm),
# without its fast paths and with them.
set(conformance_DOS_BUILDS dos_plain:PLAIN dos_fast)
set(conformance_DOS_INCLUDES ${PROJECT_SOURCE_DIR}/tools/dosboard)
set(conformance_DOS_SOURCES ${PROJECT_SOURCE_DIR}/tools/dosboard/planes.cpp)
set(conformance_DOS_OPTIONS -include ${VLKIT_CONFORMANCE_DIR}/dos/dos_io.h)
# The browser port's display without the page (conformance/web_display.cpp
# stands in for it, with the palette's RGB values).
set(conformance_WEB_SOURCES ${VLKIT_COMMON_PORT_DIR}/VL_VGAPAL.cpp)

# One conformance program of `port` named `build`; the port this build is
# for is the library itself, with the PC port's test API.
function(vlkit_display_conformance port build)
  string(REGEX REPLACE ":PLAIN$" "" id ${build})
  set(plain)
  if(NOT id STREQUAL build)
    set(plain PLAIN)
  endif()
  string(TOLOWER ${port} lower)
  vlkit_port_display_get(adapter ${port} ADAPTER)
  if(NOT adapter)
    set(adapter ${VLKIT_CONFORMANCE_DIR}/${lower}_display.cpp)
  endif()
  if(NOT EXISTS ${adapter})
    message(FATAL_ERROR "The port ${port} has no display conformance adapter: name one with ADAPTER in its "
                        "display.cmake, or add tests/conformance/${lower}_display.cpp (display_port.h)")
  endif()
  set(t conformance_${id})
  add_executable(${t} ${VLKIT_CONFORMANCE_DIR}/display_conformance.cpp ${adapter} ${conformance_${port}_SOURCES})
  set_target_properties(${t} PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON)
  target_compile_options(${t} PRIVATE ${VLKIT_WARNINGS} ${conformance_${port}_OPTIONS})
  target_compile_definitions(${t} PRIVATE ${conformance_${id}_DEFINITIONS})
  target_include_directories(${t} BEFORE PRIVATE ${VLKIT_CONFORMANCE_DIR} ${conformance_${port}_INCLUDES})
  if(port STREQUAL VLKIT_PORT)
    target_include_directories(${t} PRIVATE ${VLKIT_PORT_DIR})
    target_link_libraries(${t} PRIVATE vlkit)
  else()
    vlkit_port_display_sources(${t} ${port} ${plain})
  endif()
  target_link_libraries(${t} PRIVATE ${conformance_${port}_LIBRARIES} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${t} TEST_PREFIX conformance.${id}. DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# The null port (tests/nullport) is checked here too, unless a tree that
# adds it as a port has declared it already.
get_property(ports GLOBAL PROPERTY VLKIT_DISPLAY_PORTS)
if(NOT NULLPORT IN_LIST ports AND EXISTS ${CMAKE_CURRENT_LIST_DIR}/nullport/display.cmake)
  include(${CMAKE_CURRENT_LIST_DIR}/nullport/display.cmake)
endif()
get_property(ports GLOBAL PROPERTY VLKIT_DISPLAY_PORTS)
set(checked ${VLKIT_PORTS} NULLPORT)
list(REMOVE_DUPLICATES checked)
foreach(port ${checked})
  if(NOT port IN_LIST ports)
    if(port IN_LIST VLKIT_PORTS)
      message(FATAL_ERROR "The port ${port} declares no display: SRC/RTL/AL/${port}/display.cmake")
    endif()
    continue()
  endif()
  if(conformance_${port}_REQUIRES AND NOT TARGET ${conformance_${port}_REQUIRES})
    continue()
  endif()
  set(builds ${conformance_${port}_BUILDS})
  if(NOT builds)
    string(TOLOWER ${port} builds)
  endif()
  foreach(build ${builds})
    vlkit_display_conformance(${port} ${build})
  endforeach()
endforeach()

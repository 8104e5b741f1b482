# vlkit_add_port(NAME SOURCES ... [FAST_PATHS ...] [INPUT_SOURCE] [FILES]
#                [HOST_TESTS] [LIBRARY name] [PROGRAM function]
#                [EXTRA_OBJECTS object-libraries...])
#
# Called once, by SRC/RTL/AL/<NAME>/CMakeLists.txt: builds the port's static
# library (vlkit_port unless LIBRARY names it) and declares what the port can
# do; the top level reads the declaration, never the port's name.
#   SOURCES       the port's own sources, relative to its folder
#   FAST_PATHS    the optional display fast paths the port defines itself:
#                 any of VerticalLine FilledRectangle Line Glyph; each one
#                 left out is the portable definition (COMMON/VL_GIALDEF.cpp)
#   FAST_PATH_SOURCES  the port's sources that hold those fast paths: with
#                 them named, <LIBRARY>_plain is built as well, the same port
#                 with the portable fast paths only (for tests and benchmarks)
#   INPUT_SOURCE  the port supplies a keyboard and pointer source
#                 (SRC/RTL/AL/COMMON/VL_INSRC.h) and gets the shared
#                 keyboard and pointing-device layers over it
#   FILES         the platform has files: the file font layer is allowed
#                 (and the default)
#   HOST_TESTS    the unit-test suite runs in this build
#   PROGRAM       a function(target) that makes a linked program an image
#                 (suffix, objcopy, size print)
#   EXTRA_OBJECTS object libraries whose objects join the port's library
#   LINK          libraries the port's code needs (its public dependencies)
# Every port gets the shared display globals, the portable fast paths under
# their ...ByPixels names and the colour constants. The port's sources
# compile (C++14 unless the caller says otherwise) into the object library
# <LIBRARY>_objects, named in VLKIT_PORT_OBJECTS; VLKIT_PORT_TARGETS names it
# and <LIBRARY>_plain, for the caller's further compile settings.
set(VLKIT_FAST_PATH_NAMES VerticalLine FilledRectangle Line Glyph)

function(vlkit_add_port name)
  cmake_parse_arguments(P "INPUT_SOURCE;FILES;HOST_TESTS" "LIBRARY;PROGRAM" "SOURCES;FAST_PATHS;FAST_PATH_SOURCES;EXTRA_OBJECTS;LINK" ${ARGN})
  if(P_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vlkit_add_port(${name}): unknown arguments ${P_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT name STREQUAL VLKIT_PORT)
    message(FATAL_ERROR "SRC/RTL/AL/${VLKIT_PORT}/CMakeLists.txt declares the port '${name}'")
  endif()
  if(NOT P_LIBRARY)
    set(P_LIBRARY vlkit_port)
  endif()
  set(common ${VLKIT_COMMON_PORT_DIR})
  set(shared ${common}/VL_GIALVAR.cpp ${common}/VL_GIALDEF.cpp ${common}/VL_CRAL.cpp)
  if(P_INPUT_SOURCE)
    list(APPEND shared ${common}/VL_INKDAL.cpp ${common}/VL_INPDAL.cpp ${common}/VL_KEYMAP.cpp)
  endif()
  # VL_GIALDEF.cpp names the portable definition of each fast path the port
  # leaves out with its public name too (VL_PLAIN_<NAME>).
  set(plain)
  set(allPlain)
  foreach(fp ${VLKIT_FAST_PATH_NAMES})
    string(TOUPPER ${fp} upper)
    list(APPEND allPlain VL_PLAIN_${upper})
    if(NOT fp IN_LIST P_FAST_PATHS)
      list(APPEND plain VL_PLAIN_${upper})
    endif()
  endforeach()
  set(sources ${P_SOURCES} ${shared})
  foreach(fp ${P_FAST_PATHS})
    if(NOT fp IN_LIST VLKIT_FAST_PATH_NAMES)
      message(FATAL_ERROR "vlkit_add_port(${name}): no fast path '${fp}' (known: ${VLKIT_FAST_PATH_NAMES})")
    endif()
  endforeach()
  set(objects ${P_LIBRARY}_objects)
  add_library(${objects} OBJECT ${sources})
  target_include_directories(${objects} PUBLIC ${VLKIT_INCLUDE_DIR} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${common} ${PROJECT_SOURCE_DIR}/SRC/CORE)
  target_compile_options(${objects} PRIVATE ${VLKIT_WARNINGS})
  target_compile_definitions(${objects} PRIVATE ${plain})
  set_target_properties(${objects} PROPERTIES POSITION_INDEPENDENT_CODE ${VLKIT_PIC} CXX_STANDARD 14
                        CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
  set(all $<TARGET_OBJECTS:${objects}>)
  foreach(extra ${P_EXTRA_OBJECTS})
    list(APPEND all $<TARGET_OBJECTS:${extra}>)
  endforeach()
  add_library(${P_LIBRARY} STATIC ${all})
  add_library(vlkit::port ALIAS ${P_LIBRARY})
  target_include_directories(${P_LIBRARY} PUBLIC $<BUILD_INTERFACE:${VLKIT_INCLUDE_DIR}>)
  if(P_LINK)
    target_link_libraries(${objects} PRIVATE ${P_LINK})
    target_link_libraries(${P_LIBRARY} PUBLIC ${P_LINK})
  endif()
  set_property(GLOBAL PROPERTY VLKIT_PORT_LINK "${P_LINK}")
  set(VLKIT_PORT_OBJECTS ${objects} PARENT_SCOPE)
  set(targets ${objects})
  if(P_FAST_PATH_SOURCES)
    set(plainSources ${P_SOURCES})
    list(REMOVE_ITEM plainSources ${P_FAST_PATH_SOURCES})
    add_library(${P_LIBRARY}_plain STATIC ${plainSources} ${shared})
    target_compile_definitions(${P_LIBRARY}_plain PRIVATE ${allPlain})
    target_include_directories(${P_LIBRARY}_plain PUBLIC ${VLKIT_INCLUDE_DIR} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${common} ${PROJECT_SOURCE_DIR}/SRC/CORE)
    target_compile_options(${P_LIBRARY}_plain PRIVATE ${VLKIT_WARNINGS})
    set_target_properties(${P_LIBRARY}_plain PROPERTIES POSITION_INDEPENDENT_CODE ${VLKIT_PIC} CXX_STANDARD 14
                          CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
    if(P_LINK)
      target_link_libraries(${P_LIBRARY}_plain PUBLIC ${P_LINK})
    endif()
    list(APPEND targets ${P_LIBRARY}_plain)
  endif()
  set(VLKIT_PORT_TARGETS ${targets} PARENT_SCOPE)
  set_property(GLOBAL PROPERTY VLKIT_PORT_LIBRARY ${P_LIBRARY})
  set_property(GLOBAL PROPERTY VLKIT_PORT_OBJECT_LIST "${all}")
  set_property(GLOBAL PROPERTY VLKIT_PORT_HAS_FILES ${P_FILES})
  set_property(GLOBAL PROPERTY VLKIT_PORT_HOST_TESTS ${P_HOST_TESTS})
  set_property(GLOBAL PROPERTY VLKIT_PORT_PROGRAM "${P_PROGRAM}")
endfunction()

# Compiles a port's targets without exceptions and RTTI, as the toolkit.
function(vlkit_embedded_subset)
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${VLKIT_EMBEDDED_FLAGS}>)
  endforeach()
endfunction()

# Makes a linked program the port's image, through the port's PROGRAM
# function; nothing for a port that runs programs as they are linked.
function(vlkit_port_program target)
  get_property(fn GLOBAL PROPERTY VLKIT_PORT_PROGRAM)
  if(fn)
    cmake_language(CALL ${fn} ${target})
  endif()
endfunction()

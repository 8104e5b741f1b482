# vlkit_add_port(NAME SOURCES ... [INPUT_SOURCE] [FILES]
#                [HOST_TESTS] [LIBRARY name] [PROGRAM function]
#                [EXTRA_OBJECTS object-libraries...])
#
# Called once, by SRC/RTL/AL/<NAME>/CMakeLists.txt: builds the port's static
# library (vlkit_port unless LIBRARY names it) and declares what the port can
# do; the top level reads the declaration, never the port's name. The
# port's display comes from its display.cmake (vlkit_port_display below).
#   SOURCES       the port's other sources, relative to its folder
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
# and <LIBRARY>_plain, for the caller's further compile settings. The
# library's properties VLKIT_DISPLAY_SOURCES and VLKIT_FAST_PATHS hold the
# display it was built with.
set(VLKIT_FAST_PATH_NAMES VerticalLine FilledRectangle Line Glyph)

# vlkit_port_display(NAME SOURCES ... [FAST_PATHS ...] [FAST_PATH_SOURCES ...]
#                    [INCLUDES ...] [ADAPTER file])
#
# Called once, by SRC/RTL/AL/<NAME>/display.cmake, which the top level reads
# for every port of SRC/RTL/AL/PORTS: what the port's display is, for the
# port's own build (vlkit_add_port) and for the PC build, which compiles
# every port's display for its tests. Paths are relative to the folder.
#   SOURCES       the display's sources: what the display functions of
#                 VL_GIAL.h need, and nothing of the port's device set-up
#                 that the PC cannot compile
#   FAST_PATHS    the optional display fast paths the port defines itself:
#                 any of VerticalLine FilledRectangle Line Glyph; each one
#                 left out is the portable definition (COMMON/VL_GIALDEF.cpp)
#   FAST_PATH_SOURCES  those of SOURCES that hold the fast paths: with them
#                 named, <LIBRARY>_plain is built as well, the same port
#                 with the portable fast paths only (for tests and benchmarks)
#   INCLUDES      folders the display's sources include besides the port's
#   ADAPTER       the display conformance suite's adapter
#                 (tests/conformance/display_port.h); without it the suite
#                 looks for tests/conformance/<name>_display.cpp
function(vlkit_port_display name)
  cmake_parse_arguments(D "" "ADAPTER" "SOURCES;FAST_PATHS;FAST_PATH_SOURCES;INCLUDES" ${ARGN})
  if(D_UNPARSED_ARGUMENTS OR NOT D_SOURCES)
    message(FATAL_ERROR "vlkit_port_display(${name}): SOURCES needed; unknown arguments: ${D_UNPARSED_ARGUMENTS}")
  endif()
  get_property(declared GLOBAL PROPERTY VLKIT_DISPLAY_PORTS)
  if(name IN_LIST declared)
    message(FATAL_ERROR "vlkit_port_display(${name}): the display is declared twice")
  endif()
  foreach(fp ${D_FAST_PATHS})
    if(NOT fp IN_LIST VLKIT_FAST_PATH_NAMES)
      message(FATAL_ERROR "vlkit_port_display(${name}): no fast path '${fp}' (known: ${VLKIT_FAST_PATH_NAMES})")
    endif()
  endforeach()
  foreach(list SOURCES FAST_PATH_SOURCES INCLUDES ADAPTER)
    set(abs)
    foreach(f ${D_${list}})
      get_filename_component(a ${f} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_LIST_DIR})
      list(APPEND abs ${a})
    endforeach()
    set(D_${list} ${abs})
  endforeach()
  foreach(f ${D_FAST_PATH_SOURCES})
    if(NOT f IN_LIST D_SOURCES)
      message(FATAL_ERROR "vlkit_port_display(${name}): FAST_PATH_SOURCES ${f} is not one of SOURCES")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY VLKIT_DISPLAY_PORTS ${name})
  set_property(GLOBAL PROPERTY VLKIT_DISPLAY_${name}_SOURCES "${D_SOURCES}")
  set_property(GLOBAL PROPERTY VLKIT_DISPLAY_${name}_FAST_PATHS "${D_FAST_PATHS}")
  set_property(GLOBAL PROPERTY VLKIT_DISPLAY_${name}_FAST_PATH_SOURCES "${D_FAST_PATH_SOURCES}")
  set_property(GLOBAL PROPERTY VLKIT_DISPLAY_${name}_INCLUDES "${CMAKE_CURRENT_LIST_DIR};${D_INCLUDES}")
  set_property(GLOBAL PROPERTY VLKIT_DISPLAY_${name}_ADAPTER "${D_ADAPTER}")
endfunction()

# Sets `out` to one of the port's display declaration: SOURCES, FAST_PATHS,
# FAST_PATH_SOURCES, INCLUDES or ADAPTER (absolute paths).
function(vlkit_port_display_get out name what)
  get_property(declared GLOBAL PROPERTY VLKIT_DISPLAY_PORTS)
  if(NOT name IN_LIST declared)
    message(FATAL_ERROR "The port ${name} declares no display (SRC/RTL/AL/${name}/display.cmake calls vlkit_port_display)")
  endif()
  get_property(v GLOBAL PROPERTY VLKIT_DISPLAY_${name}_${what})
  set(${out} "${v}" PARENT_SCOPE)
endfunction()

# Sets `out` to the definitions VL_PLAIN_<NAME> of each fast path not named
# after it: the ones COMMON/VL_GIALDEF.cpp then defines under the public name.
function(vlkit_plain_definitions out)
  set(plain)
  foreach(fp ${VLKIT_FAST_PATH_NAMES})
    if(NOT fp IN_LIST ARGN)
      string(TOUPPER ${fp} upper)
      list(APPEND plain VL_PLAIN_${upper})
    endif()
  endforeach()
  set(${out} ${plain} PARENT_SCOPE)
endfunction()

# Compiles the port NAME's display into `target` for the PC, with the shared
# display globals and the portable fast paths, as vlkit_add_port builds it;
# with PLAIN, without the sources of its own fast paths (as <LIBRARY>_plain).
function(vlkit_port_display_sources target name)
  cmake_parse_arguments(S "PLAIN" "" "" ${ARGN})
  vlkit_port_display_get(sources ${name} SOURCES)
  vlkit_port_display_get(fast ${name} FAST_PATHS)
  vlkit_port_display_get(includes ${name} INCLUDES)
  if(S_PLAIN)
    vlkit_port_display_get(fastSources ${name} FAST_PATH_SOURCES)
    if(fastSources)
      list(REMOVE_ITEM sources ${fastSources})
    endif()
    set(fast)
  endif()
  vlkit_plain_definitions(plain ${fast})
  target_sources(${target} PRIVATE ${sources} ${VLKIT_COMMON_PORT_DIR}/VL_GIALVAR.cpp ${VLKIT_COMMON_PORT_DIR}/VL_GIALDEF.cpp)
  target_compile_definitions(${target} PRIVATE ${plain})
  target_include_directories(${target} PRIVATE ${includes} ${VLKIT_INCLUDE_DIR} ${VLKIT_COMMON_PORT_DIR}
                             ${PROJECT_SOURCE_DIR}/SRC/CORE)
endfunction()

function(vlkit_add_port name)
  cmake_parse_arguments(P "INPUT_SOURCE;FILES;HOST_TESTS" "LIBRARY;PROGRAM" "SOURCES;EXTRA_OBJECTS;LINK" ${ARGN})
  if(P_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vlkit_add_port(${name}): unknown arguments ${P_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT name STREQUAL VLKIT_PORT)
    message(FATAL_ERROR "${VLKIT_PORT_DIR}/CMakeLists.txt declares the port '${name}', not ${VLKIT_PORT}")
  endif()
  if(NOT P_LIBRARY)
    set(P_LIBRARY vlkit_port)
  endif()
  set(common ${VLKIT_COMMON_PORT_DIR})
  set(shared ${common}/VL_GIALVAR.cpp ${common}/VL_GIALDEF.cpp ${common}/VL_CRAL.cpp)
  if(P_INPUT_SOURCE)
    list(APPEND shared ${common}/VL_INKDAL.cpp ${common}/VL_INPDAL.cpp ${common}/VL_KEYMAP.cpp)
  endif()
  vlkit_port_display_get(display ${name} SOURCES)
  vlkit_port_display_get(fastPaths ${name} FAST_PATHS)
  vlkit_port_display_get(fastSources ${name} FAST_PATH_SOURCES)
  vlkit_port_display_get(includes ${name} INCLUDES)
  # VL_GIALDEF.cpp names the portable definition of each fast path the port
  # leaves out with its public name too (VL_PLAIN_<NAME>).
  vlkit_plain_definitions(plain ${fastPaths})
  vlkit_plain_definitions(allPlain)
  set(sources ${P_SOURCES} ${display} ${shared})
  set(objects ${P_LIBRARY}_objects)
  add_library(${objects} OBJECT ${sources})
  target_include_directories(${objects} PUBLIC ${VLKIT_INCLUDE_DIR} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${includes} ${common} ${PROJECT_SOURCE_DIR}/SRC/CORE)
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
  set_target_properties(${P_LIBRARY} PROPERTIES EXPORT_NAME port)
  target_include_directories(${P_LIBRARY} PUBLIC $<BUILD_INTERFACE:${VLKIT_INCLUDE_DIR}>)
  set_target_properties(${P_LIBRARY} PROPERTIES VLKIT_DISPLAY_SOURCES "${display}" VLKIT_FAST_PATHS "${fastPaths}")
  if(P_LINK)
    target_link_libraries(${objects} PRIVATE ${P_LINK})
    target_link_libraries(${P_LIBRARY} PUBLIC ${P_LINK})
  endif()
  set_property(GLOBAL PROPERTY VLKIT_PORT_LINK "${P_LINK}")
  set(VLKIT_PORT_OBJECTS ${objects} PARENT_SCOPE)
  set(targets ${objects})
  if(fastSources)
    set(plainSources ${display})
    list(REMOVE_ITEM plainSources ${fastSources})
    add_library(${P_LIBRARY}_plain STATIC ${P_SOURCES} ${plainSources} ${shared})
    target_compile_definitions(${P_LIBRARY}_plain PRIVATE ${allPlain})
    target_include_directories(${P_LIBRARY}_plain PUBLIC ${VLKIT_INCLUDE_DIR} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${includes} ${common} ${PROJECT_SOURCE_DIR}/SRC/CORE)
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

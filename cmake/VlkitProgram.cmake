# Programs over this build's port and font layer, for the samples, the
# tests, the benchmarks and a firmware that includes VLKIT.
#
# vlkit_program(NAME [PRINTABLE] SOURCES...) builds NAME with the port of
# this build (VLKIT_PORT) and the font layer VLKIT_FONT_LAYER. With the rom
# layer the program links its own glyph tables, made at build time by
# `vlkit-fontgen subset` from the characters of its sources' strings
# (PRINTABLE adds every printable ASCII character, for programs whose users
# type text), in the font sizes the sources name (VL_FONTSIZE_12/16). A PC
# build with the tests also makes NAME with the rom layer in build/rom-bin,
# so that the tests can compare the two layers' screens.
if(CMAKE_CROSSCOMPILING)
  # A cross build takes the font tool and the font files from a PC build.
  set(VLKIT_FONTGEN "" CACHE FILEPATH "vlkit-fontgen of a PC build (bin/vlkit-fontgen)")
  set(VLKIT_FONT_DIR "" CACHE PATH "The font files of a PC build (bin/FNT)")
  # Only programs need them (their glyph tables): the libraries alone build
  # without.
  set(VLKIT_FONTGEN_COMMAND)
  set(VLKIT_FONTGEN_DEPENDS)
  if(EXISTS "${VLKIT_FONTGEN}" AND EXISTS "${VLKIT_FONT_DIR}/HZK16")
    set(VLKIT_FONTGEN_COMMAND ${VLKIT_FONTGEN})
    set(VLKIT_FONTGEN_DEPENDS ${VLKIT_FONTGEN} ${VLKIT_FONT_DIR}/ASC12 ${VLKIT_FONT_DIR}/ASC16
        ${VLKIT_FONT_DIR}/HZK12 ${VLKIT_FONT_DIR}/HZK16)
  endif()
else()
  set(VLKIT_FONT_DIR ${PROJECT_BINARY_DIR}/bin/FNT)
  set(VLKIT_FONTGEN_COMMAND $<TARGET_FILE:vlkit-fontgen>)
  set(VLKIT_FONTGEN_DEPENDS vlkit-fontgen vlkit_fonts)
endif()
# For the functions below, called from any directory (an including
# project's too), where these variables are not set.
foreach(v VLKIT_FONT_DIR VLKIT_FONTGEN_COMMAND VLKIT_FONTGEN_DEPENDS VLKIT_FONT_LAYER)
  set_property(GLOBAL PROPERTY ${v} "${${v}}")
endforeach()

# The rom layer's tables for a program: NAME_fonts.cpp in this binary dir.
function(vlkit_program_fonts name out)
  cmake_parse_arguments(P "PRINTABLE" "" "" ${ARGN})
  set(scan)
  set(deps)
  foreach(src ${P_UNPARSED_ARGUMENTS})
    get_filename_component(abs ${src} ABSOLUTE)
    list(APPEND scan --scan ${abs})
    list(APPEND deps ${abs})
  endforeach()
  if(P_PRINTABLE)
    list(APPEND scan --printable)
  endif()
  set(table ${CMAKE_CURRENT_BINARY_DIR}/${name}_fonts.cpp)
  foreach(v VLKIT_FONT_DIR VLKIT_FONTGEN_COMMAND VLKIT_FONTGEN_DEPENDS)
    get_property(${v} GLOBAL PROPERTY ${v})
  endforeach()
  if(NOT VLKIT_FONTGEN_COMMAND)
    message(FATAL_ERROR "${name}: a ${VLKIT_PORT} program's glyph tables need -DVLKIT_FONTGEN=<PC build>/bin/vlkit-fontgen "
                        "and -DVLKIT_FONT_DIR=<PC build>/bin/FNT (build the PC port first)")
  endif()
  add_custom_command(
    OUTPUT ${table}
    COMMAND ${VLKIT_FONTGEN_COMMAND} subset --quiet --font-dir ${VLKIT_FONT_DIR} ${scan} --sizes used -o ${table}
    DEPENDS ${VLKIT_FONTGEN_DEPENDS} ${deps}
    COMMENT "Glyph tables for ${name}"
    VERBATIM)
  set(${out} ${table} PARENT_SCOPE)
endfunction()

# A port may name sources that join every program (VLKIT_PORT_PROGRAM_SOURCES,
# absolute paths: code that runs before main, with what it calls); a
# program that has one of them already is that code's own program and gets
# none of them.
function(vlkit_program_target target layer)
  cmake_parse_arguments(P "PRINTABLE" "" "" ${ARGN})
  set(sources)
  foreach(src ${P_UNPARSED_ARGUMENTS})
    get_filename_component(src ${src} ABSOLUTE)
    list(APPEND sources ${src})
  endforeach()
  get_property(portSources GLOBAL PROPERTY VLKIT_PORT_PROGRAM_SOURCES)
  set(own FALSE)
  foreach(src ${portSources})
    if(src IN_LIST sources)
      set(own TRUE)
    endif()
  endforeach()
  if(NOT own)
    list(APPEND sources ${portSources})
  endif()
  set(extra)
  if(layer STREQUAL "rom")
    set(flag)
    if(P_PRINTABLE)
      set(flag PRINTABLE)
    endif()
    vlkit_program_fonts(${target} table ${flag} ${sources})
    set(extra ${table})
  endif()
  add_executable(${target} ${sources} ${extra})
  set_target_properties(${target} PROPERTIES CXX_STANDARD 14 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
  target_compile_options(${target} PRIVATE ${VLKIT_WARNINGS})
  target_include_directories(${target} PRIVATE ${VLKIT_INCLUDE_DIR} ${VLKIT_FNAL_ROM_DIR})
  if(layer STREQUAL VLKIT_FONT_LAYER)
    target_link_libraries(${target} PRIVATE vlkit_core ${VLKIT_PORT_LIBRARY})
  else()
    # The other font layer over the same toolkit and port objects.
    add_library(${target}_core STATIC $<TARGET_OBJECTS:vlkit_toolkit> $<TARGET_OBJECTS:vlkit_fnal_${layer}>)
    target_link_libraries(${target} PRIVATE ${target}_core ${VLKIT_PORT_LIBRARY})
  endif()
  if(NOT CMAKE_CROSSCOMPILING)
    add_dependencies(${target} vlkit_fonts)
  endif()
  if(COMMAND vlkit_port_program)
    vlkit_port_program(${target})
  endif()
endfunction()

# Every program's sources are kept (VLKIT_PROGRAM_SOURCES_<name>, absolute)
# for the benchmark, which links each program into itself.
function(vlkit_program name)
  cmake_parse_arguments(P "PRINTABLE" "" "" ${ARGN})
  set(sources)
  foreach(src ${P_UNPARSED_ARGUMENTS})
    get_filename_component(src ${src} ABSOLUTE)
    list(APPEND sources ${src})
  endforeach()
  set_property(GLOBAL PROPERTY VLKIT_PROGRAM_SOURCES_${name} ${sources})
  set_property(GLOBAL PROPERTY VLKIT_PROGRAM_PRINTABLE_${name} ${P_PRINTABLE})
  if(NOT name IN_LIST VLKIT_PROGRAMS)
    return()
  endif()
  vlkit_program_target(${name} ${VLKIT_FONT_LAYER} ${ARGN})
  if(NOT CMAKE_CROSSCOMPILING)
    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    if(VLKIT_BUILD_TESTS AND VLKIT_FONT_LAYER STREQUAL "files")
      vlkit_program_target(${name}_rom rom ${ARGN})
      set_target_properties(${name}_rom PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/rom-bin OUTPUT_NAME ${name})
    endif()
  endif()
endfunction()

# vlkit_glyph_tables(TARGET [PRINTABLE])
# For a program of one's own linked with vlkit::vlkit: with the rom font
# layer, adds the glyph tables of the characters its sources' strings use
# (PRINTABLE: every printable ASCII character too); nothing with the files
# layer, whose programs read FNT/ at run time.
function(vlkit_glyph_tables target)
  get_property(layer GLOBAL PROPERTY VLKIT_FONT_LAYER)
  if(NOT layer STREQUAL "rom")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(scan)
  foreach(src ${sources})
    get_filename_component(src ${src} ABSOLUTE BASE_DIR ${dir})
    list(APPEND scan ${src})
  endforeach()
  vlkit_program_fonts(${target} table ${ARGN} ${scan})
  target_sources(${target} PRIVATE ${table})
endfunction()

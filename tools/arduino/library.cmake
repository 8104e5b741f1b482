cmake_minimum_required(VERSION 3.16)
# Writes the Arduino library from the tree: cmake -DMANIFEST=<file> -P
# library.cmake, the manifest (written by tools/arduino/CMakeLists.txt)
# setting:
#   SOURCE_DIR   the tree
#   OUT          where VLKIT/ and VLKIT.zip go (replaced whole)
#   FONTGEN      vlkit-fontgen;  FONT_DIR  its font files
#   VERSION      the library's version
#   SOURCES      the sources of the library, absolute
#   HEADER_DIRS  the folders whose headers all come along
#   HEADERS      single headers from elsewhere
#   PLAIN        VL_PLAIN_<NAME> definitions the display needs in VL_GIALDEF.cpp
#   OPTIMIZE     optimization options (without -f) for the library's own
#                functions, as a #pragma GCC optimize atop each source
#   RENAMED      FILE=NAME for each input source: the input seam's functions
#                become VL_NAME<function> in src/FILE
#   PROGRAMS     the sample programs; for each, PROGRAM_<name>_SOURCES
#                (absolute), PROGRAM_<name>_PRINTABLE and PROGRAM_<name>_ABOUT
#
# src/ is flat (the Arduino build puts src/ alone on the include path):
# includes by a relative path lose their folders. Each example is a
# sketch folder: the .ino, the program's sources with main renamed
# VL_SampleMain (the .ino runs it from setup()) and the program's glyph
# tables from `vlkit-fontgen subset`.
include(${MANIFEST})
set(lib ${OUT}/VLKIT)
file(REMOVE_RECURSE ${lib} ${OUT}/VLKIT.zip)
file(MAKE_DIRECTORY ${lib}/src ${lib}/examples)
set(here ${CMAKE_CURRENT_LIST_DIR})

# Copies one file to src/NAME, PREFIX first, its includes by a relative
# path ("../CORE/VL_WRAP16.h") made flat; two files of one name are an
# error.
function(place file dest prefix)
  get_property(seen GLOBAL PROPERTY ARDUINO_PLACED)
  if(dest IN_LIST seen)
    message(FATAL_ERROR "two files would be src/${dest} (the second: ${file})")
  endif()
  set_property(GLOBAL APPEND PROPERTY ARDUINO_PLACED ${dest})
  file(READ ${file} text)
  string(REGEX REPLACE "(\n#include \")(\\.\\./)+([A-Za-z0-9_]+/)*" "\\1" text "\n${text}")
  string(SUBSTRING "${text}" 1 -1 text)
  file(WRITE ${lib}/src/${dest} "${prefix}${text}")
endfunction()

foreach(dir ${HEADER_DIRS})
  file(GLOB headers ${dir}/*.h)
  foreach(h ${headers})
    get_filename_component(name ${h} NAME)
    place(${h} ${name} "")
  endforeach()
endforeach()
foreach(h ${HEADERS})
  get_filename_component(name ${h} NAME)
  place(${h} ${name} "")
endforeach()

# The library cannot give the sketch's build options; a pragma atop each of
# its sources gives its own functions the code generation the AVR port's
# build has (LTO keeps each function's options to the link).
set(pragma "")
if(OPTIMIZE)
  list(JOIN OPTIMIZE "\", \"" quoted)
  set(pragma "#pragma GCC optimize(\"${quoted}\")\n")
endif()

foreach(src ${SOURCES})
  get_filename_component(name ${src} NAME)
  if(name STREQUAL "VL_GIALDEF.cpp")
    # The portable fast paths the display leaves out, under their public
    # names: the definitions the port's build passes on the command line.
    set(defs "// Generated for the Arduino library: the display's missing fast paths.\n")
    foreach(d ${PLAIN})
      string(APPEND defs "#define ${d}\n")
    endforeach()
    place(${src} ${name} "${pragma}${defs}")
  else()
    # An input source: more than one is in the library, the sketch's call
    # picks one when it is linked (VL_ARDINPUT.h).
    set(prefix "")
    foreach(r ${RENAMED})
      if(r MATCHES "^${name}=(.*)$")
        set(as ${CMAKE_MATCH_1})
        set(prefix "// Generated for the Arduino library: the ${as} input source's own names.\n")
        foreach(fn KeySourceWaiting KeySourceRead PointerSourceReset PointerSourceSample PointerSourceCursor)
          string(APPEND prefix "#define VL_${fn} VL_${as}${fn}\n")
        endforeach()
      endif()
    endforeach()
    place(${src} ${name} "${pragma}${prefix}")
  endif()
endforeach()

configure_file(${here}/library.properties.in ${lib}/library.properties @ONLY)

# The glyph tables of a sketch's texts: NAME_fonts.cpp in its folder.
function(glyph_tables dir name printable)
  set(scan)
  foreach(src ${ARGN})
    list(APPEND scan --scan ${src})
  endforeach()
  if(printable)
    list(APPEND scan --printable)
  endif()
  execute_process(COMMAND ${FONTGEN} subset --quiet --font-dir ${FONT_DIR} ${scan} --sizes used
                          -o ${dir}/${name}_fonts.cpp
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "vlkit-fontgen subset failed for ${name}")
  endif()
endfunction()

foreach(p ${PROGRAMS})
  string(SUBSTRING ${p} 0 1 first)
  string(TOUPPER ${first} first)
  string(SUBSTRING ${p} 1 -1 rest)
  set(NAME ${first}${rest})
  set(dir ${lib}/examples/${NAME})
  file(MAKE_DIRECTORY ${dir})
  set(PROGRAM ${p})
  set(ABOUT "${PROGRAM_${p}_ABOUT}")
  configure_file(${here}/sample.ino.in ${dir}/${NAME}.ino @ONLY)
  set(mains 0)
  foreach(src ${PROGRAM_${p}_SOURCES})
    get_filename_component(name ${src} NAME)
    file(READ ${src} text)
    string(REGEX MATCHALL "\nint main\\(void\\)" found "\n${text}")
    list(LENGTH found n)
    if(n GREATER 0)
      math(EXPR mains "${mains} + ${n}")
      string(REGEX REPLACE "(^|\n)int main\\(void\\)" "\\1int VL_SampleMain(void)" text "${text}")
      file(RELATIVE_PATH from ${SOURCE_DIR} ${src})
      set(text "// ${from} for the sketch: its main is VL_SampleMain, run from setup().\n${text}")
    endif()
    file(WRITE ${dir}/${name} "${text}")
  endforeach()
  # The headers beside the program's sources.
  foreach(src ${PROGRAM_${p}_SOURCES})
    get_filename_component(from ${src} DIRECTORY)
    file(GLOB headers ${from}/*.h)
    foreach(h ${headers})
      configure_file(${h} ${dir} COPYONLY)
    endforeach()
  endforeach()
  if(NOT mains EQUAL 1)
    message(FATAL_ERROR "${p}: ${mains} lines 'int main(void)' in its sources (one expected)")
  endif()
  glyph_tables(${dir} ${p} "${PROGRAM_${p}_PRINTABLE}" ${PROGRAM_${p}_SOURCES})
endforeach()

# The examples of this folder (the first sketch a newcomer reads).
file(GLOB own RELATIVE ${here}/examples ${here}/examples/*)
foreach(NAME ${own})
  set(dir ${lib}/examples/${NAME})
  file(MAKE_DIRECTORY ${dir})
  file(GLOB files ${here}/examples/${NAME}/*)
  foreach(f ${files})
    configure_file(${f} ${dir} COPYONLY)
  endforeach()
  string(TOLOWER ${NAME} lower)
  # Every printable ASCII character: a newcomer types into its text box.
  glyph_tables(${dir} ${lower} ON ${files})
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf VLKIT.zip --format=zip VLKIT WORKING_DIRECTORY ${OUT}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not write ${OUT}/VLKIT.zip")
endif()

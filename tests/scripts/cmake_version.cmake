# cmake_version.cmake - run with cmake -P. Is the top CMakeLists.txt's
# cmake_minimum_required the real minimum of this tree?
#
# MODE features : every CMake file of the tree (CMakeLists.txt, *.cmake,
#   *.cmake.in) is scanned for the commands and keywords of the table below,
#   each with the CMake version that brought it: one newer than the minimum
#   fails (file, line and what), and so does a minimum that nothing needs
#   (the newest use is older). CMakePresets.json's schema version counts
#   as the CMake version that reads it.
# MODE policies : configures the tree (the libraries alone) in WORK_DIR
#   under the policies of that minimum, which cmake_minimum_required sets,
#   and fails on any "Policy CMPnnnn is not set" warning: behaviour that
#   differs from what the minimum gives.
#
# How this is checked, honestly: Debian ships one cmake, newer than the
# minimum, and a newer cmake runs newer commands whatever the policies say.
# So the first mode knows each command's version from this table, not from
# an old cmake: a use of something newer that the table lacks goes unseen.
#
# Variables: MODE, SOURCE_DIR, WORK_DIR (policies), GENERATOR (policies).
cmake_minimum_required(VERSION 3.19)

file(READ ${SOURCE_DIR}/CMakeLists.txt top)
if(NOT top MATCHES "cmake_minimum_required\\(VERSION ([0-9]+\\.[0-9]+)")
  message(FATAL_ERROR "cmake_version: CMakeLists.txt has no cmake_minimum_required(VERSION x.y)")
endif()
set(minimum ${CMAKE_MATCH_1})

if(MODE STREQUAL "policies")
  file(REMOVE_RECURSE ${WORK_DIR})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -G ${GENERATOR} -Wdev
                          -DVLKIT_BUILD_TESTS=OFF -DVLKIT_BUILD_SAMPLES=OFF -DVLKIT_BUILD_TOOLS=OFF
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake_version: the configure failed (${rc}):\n${out}\n${err}")
  endif()
  if("${out}${err}" MATCHES "Policy (CMP[0-9]+) is not set")
    message(FATAL_ERROR "cmake_version: the build relies on ${CMAKE_MATCH_1}, newer than ${minimum}:\n${err}")
  endif()
  message(STATUS "configured under the policies of ${minimum}, none of a newer one met")
  return()
elseif(NOT MODE STREQUAL "features")
  message(FATAL_ERROR "cmake_version: no MODE '${MODE}'")
endif()

# version|regular expression (one line of a file)|what
set(table
  "3.18|cmake_language\\((CALL|EVAL)|cmake_language(CALL/EVAL)"
  "3.18|find_(program|library|file|path)\\(.*[ ]REQUIRED([ )]|$)|find_program(... REQUIRED)"
  "3.18|file\\(CONFIGURE|file(CONFIGURE)"
  "3.18|file\\(ARCHIVE_(CREATE|EXTRACT)|file(ARCHIVE_CREATE/EXTRACT)"
  "3.18|\\$<LINK_LANGUAGE|$<LINK_LANGUAGE>"
  "3.18|string\\(HEX|string(HEX)"
  "3.18|ECHO_(OUTPUT|ERROR)_VARIABLE|execute_process(ECHO_OUTPUT_VARIABLE)"
  "3.19|cmake_language\\(DEFER|cmake_language(DEFER)"
  "3.19|string\\(JSON|string(JSON)"
  "3.19|file\\(REAL_PATH|file(REAL_PATH)"
  "3.19|file\\(CHMOD|file(CHMOD)"
  "3.19|COMMAND_ERROR_IS_FATAL|execute_process(COMMAND_ERROR_IS_FATAL)"
  "3.20|cmake_path\\(|cmake_path()"
  "3.20|\\$<(OUTPUT|COMMAND)_CONFIG|$<OUTPUT_CONFIG>"
  "3.21|(^|[^A-Za-z0-9_])PROJECT_IS_TOP_LEVEL|[a-z0-9]_IS_TOP_LEVEL|PROJECT_IS_TOP_LEVEL"
  "3.21|file\\(COPY_FILE|file(COPY_FILE)"
  "3.21|\\$<TARGET_RUNTIME_DLLS|$<TARGET_RUNTIME_DLLS>"
  "3.22|ENVIRONMENT_MODIFICATION|the ENVIRONMENT_MODIFICATION test property"
  "3.23|FILE_SET|target_sources(FILE_SET)"
  "3.24|\\$<LINK_(LIBRARY|GROUP)|$<LINK_LIBRARY>/$<LINK_GROUP>"
  "3.24|\\$<PATH:|$<PATH:...>"
  "3.24|PATH_EQUAL|if(PATH_EQUAL)"
  "3.24|FIND_PACKAGE_ARGS|OVERRIDE_FIND_PACKAGE|FetchContent with find_package"
  "3.24|DOWNLOAD_EXTRACT_TIMESTAMP|DOWNLOAD_EXTRACT_TIMESTAMP"
  "3.25|(^|[^A-Za-z0-9_])block\\(|block()"
  "3.25|return\\(PROPAGATE|return(PROPAGATE)"
  "3.26|INSTALL_BYPRODUCTS|ExternalProject INSTALL_BYPRODUCTS"
  "3.26|message\\(CONFIGURE_LOG|message(CONFIGURE_LOG)"
  "3.27|\\$<LIST:|$<LIST:...>"
  "3.27|TIMEOUT_SIGNAL_NAME|the TIMEOUT_SIGNAL_NAME test property"
)
# CMakePresets.json schema versions and the CMake that reads each.
set(presets_cmake 1 3.19 2 3.20 3 3.21 4 3.23 5 3.24 6 3.25 7 3.27 8 3.28)

file(GLOB_RECURSE files ${SOURCE_DIR}/*CMakeLists.txt ${SOURCE_DIR}/*.cmake ${SOURCE_DIR}/*.cmake.in)
set(newest 0)
set(faults "")
foreach(f ${files})
  file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
  # Build trees and fetched packages are not the tree's own files; this
  # file's table names every feature.
  if(rel MATCHES "(^|/)(build[^/]*|\\.git|node_modules|_deps)/" OR f STREQUAL CMAKE_CURRENT_LIST_FILE)
    continue()
  endif()
  file(STRINGS ${f} lines)
  set(n 0)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    string(REGEX REPLACE "^[ \t]*#.*" "" line "${line}")
    foreach(entry IN LISTS table)
      string(REGEX MATCH "^([0-9.]+)\\|(.*)\\|([^|]*)$" _ "${entry}")
      set(version ${CMAKE_MATCH_1})
      set(regex "${CMAKE_MATCH_2}")
      set(what "${CMAKE_MATCH_3}")
      if(line MATCHES "${regex}")
        if(version VERSION_GREATER newest)
          set(newest ${version})
          set(newest_use "${rel}:${n} (${what})")
        endif()
        if(version VERSION_GREATER minimum)
          string(APPEND faults "  ${rel}:${n}: ${what} needs CMake ${version}\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()
if(EXISTS ${SOURCE_DIR}/CMakePresets.json)
  file(READ ${SOURCE_DIR}/CMakePresets.json presets)
  string(JSON schema GET "${presets}" version)
  list(FIND presets_cmake ${schema} i)
  if(i LESS 0)
    string(APPEND faults "  CMakePresets.json: schema version ${schema} is not in this test's table\n")
  else()
    math(EXPR i "${i} + 1")
    list(GET presets_cmake ${i} version)
    if(version VERSION_GREATER newest)
      set(newest ${version})
      set(newest_use "CMakePresets.json (schema version ${schema})")
    endif()
    if(version VERSION_GREATER minimum)
      string(APPEND faults "  CMakePresets.json: schema version ${schema} needs CMake ${version}\n")
    endif()
  endif()
endif()
if(faults)
  message(FATAL_ERROR "cmake_version: the tree needs more than its cmake_minimum_required(VERSION ${minimum}):\n"
                      "${faults}")
endif()
if(newest VERSION_LESS minimum)
  message(FATAL_ERROR "cmake_version: the minimum is ${minimum}, but nothing needs more than ${newest}")
endif()
message(STATUS "CMake ${minimum} is the minimum: ${newest_use} needs it")

# buildcheck.cmake - build checks run as CTest tests:
#  - the toolkit outside the PC port compiles in the embedded C++14 subset
#    (no exceptions, no RTTI, no C++ standard library header, no heap) and
#    the library's source list covers the tree;
#  - every public header is valid C99 on its own;
#  - a C99 program that includes VL.h links against libvlkit.a and runs.

string(REPLACE ";" "|" VLKIT_LISTED_TOOLKIT_SOURCES
  "${VLKIT_TOOLKIT_SOURCES};${VLKIT_FONT_LAYER_files};${VLKIT_FONT_LAYER_rom}")
find_program(VLKIT_NM NAMES ${CMAKE_NM} nm)

add_test(NAME buildcheck.embedded_subset
  COMMAND ${CMAKE_COMMAND}
    -DCXX=${CMAKE_CXX_COMPILER}
    -DNM=${VLKIT_NM}
    -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
    -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/buildcheck/embedded
    -DLISTED=${VLKIT_LISTED_TOOLKIT_SOURCES}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/embedded_check.cmake)

add_test(NAME buildcheck.c_headers
  COMMAND ${CMAKE_COMMAND}
    -DCC=${CMAKE_C_COMPILER}
    -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
    -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/buildcheck/c
    -DPROGRAM=${CMAKE_CURRENT_SOURCE_DIR}/scripts/c_consumer.c
    -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/c_headers_check.cmake)

add_executable(vlkit_c_consumer ${CMAKE_CURRENT_SOURCE_DIR}/scripts/c_consumer.c)
set_target_properties(vlkit_c_consumer PROPERTIES C_STANDARD 99 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
target_compile_options(vlkit_c_consumer PRIVATE ${VLKIT_WARNINGS} -pedantic)
target_link_libraries(vlkit_c_consumer PRIVATE vlkit)
add_test(NAME buildcheck.c_program COMMAND vlkit_c_consumer)

# The toolkit builds without a warning for the ATmega328P, the ATmega2560
# and a Cortex-M0, and two programs link there with no heap, exception or
# RTTI symbol (the footprint report, whose figures are not checked here).
if(NOT VLKIT_SANITIZE)
  add_test(NAME buildcheck.cross_targets
    COMMAND sh ${PROJECT_SOURCE_DIR}/tools/footprint/footprint.sh --report ${PROJECT_BINARY_DIR}
            ${CMAKE_CURRENT_BINARY_DIR}/buildcheck/footprint)
endif()

# The port seam: a port is its folder and one line in SRC/RTL/AL/PORTS, and
# its display is checked from its folder alone. (Not in the sanitizer build:
# it builds a tree of its own either way.)
if(NOT VLKIT_SANITIZE)
  string(REPLACE ";" "|" programs "${VLKIT_SAMPLE_PROGRAMS}")
  add_test(NAME buildcheck.null_port
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/buildcheck/nullport
            -DPROGRAMS=${programs}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/null_port.cmake)
  set_tests_properties(buildcheck.null_port PROPERTIES TIMEOUT 600)
endif()

# The boards' firmware images, built from the PC build (which has the font
# tool and the fonts they need) as external projects, one per cross build a
# port declares in its SRC/RTL/AL/<PORT>/board.cmake:
#
#   vlkit_board_firmware(PORT VARIANT COMPILER program
#                        [PROGRAMS names...] [EXCEPT names...] [EXTRA names...]
#                        [DESTINATION folder] [ARGS cmake-arguments...])
#
# builds the programs (PROGRAMS, or else every program of samples/PROGRAMS
# but those EXCEPT names; then the EXTRA ones) with VLKIT_PORT=PORT in
# <build>/ports/<port>-<variant> and copies the images to <build>/<port>
# (port in lower case), or to <build>/<folder> for a variant whose images
# have other devices than the port's board tests expect (those images are
# not the port's board images then). Each port's images have the target <port>
# (`cmake --build build --target avr`); they are part of the default build
# where VLKIT_BUILD_BOARDS is ON, or AUTO in a build that runs the test
# suite (no sanitizer) and has the port's compiler. A port whose compiler is
# missing has VLKIT_BOARD_<PORT>_MISSING set to the reason.
include(ExternalProject)
set(VLKIT_BUILD_BOARDS AUTO CACHE STRING "Build the boards' firmware images in this build: AUTO, ON or OFF")

function(vlkit_board_firmware port variant)
  cmake_parse_arguments(B "" "COMPILER;DESTINATION" "PROGRAMS;EXCEPT;EXTRA;ARGS" ${ARGN})
  string(TOLOWER ${port} lower)
  set(destination ${lower})
  if(B_DESTINATION)
    set(destination ${B_DESTINATION})
  endif()
  if(NOT B_PROGRAMS)
    set(B_PROGRAMS ${VLKIT_SAMPLE_PROGRAMS})
    if(B_EXCEPT)
      list(REMOVE_ITEM B_PROGRAMS ${B_EXCEPT})
    endif()
  endif()
  list(APPEND B_PROGRAMS ${B_EXTRA})
  # The port's board tests run the sample programs it has images for.
  foreach(p ${B_PROGRAMS})
    if(p IN_LIST VLKIT_SAMPLE_PROGRAMS AND NOT B_DESTINATION)
      set_property(GLOBAL APPEND PROPERTY VLKIT_BOARD_IMAGES_${port} ${p})
    endif()
  endforeach()
  set(all FALSE)
  find_program(VLKIT_${port}_COMPILER ${B_COMPILER})
  if(NOT VLKIT_${port}_COMPILER)
    set(VLKIT_BOARD_${port}_MISSING "${B_COMPILER} is not installed (sh tools/setup.sh ${lower})"
        CACHE INTERNAL "")
  else()
    unset(VLKIT_BOARD_${port}_MISSING CACHE)
    if(VLKIT_BUILD_BOARDS STREQUAL "ON" OR
       (VLKIT_BUILD_BOARDS STREQUAL "AUTO" AND VLKIT_RUN_TESTS AND NOT VLKIT_SANITIZE AND NOT VLKIT_BUILD_FUZZ))
      set(all TRUE)
    endif()
  endif()
  # The images' flags are the port's toolchain file's (its CMAKE_*_FLAGS_INIT),
  # which CMake reads only into a new cache: an image build made before the
  # file changed would keep the old flags. So the file's hash is an argument
  # (a new hash configures the images again) and the cached flags are dropped
  # at each configure, to be seeded from the file anew.
  set(flags_from_toolchain)
  set(toolchain ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/${port}/toolchain.cmake)
  if(EXISTS ${toolchain})
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${toolchain})
    file(MD5 ${toolchain} hash)
    set(flags_from_toolchain --no-warn-unused-cli -DVLKIT_TOOLCHAIN_HASH=${hash} -UCMAKE_C_FLAGS -UCMAKE_CXX_FLAGS
        -UCMAKE_ASM_FLAGS -UCMAKE_EXE_LINKER_FLAGS)
  endif()
  set(name firmware_${lower}_${variant})
  string(REPLACE ";" "|" programs "${B_PROGRAMS}")
  ExternalProject_Add(${name}
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${PROJECT_BINARY_DIR}/ports/${lower}-${variant}
    LIST_SEPARATOR |
    CMAKE_ARGS -DVLKIT_PORT=${port} -DCMAKE_BUILD_TYPE=RelWithDebInfo
               -DVLKIT_FONTGEN=$<TARGET_FILE:vlkit-fontgen> -DVLKIT_FONT_DIR=${PROJECT_BINARY_DIR}/bin/FNT
               -DVLKIT_PROGRAMS=${programs} ${B_ARGS} ${flags_from_toolchain}
    INSTALL_COMMAND ${CMAKE_COMMAND} -E copy_directory <BINARY_DIR>/bin ${PROJECT_BINARY_DIR}/${destination}
    BUILD_ALWAYS ON
    EXCLUDE_FROM_ALL ON
    DEPENDS vlkit-fontgen vlkit_fonts)
  if(NOT TARGET ${lower})
    add_custom_target(${lower})
  endif()
  add_dependencies(${lower} ${name})
  if(all)
    set_property(GLOBAL APPEND PROPERTY VLKIT_ALL_FIRMWARE ${name})
  endif()
endfunction()

# vlkit_board(NAME name HARNESS target IMAGE_DIR dir SUFFIX suffix
#             TOOLCHAIN compiler BUILD "command" [PROGRAMS program...]
#             [HARNESS_ARGS arg...])
# declares how the board tests run the port's images (tests/boards/runner.cmake
# says what each word means); recorded here, registered with the tests.
# Without PROGRAMS: the sample programs that the port's board.cmake built
# images for above, in that order.
function(vlkit_board)
  cmake_parse_arguments(B "" "" "PROGRAMS" ${ARGN})
  set(declaration "${ARGN}")
  if(NOT B_PROGRAMS)
    get_property(images GLOBAL PROPERTY VLKIT_BOARD_IMAGES_${VLKIT_BOARD_PORT})
    list(APPEND declaration PROGRAMS ${images})
  endif()
  get_property(n GLOBAL PROPERTY VLKIT_BOARD_DECLARATIONS)
  list(LENGTH n i)
  set_property(GLOBAL APPEND PROPERTY VLKIT_BOARD_DECLARATIONS ${i})
  set_property(GLOBAL PROPERTY VLKIT_BOARD_DECLARATION_${i} "${declaration}")
endfunction()

# Reads every port's board.cmake.
function(vlkit_read_boards)
  foreach(port ${VLKIT_PORTS})
    set(file ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/${port}/board.cmake)
    if(EXISTS ${file})
      set(VLKIT_BOARD_PORT ${port})
      include(${file})
    endif()
  endforeach()
  get_property(firmware GLOBAL PROPERTY VLKIT_ALL_FIRMWARE)
  if(firmware)
    add_custom_target(vlkit_firmware ALL DEPENDS ${firmware})
    message(STATUS "vlkit: board firmware built with this build: ${firmware}")
  endif()
endfunction()

# The Linux framebuffer programs, built from the PC build (its font tool and
# fonts) into <build>/linuxfb: NAME for each program, FNT/ beside them.
vlkit_board_firmware(LINUXFB x86-64 COMPILER g++)

# The board tests: tools/linuxfbboard runs a program against a stand-in
# framebuffer file and recorded evdev streams (tests/boards/linuxfb.cmake
# adds the other pixel formats and the real kernel in QEMU).
vlkit_board(NAME linuxfb HARNESS linuxfbboard IMAGE_DIR ${PROJECT_BINARY_DIR}/linuxfb SUFFIX ""
            TOOLCHAIN g++ BUILD "make linuxfb")

# Build checks for the ARM boards, where Debian's cross compilers are
# installed (g++-arm-linux-gnueabihf, g++-aarch64-linux-gnu): the programs
# in <build>/linuxfb-<triplet>, part of `make linuxfb`.
foreach(triplet arm-linux-gnueabihf aarch64-linux-gnu)
  find_program(VLKIT_LINUXFB_${triplet}_GXX ${triplet}-g++)
  if(NOT VLKIT_LINUXFB_${triplet}_GXX)
    message(STATUS "linuxfb: ${triplet} build check skipped: ${triplet}-g++ is not installed")
    continue()
  endif()
  ExternalProject_Add(firmware_linuxfb_${triplet}
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${PROJECT_BINARY_DIR}/ports/linuxfb-${triplet}
    LIST_SEPARATOR |
    CMAKE_ARGS -DVLKIT_PORT=LINUXFB -DVLKIT_LINUXFB_TARGET=${triplet} -DCMAKE_BUILD_TYPE=RelWithDebInfo
               -DVLKIT_FONTGEN=$<TARGET_FILE:vlkit-fontgen> -DVLKIT_FONT_DIR=${PROJECT_BINARY_DIR}/bin/FNT
    INSTALL_COMMAND ${CMAKE_COMMAND} -E copy_directory <BINARY_DIR>/bin ${PROJECT_BINARY_DIR}/linuxfb-${triplet}
    BUILD_ALWAYS ON
    EXCLUDE_FROM_ALL ON
    DEPENDS vlkit-fontgen vlkit_fonts)
  add_dependencies(linuxfb firmware_linuxfb_${triplet})
endforeach()

# The null port's board: its programs, built by the PC build into
# <build>/nullport (`cmake --build build --target nullport`), run by the
# harness beside this file (nullportboard.cpp) as child processes that take
# the serial event protocol on stdin and stdout. The harness is built from
# this folder, so that the port touches nothing outside it.
vlkit_board_firmware(NULLPORT host COMPILER c++)
vlkit_harness(nullportboard ${CMAKE_CURRENT_LIST_DIR}/nullportboard.cpp)
vlkit_board(NAME nullport HARNESS nullportboard IMAGE_DIR ${PROJECT_BINARY_DIR}/nullport SUFFIX ""
            TOOLCHAIN c++ BUILD "cmake --build build --target nullport")

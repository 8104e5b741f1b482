# The harness that runs this port's programs, tools/dosboard: the board tests
# run it, and `make dos` prints the size table of its sizes.sh (the
# Makefile reads this line as it stands).
set(VLKIT_BOARD_HARNESS dosboard)

# The DOS programs, built from the PC build: NAME.COM, the test builds in
# test/ and the reference builds in plain/, FNT beside each.
vlkit_board_firmware(DOS com COMPILER g++)

# The board tests: DOSBox with the session layer (tools/dosboard), over the
# test builds in build/dos/test.
vlkit_board(NAME dos HARNESS ${VLKIT_BOARD_HARNESS} IMAGE_DIR ${CMAKE_BINARY_DIR}/dos/test SUFFIX .COM UPPERCASE
            TOOLCHAIN g++ BUILD "make dos")

# The DOS programs, built from the PC build: NAME.COM, the test builds in
# test/ and the reference builds in plain/, FNT beside each.
vlkit_board_firmware(DOS com COMPILER g++)

# The board tests: DOSBox with the session layer (tools/dosboard), over the
# test builds in build/dos/test.
vlkit_board(NAME dos HARNESS dosboard IMAGE_DIR ${PROJECT_BINARY_DIR}/dos/test SUFFIX .COM UPPERCASE
            TOOLCHAIN g++ BUILD "make dos")

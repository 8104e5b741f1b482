# The DOS programs, built from the PC build: NAME.COM, the test builds in
# test/ and the reference builds in plain/, FNT beside each.
vlkit_board_firmware(DOS com COMPILER g++ PROGRAMS showcase widgets panel1 panel2 panel3)

# The PS/2 keyboard images, beside the runner's keyboard-only sessions: a
# few percent of the frames damaged on the wire (parity, cut short, a clock
# glitch) lose no keystroke that went out whole (the harness ends the run
# with a fault if one is lost; the damaged ones that are lost it types
# again) and the screens still match the PC's. A damaged keystroke can also
# arrive as another (with its Shift's make lost, the key unshifted), which
# no host can tell: this seed's damaged keystrokes are lost whole or arrive
# whole, as most are. A pointer line ends the run naming the keyboard.
vlkit_board_compare(avr-ps2 damaged-wire PC widgets IMAGE widgets
                    SCRIPT ${PROJECT_SOURCE_DIR}/tests/sessions/widgets-focus-cycle.vls
                    HARNESS_ARGS --ps2-faults 5 --stats EXPECT_OUT "ps2-damaged-frames [1-9][0-9]*\nps2-retyped [1-9]")
vlkit_board_expect(avr-ps2 pointer-line IMAGE widgets SCRIPT ${CMAKE_CURRENT_LIST_DIR}/avr-terminal/pointer.vls
                   STATUS 2 FINAL_SHOT OFF
                   EXPECT_ERR "pointer.vls:3: a pointer event needs a pointing device: the firmware's only input is a PS/2 keyboard")
# With the socket empty the start gives up on the keyboard and the program
# runs: its first screen is the PC's.
vlkit_board_compare(avr-ps2 unplugged PC widgets IMAGE widgets SCRIPT ${CMAKE_CURRENT_LIST_DIR}/avr-ps2/unplugged.vls
                    HARNESS_ARGS --ps2-unplugged)

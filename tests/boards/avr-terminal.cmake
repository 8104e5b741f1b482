# The ATmega328P with the terminal keyboard and no pointer, beside the
# runner's keyboard-only sessions: a pasted burst loses nothing, and a
# script line a terminal cannot give ends the run naming it.
set(special ${CMAKE_CURRENT_LIST_DIR}/avr-terminal)
vlkit_board_compare(avr-terminal paste-burst PC widgets IMAGE widgets SCRIPT ${special}/paste.vls
                    HARNESS_ARGS --paste)
vlkit_board_expect(avr-terminal pointer-line IMAGE widgets SCRIPT ${special}/pointer.vls STATUS 2
                   EXPECT_ERR "pointer.vls:3: a pointer event needs a pointing device: the firmware's only input is a terminal keyboard")

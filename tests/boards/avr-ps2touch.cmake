# The PS/2 keyboard with the touch panel, beside the runner's sessions:
# keys typed while the pen is held, each look at the held pen reading the
# controller for several bits of a PS/2 frame (the harness ends the run
# with a fault if a key that went out whole is lost).
vlkit_board_compare(avr-ps2touch held-pen PC widgets IMAGE widgets
                    SCRIPT ${CMAKE_CURRENT_LIST_DIR}/avr-ps2touch/held-pen.vls)

# The ATmega328P with the keypad alone, beside the runner's sessions. After
# each press the harness counts the keystrokes it gave (other than one is a
# fault): a thousand presses of a bouncing button, and a thousand detents
# of the bouncing encoder, each with two seeds of bounce, end on the PC's
# screen. Script lines the keypad cannot give end the run naming them.
set(special ${CMAKE_CURRENT_LIST_DIR}/avr-keypad)
set(presses ${PROJECT_BINARY_DIR}/board-scripts/widgets-thousand-presses.vls)
string(REPEAT "key tab\n" 1000 tabs)
file(WRITE ${presses} "# A thousand presses of Tab, every contact bouncing.\n${tabs}screenshot @/after.png\n")
foreach(seed 1 2)
  vlkit_board_compare(avr-keypad thousand-presses-seed-${seed} PC widgets IMAGE widgets SCRIPT ${presses}
                      HARNESS_ARGS --seed ${seed} --stats EXPECT_OUT "keypad-keystrokes 1000\n")
  vlkit_board_compare(avr-keypad thousand-detents-seed-${seed} PC widgets IMAGE widgets SCRIPT ${presses}
                      HARNESS_ARGS --seed ${seed} --encoder --stats EXPECT_OUT "keypad-keystrokes 1000\n")
endforeach()
# Both ways round the encoder and its push.
vlkit_board_compare(avr-keypad encoder-tab-enter PC panel3 IMAGE panel3
                    SCRIPT ${PROJECT_SOURCE_DIR}/tests/sessions/panel3-tab-enter.vls HARNESS_ARGS --encoder)
vlkit_board_compare(avr-keypad encoder-focus-cycle PC widgets IMAGE widgets
                    SCRIPT ${PROJECT_SOURCE_DIR}/tests/sessions/widgets-focus-cycle.vls HARNESS_ARGS --encoder)
vlkit_board_expect(avr-keypad typed-character IMAGE widgets SCRIPT ${special}/typed.vls STATUS 2
                   EXPECT_ERR "typed.vls:3: the character 'a' is on none of its keys: the firmware's keys are its keypad's buttons and encoder, and it has no pointing device"
                   FINAL_SHOT OFF)
vlkit_board_expect(avr-keypad pointer-line IMAGE widgets SCRIPT ${special}/pointer.vls STATUS 2
                   EXPECT_ERR "pointer.vls:3: a pointer event needs a pointing device: the firmware's keys are its keypad's buttons and encoder, and it has no pointing device"
                   FINAL_SHOT OFF)
# Seeded bounce: the same run twice gives the same cycles.
vlkit_board_repeat(avr-keypad deterministic IMAGE panel3 SCRIPT ${PROJECT_SOURCE_DIR}/tests/sessions/panel3-tab-enter.vls
                   HARNESS_ARGS --stats EXPECT_OUT "cycles [0-9]+\n" "keypad-keystrokes [0-9]+\n")

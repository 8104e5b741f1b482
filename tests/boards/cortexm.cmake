# The Cortex-M board's own tests, beside the runner's sessions.
set(special ${CMAKE_CURRENT_LIST_DIR}/cortexm)

# The frame buffer driver on its own: runs of every parity and length,
# pixels, clipped shapes and glyphs, against the same drawing on the PC;
# fbtest_plain over the port without its own fast paths.
foreach(variant fbtest fbtest_plain)
  vlkit_board_compare(cortexm framebuffer-${variant} PC qemuboard_fbtest_pc IMAGE ${variant}
                      SCRIPT ${special}/draw-only.vls)
endforeach()

# Malformed frames ahead of the first reply: a stray byte run, a key frame
# with a wrong check byte (misread, its Tab would send the typing into a text
# box) and an unknown type. All three are dropped and counted (reported when
# the program ends), and the session still matches the PC. The firmware
# counts a frame dropped for a full queue with the malformed ones, so the
# message cannot tell the two apart.
vlkit_board_compare(cortexm malformed-frames PC widgets IMAGE widgets
                    SCRIPT ${PROJECT_SOURCE_DIR}/tests/sessions/widgets-cancel-click.vls
                    HARNESS_ARGS --garbage 0001A54B090F00A57A
                    EXPECT_ERR "dropped 3 frames \\(malformed or queue full\\)")

# Faults: a store through a bad pointer and a stack overflow, each reported
# by the firmware's fault handler and turned into status 5.
vlkit_board_expect(cortexm fault-pointer IMAGE fault SCRIPT ${special}/fault-pointer.vls STATUS 5
                   EXPECT_ERR "firmware fault: exc=3 pc=[0-9A-F]+ cfsr=[0-9A-F]+ hfsr=[0-9A-F]+ bfar=60000000")
vlkit_board_expect(cortexm fault-stack IMAGE fault SCRIPT ${special}/fault-stack.vls STATUS 5
                   EXPECT_ERR "firmware fault: exc=3 stack-overflow")
# Stores the MPU refuses: through a null pointer (over the vector table) and
# into the code, both read-only; the fault names the address (MMFAR) and the
# status register says a data access violation (DACCVIOL and MMARVALID).
vlkit_board_expect(cortexm fault-null-store IMAGE fault SCRIPT ${special}/fault-null.vls STATUS 5
                   EXPECT_ERR "firmware fault: exc=3 pc=[0-9A-F]+ cfsr=00000082 hfsr=[0-9A-F]+ bfar=[0-9A-F]+ mmfar=00000000")
vlkit_board_expect(cortexm fault-code-store IMAGE fault SCRIPT ${special}/fault-code.vls STATUS 5
                   EXPECT_ERR "firmware fault: exc=3 pc=[0-9A-F]+ cfsr=00000082 hfsr=[0-9A-F]+ bfar=[0-9A-F]+ mmfar=00000400")
# A firmware that stops talking (an endless loop) is cut off after --timeout
# seconds of silence; the limit only ends the run, nothing is timed.
vlkit_board_expect(cortexm fault-runaway IMAGE fault SCRIPT ${special}/fault-runaway.vls STATUS 5
                   EXPECT_ERR "firmware fault: no answer on the serial line for 2 s" HARNESS_ARGS --timeout 2)

# Harness errors: a bad script line is reported before the firmware runs;
# a file that is not a 32-bit firmware image is refused, a named pipe at
# once (opening it would wait for a writer).
vlkit_board_expect(cortexm bad-script-line IMAGE widgets SCRIPT ${special}/bad-line.vls STATUS 2
                   EXPECT_ERR "bad-line.vls:2:" FINAL_SHOT OFF)
vlkit_board_expect(cortexm not-a-firmware IMAGE_FILE $<TARGET_FILE:widgets> SCRIPT ${special}/draw-only.vls
                   STATUS 2 EXPECT_ERR "not a 32-bit ELF")
vlkit_board_expect(cortexm firmware-fifo IMAGE widgets SCRIPT ${special}/draw-only.vls FIFO STATUS 2
                   EXPECT_ERR "firmware.elf': not a regular file" FINAL_SHOT OFF)

# TERM, INT and HUP while the firmware spins: the harness ends, QEMU with it,
# and its temporary folder is removed.
get_property(tested GLOBAL PROPERTY VLKIT_BOARD_cortexm_TESTED)
if(tested)
  get_property(imageDir GLOBAL PROPERTY VLKIT_BOARD_cortexm_IMAGE_DIR)
  get_property(suffix GLOBAL PROPERTY VLKIT_BOARD_cortexm_SUFFIX)
  add_test(NAME board.cortexm.signals
           COMMAND bash ${special}/signals.sh $<TARGET_FILE:qemuboard> ${imageDir}/fault${suffix}
                   ${special}/fault-runaway.vls ${CMAKE_BINARY_DIR}/board-runs/cortexm/signals)
  vlkit_board_test_properties(board.cortexm.signals cortexm)
endif()

# A PC program's first screen: run headless with no input, it saves its
# screen as it starts to wait and ends with status 3.
#   -DPROGRAM=<PC program> -DPNG=<output>
get_filename_component(dir "${PROGRAM}" DIRECTORY)
get_filename_component(out "${PNG}" DIRECTORY)
file(MAKE_DIRECTORY "${out}")
file(WRITE "${PNG}.vls" "")
execute_process(COMMAND ${CMAKE_COMMAND} -E env VL_DISPLAY=headless VL_INPUT=${PNG}.vls VL_SCREENSHOT=${PNG}
                        "${PROGRAM}"
                WORKING_DIRECTORY "${dir}" RESULT_VARIABLE status ERROR_VARIABLE err)
file(REMOVE "${PNG}.vls")
if(NOT status EQUAL 3 OR NOT EXISTS "${PNG}")
  message(FATAL_ERROR "${PROGRAM} gave status ${status} and no first screen: ${err}")
endif()

# The device input decoders of the board ports (touch panel, buttons,
# rotary encoder) join the unit-test program, with the simulated devices of
# avrboard that the tests connect to them. The calibration record's CRC is
# the serial frame layer's, which boardkit carries.
if(TARGET boardkit AND TARGET avrboard_devices)
  foreach(s VL_TOUCH VL_TCAL VL_BUTTONS VL_QUAD VL_KEYPAD)
    target_sources(vlkit_tests PRIVATE ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON/${s}.cpp)
  endforeach()
  target_include_directories(vlkit_tests PRIVATE ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON)
  target_link_libraries(vlkit_tests PRIVATE boardkit avrboard_devices)
endif()

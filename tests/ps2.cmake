# The PS/2 keyboard: its portable decoder (the wire, scan codes, the
# keyboard's commands and ring) joins the unit-test program with the
# avrboard keyboard model it is tested against.
set(VLKIT_PS2_SOURCES
  ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON/VL_PS2.cpp
  ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON/VL_PS2KEYS.cpp
  ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON/VL_PS2KB.cpp)
if(TARGET avrboard_ps2)
  target_sources(vlkit_tests PRIVATE ${VLKIT_PS2_SOURCES})
  target_include_directories(vlkit_tests PRIVATE ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON)
  target_link_libraries(vlkit_tests PRIVATE avrboard_ps2)
endif()

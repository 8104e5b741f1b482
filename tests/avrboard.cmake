# The board ports' serial input module and the harnesses' protocol library
# join the unit-test program; the AVR board sessions are registered below.
if(TARGET boardkit)
  target_sources(vlkit_tests PRIVATE ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON/VL_SERIN.cpp)
  target_include_directories(vlkit_tests PRIVATE ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON)
  target_link_libraries(vlkit_tests PRIVATE boardkit)
endif()

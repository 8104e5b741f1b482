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

# The same in simavr: a small firmware with the key source, the keyboard
# model on its pins (tools/avrboard/ps2_simavr.cpp), every keystroke of a
# script through the pin glue; and a part with no keyboard that still runs.
if(VLKIT_AVR_CXX AND SIMAVR_LIBRARY AND SIMAVR_INCLUDE_DIR AND TARGET boardkit_elf AND TARGET avrboard_ps2)
  set(common ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON)
  set(avr ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/AVR)
  set(fw_sources ${CMAKE_CURRENT_SOURCE_DIR}/ps2/firmware.cpp ${VLKIT_PS2_SOURCES} ${common}/VL_PS2SRC.cpp
                 ${avr}/VL_AVRPS2.cpp ${avr}/VL_TMAL.cpp)
  add_executable(vlkit_ps2_simavr_check ${CMAKE_CURRENT_SOURCE_DIR}/ps2/simavr_check.cpp
                 ${PROJECT_SOURCE_DIR}/tools/avrboard/ps2_simavr.cpp)
  set_target_properties(vlkit_ps2_simavr_check PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON)
  target_compile_options(vlkit_ps2_simavr_check PRIVATE ${VLKIT_WARNINGS})
  target_include_directories(vlkit_ps2_simavr_check PRIVATE ${SIMAVR_INCLUDE_DIR})
  target_link_libraries(vlkit_ps2_simavr_check PRIVATE avrboard_ps2 boardkit_elf ${SIMAVR_LIBRARY})
  add_dependencies(vlkit_tests vlkit_ps2_simavr_check)
  # The busy variant keeps interrupts out for 3 ms after each poll, as a
  # program drawing between its polls does: no keystroke may be lost.
  foreach(mcu atmega328p atmega2560)
    foreach(variant "" _busy)
      set(elf ${CMAKE_CURRENT_BINARY_DIR}/ps2_firmware_${mcu}${variant}.elf)
      set(defines)
      if(variant)
        set(defines -DVL_PS2_CHECK_BUSY)
      endif()
      add_custom_command(OUTPUT ${elf}
        COMMAND ${VLKIT_AVR_CXX} -mmcu=${mcu} -DF_CPU=16000000UL ${defines} -std=c++14 -fno-exceptions -fno-rtti
                -Os -g -Wall -Wextra -Werror -I${PROJECT_SOURCE_DIR}/SRC/INCLUDE -I${common} -I${avr} ${fw_sources}
                -o ${elf}
        DEPENDS ${fw_sources} VERBATIM)
      add_custom_target(vlkit_ps2_firmware_${mcu}${variant} DEPENDS ${elf})
      add_dependencies(vlkit_tests vlkit_ps2_firmware_${mcu}${variant})
    endforeach()
    set(elf ${CMAKE_CURRENT_BINARY_DIR}/ps2_firmware_${mcu}.elf)
    add_test(NAME ps2.simavr_${mcu} COMMAND vlkit_ps2_simavr_check ${elf} ${mcu})
    add_test(NAME ps2.simavr_${mcu}_damaged COMMAND vlkit_ps2_simavr_check ${elf} ${mcu} --faults 5)
    add_test(NAME ps2.simavr_${mcu}_no_keyboard COMMAND vlkit_ps2_simavr_check ${elf} ${mcu} --no-keyboard)
    set(busy ${CMAKE_CURRENT_BINARY_DIR}/ps2_firmware_${mcu}_busy.elf)
    add_test(NAME ps2.simavr_${mcu}_busy COMMAND vlkit_ps2_simavr_check ${busy} ${mcu} --busy)
    add_test(NAME ps2.simavr_${mcu}_busy_damaged COMMAND vlkit_ps2_simavr_check ${busy} ${mcu} --busy --faults 5)
  endforeach()
endif()

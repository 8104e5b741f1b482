# The device decoders' fuzz targets and what each is built from, shared by
# the libFuzzer build (CMakeLists.txt here) and the corpus replay
# (tests/fuzzseeds.cmake).
set(VLKIT_DEVICE_FUZZ_TARGETS fuzz_termkey fuzz_ps2 fuzz_touch fuzz_quad)
set(VLKIT_DEVICE_FUZZ_fuzz_termkey VL_TERMKEY)
set(VLKIT_DEVICE_FUZZ_fuzz_ps2 VL_PS2 VL_PS2KEYS VL_PS2KB)
set(VLKIT_DEVICE_FUZZ_fuzz_touch VL_TOUCH VL_TCAL)
set(VLKIT_DEVICE_FUZZ_fuzz_quad VL_QUAD VL_BUTTONS VL_KEYPAD)

function(vlkit_device_fuzz_setup target)
  get_filename_component(name ${target} NAME)
  string(REGEX REPLACE "^vlkit_replay_" "" name ${name})
  set_target_properties(${target} PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON)
  target_compile_options(${target} PRIVATE ${VLKIT_WARNINGS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/fuzz ${PROJECT_SOURCE_DIR}/SRC/INCLUDE
                                               ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON)
  foreach(s ${VLKIT_DEVICE_FUZZ_${name}})
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON/${s}.cpp)
  endforeach()
  target_link_libraries(${target} PRIVATE boardkit vlkit)
endfunction()

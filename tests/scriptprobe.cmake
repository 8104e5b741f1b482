# Small programs run headless by the tests: vlkit_scriptprobe prints and marks
# every message it gets (script_test.cpp); vlkit_drawprobe only draws and ends
# (noinput_test.cpp).
foreach(probe scriptprobe drawprobe)
  add_executable(vlkit_${probe} ${CMAKE_CURRENT_SOURCE_DIR}/progs/${probe}.cpp)
  set_target_properties(vlkit_${probe} PROPERTIES CXX_STANDARD 14 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
  target_compile_options(vlkit_${probe} PRIVATE ${VLKIT_WARNINGS})
  target_link_libraries(vlkit_${probe} PRIVATE vlkit)
  add_dependencies(vlkit_tests vlkit_${probe})
endforeach()

# vlkit_scriptprobe: a small program that prints and marks every message it
# gets, run headless under input scripts by script_test.cpp.
add_executable(vlkit_scriptprobe ${CMAKE_CURRENT_SOURCE_DIR}/progs/scriptprobe.cpp)
set_target_properties(vlkit_scriptprobe PROPERTIES CXX_STANDARD 14 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
target_compile_options(vlkit_scriptprobe PRIVATE ${VLKIT_WARNINGS})
target_link_libraries(vlkit_scriptprobe PRIVATE vlkit)
add_dependencies(vlkit_tests vlkit_scriptprobe)

# The terminal keyboard's decoder and key source (SRC/RTL/AL/COMMON) join
# the unit-test program; the source's port hooks are the test's own.
target_sources(vlkit_tests PRIVATE ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON/VL_TERMKEY.cpp)
target_include_directories(vlkit_tests PRIVATE ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON)

# The terminal keyboard's decoder and key source (SRC/RTL/AL/COMMON) join
# the unit-test program; the source's port hooks are the test's own.
target_sources(vlkit_tests PRIVATE ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON/VL_TERMKEY.cpp)
target_include_directories(vlkit_tests PRIVATE ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON)

# The key source over the test's own port hooks, in a program of its own:
# it defines the keyboard source that the PC port's library defines too.
add_executable(vlkit_termsrc_tests ${CMAKE_CURRENT_SOURCE_DIR}/termsrc/termsrc_test.cpp
               ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON/VL_TERMSRC.cpp ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON/VL_TERMKEY.cpp)
set_target_properties(vlkit_termsrc_tests PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON)
target_compile_options(vlkit_termsrc_tests PRIVATE ${VLKIT_WARNINGS})
target_include_directories(vlkit_termsrc_tests PRIVATE ${VLKIT_INCLUDE_DIR} ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON)
target_link_libraries(vlkit_termsrc_tests PRIVATE GTest::gtest GTest::gtest_main)
add_dependencies(vlkit_tests vlkit_termsrc_tests)
gtest_discover_tests(vlkit_termsrc_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)

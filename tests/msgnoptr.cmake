# The message source as a firmware without a pointer source compiles it
# (VL_NO_POINTER, cmake/VlkitInput.cmake), over the PC port with no pointer
# found: the cases of msg_test.cpp that such a firmware meets give the same
# messages, callbacks and cursor calls as the run-time test gives. The
# program's own VL_MSG.o stands in for the library's.
add_executable(vlkit_msg_nopointer_tests ${CMAKE_CURRENT_SOURCE_DIR}/msg_test.cpp
               ${PROJECT_SOURCE_DIR}/SRC/CORE/VL_MSG.cpp)
set_target_properties(vlkit_msg_nopointer_tests PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON)
target_compile_options(vlkit_msg_nopointer_tests PRIVATE ${VLKIT_WARNINGS})
target_compile_definitions(vlkit_msg_nopointer_tests PRIVATE VL_NO_POINTER=1)
target_include_directories(vlkit_msg_nopointer_tests PRIVATE ${VLKIT_HOST_DIR})
target_link_libraries(vlkit_msg_nopointer_tests PRIVATE vlkit GTest::gtest GTest::gtest_main)
add_dependencies(vlkit_tests vlkit_msg_nopointer_tests)
# The cases that hold where no pointer is ever found: those that find the
# PC port's pointer are not a pointer-less firmware's.
add_test(NAME msg.nopointer
         COMMAND vlkit_msg_nopointer_tests
                 "--gtest_filter=MessageRecord.*:MessageSource.WithoutPointingDevice*:MessageSource.BeforeInit*:MessageSource.RecordIsCleared*:MessageSource.GenerateCallback*:MessageSource.InitDrops*:MessageSource.InstallingNull*")
set_tests_properties(msg.nopointer PROPERTIES TIMEOUT 60)

# cmakeversion.cmake - the top CMakeLists.txt's cmake_minimum_required is
# what the tree needs (tests/scripts/cmake_version.cmake): the commands it
# uses against a table of their versions, and a configure under that
# version's policies.
foreach(mode features policies)
  add_test(NAME cmake.minimum_version.${mode}
           COMMAND ${CMAKE_COMMAND} -DMODE=${mode} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                   -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/cmake-version -DGENERATOR=${CMAKE_GENERATOR}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/cmake_version.cmake)
endforeach()
set_tests_properties(cmake.minimum_version.policies PROPERTIES TIMEOUT 300)

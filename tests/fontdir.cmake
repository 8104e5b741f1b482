# A PC program started outside build/bin finds its font files, or says
# where it looked (tests/scripts/font_dir.cmake); the installed program in
# tests/install.cmake.
add_test(NAME fontdir.outside-build-bin
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:panel1> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/fontdir/build
          -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/font_dir.cmake)
set_tests_properties(fontdir.outside-build-bin PROPERTIES TIMEOUT 120)

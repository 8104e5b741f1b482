# presets.cmake - CMakePresets.json (the configurations of the Makefile, as
# an IDE reads them): the Makefile calls only presets that exist, and the
# PC and Cortex-M presets configure (tests/scripts/presets_check.cmake).
add_test(NAME presets.makefile
         COMMAND ${CMAKE_COMMAND} -DMODE=makefile -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/presets_check.cmake)
foreach(preset host:: cortexm:arm-none-eabi-gcc)
  string(REPLACE ":" ";" preset ${preset})
  list(GET preset 0 name)
  list(GET preset 1 compiler)
  add_test(NAME presets.configure.${name}
           COMMAND ${CMAKE_COMMAND} -DMODE=configure -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DPRESET=${name}
                   -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/presets/${name} -DCOMPILER=${compiler}
                   -DFONTGEN=$<TARGET_FILE:vlkit-fontgen> -DFONT_DIR=${PROJECT_BINARY_DIR}/bin/FNT
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/presets_check.cmake)
  set_tests_properties(presets.configure.${name} PROPERTIES TIMEOUT 300)
  vlkit_test_skip(presets.configure.${name} OUTPUT "preset test skipped:")
endforeach()

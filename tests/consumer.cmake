# consumer.cmake - VLKIT in someone else's firmware project
# (tests/consumer/run.cmake builds each in a scratch folder):
#  - add_subdirectory with the Cortex-M port and the consumer's toolchain
#    file, the program run on the Cortex-M board against the same program
#    on the PC;
#  - the same without a toolchain file, which VLKIT refuses;
#  - add_subdirectory and FetchContent (from a local git URL) with a port
#    folder of the consumer's own (a copy of the null port), on this machine;
#  - the installed package of the Cortex-M port, through find_package and
#    through pkg-config, naming no host library, its programs run on the
#    board like the first.
# Not in the sanitizer build: the consumers build VLKIT their own way.
if(VLKIT_SANITIZE)
  return()
endif()

find_program(VLKIT_PKG_CONFIG pkg-config)
set(consumer_work ${CMAKE_CURRENT_BINARY_DIR}/consumer)
set(consumer_args -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DGENERATOR=${CMAKE_GENERATOR}
    -DCC=${CMAKE_C_COMPILER} -DCXX=${CMAKE_CXX_COMPILER} -DFONTGEN=$<TARGET_FILE:vlkit-fontgen>
    -DFONT_DIR=${PROJECT_BINARY_DIR}/bin/FNT -DPKG_CONFIG=${VLKIT_PKG_CONFIG}
    -DPREFIX=${consumer_work}/install/prefix)

# The PC side of the board comparisons: hello over the PC port.
add_executable(consumer_hello ${CMAKE_CURRENT_SOURCE_DIR}/consumer/hello.cpp)
target_link_libraries(consumer_hello PRIVATE vlkit_core vlkit_host)
add_dependencies(consumer_hello vlkit_fonts)

function(vlkit_consumer_test name mode)
  cmake_parse_arguments(C "" "WORK" "PROPERTIES" ${ARGN})
  if(NOT C_WORK)
    set(C_WORK ${consumer_work}/${name})
  endif()
  add_test(NAME consumer.${name}
           COMMAND ${CMAKE_COMMAND} -DMODE=${mode} -DWORK_DIR=${C_WORK} ${consumer_args}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/consumer/run.cmake)
  set_tests_properties(consumer.${name} PROPERTIES TIMEOUT 900 LABELS consumer ${C_PROPERTIES})
  vlkit_test_skip(consumer.${name} OUTPUT "consumer test skipped:")
endfunction()

vlkit_consumer_test(subdir_cortexm subdir-cortexm PROPERTIES FIXTURES_SETUP consumer_subdir_cortexm)
vlkit_consumer_test(subdir_no_toolchain subdir-no-toolchain)
vlkit_consumer_test(subdir_nullport subdir-nullport)
vlkit_consumer_test(fetchcontent_nullport fetch-nullport)
vlkit_consumer_test(install_cortexm install-cortexm WORK ${consumer_work}/install
                    PROPERTIES FIXTURES_SETUP consumer_installed_cortexm)
foreach(how cmake pkgconfig)
  vlkit_consumer_test(installed_${how} installed-${how}
                      PROPERTIES FIXTURES_REQUIRED consumer_installed_cortexm
                                 FIXTURES_SETUP consumer_installed_${how})
endforeach()

# Each Cortex-M consumer's hello on the board, against the PC's.
if(COMMAND vlkit_board_compare)
  foreach(consumer subdir_cortexm installed_cmake installed_pkgconfig)
    string(REPLACE "_" "-" test consumer-${consumer})
    vlkit_board_compare(cortexm ${test} PC consumer_hello IMAGE_FILE ${consumer_work}/${consumer}/build/hello.elf
                        SCRIPT ${PROJECT_SOURCE_DIR}/tests/boards/common/draw-only.vls)
    if(TEST board.cortexm.${test})
      set_tests_properties(board.cortexm.${test} PROPERTIES FIXTURES_REQUIRED consumer_${consumer})
    endif()
  endforeach()
endif()

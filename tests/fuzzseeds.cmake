# The fuzz targets' bodies, built with the normal compiler against the
# library and run once over their corpora in tests/fuzz/corpus (the seeds and
# every finding kept as a regression input), so `make test` replays them.
foreach(t fuzz_script fuzz_text fuzz_draw fuzz_controls)
  add_executable(vlkit_replay_${t} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${t}.cpp
                 ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/replay_main.cpp)
  set_target_properties(vlkit_replay_${t} PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON)
  target_compile_options(vlkit_replay_${t} PRIVATE ${VLKIT_WARNINGS})
  target_include_directories(vlkit_replay_${t} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/fuzz ${VLKIT_HOST_DIR} ${VLKIT_HOSTIO_DIR})
  target_link_libraries(vlkit_replay_${t} PRIVATE vlkit)
  add_dependencies(vlkit_tests vlkit_replay_${t})
  add_test(NAME fuzzcorpus.${t}
           COMMAND vlkit_replay_${t} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${t})
  set_tests_properties(fuzzcorpus.${t} PROPERTIES TIMEOUT 120)
endforeach()

# The serial protocol's targets, with the module and the harnesses' library.
if(TARGET boardkit)
  foreach(t fuzz_serial fuzz_frames)
    add_executable(vlkit_replay_${t} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${t}.cpp
                   ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/replay_main.cpp)
    set_target_properties(vlkit_replay_${t} PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON)
    target_compile_options(vlkit_replay_${t} PRIVATE ${VLKIT_WARNINGS})
    target_include_directories(vlkit_replay_${t} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/fuzz ${VLKIT_HOST_DIR}
                               ${VLKIT_HOSTIO_DIR} ${VLKIT_COMMON_PORT_DIR})
    target_link_libraries(vlkit_replay_${t} PRIVATE boardkit vlkit)
    add_dependencies(vlkit_tests vlkit_replay_${t})
    add_test(NAME fuzzcorpus.${t}
             COMMAND vlkit_replay_${t} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${t})
    set_tests_properties(fuzzcorpus.${t} PROPERTIES TIMEOUT 120)
  endforeach()
  target_sources(vlkit_replay_fuzz_serial PRIVATE ${PROJECT_SOURCE_DIR}/SRC/RTL/AL/COMMON/VL_SERIN.cpp)

  # The device decoders' targets.
  include(${CMAKE_CURRENT_SOURCE_DIR}/fuzz/devices.cmake)
  foreach(t ${VLKIT_DEVICE_FUZZ_TARGETS})
    add_executable(vlkit_replay_${t} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${t}.cpp
                   ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/replay_main.cpp)
    vlkit_device_fuzz_setup(vlkit_replay_${t})
    add_dependencies(vlkit_tests vlkit_replay_${t})
    add_test(NAME fuzzcorpus.${t}
             COMMAND vlkit_replay_${t} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${t})
    set_tests_properties(fuzzcorpus.${t} PROPERTIES TIMEOUT 120)
  endforeach()
endif()


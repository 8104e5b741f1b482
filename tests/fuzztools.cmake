# The host tools' fuzz targets replayed over their corpora in
# tests/fuzz/corpus (seeds and every finding kept), as fuzzseeds.cmake does
# for the toolkit's.
include(${CMAKE_CURRENT_SOURCE_DIR}/fuzz/tools.cmake)
foreach(t ${VLKIT_TOOL_FUZZ_TARGETS})
  vlkit_tool_fuzz_executable(vlkit_replay_${t} ${t} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/replay_main.cpp)
  add_dependencies(vlkit_tests vlkit_replay_${t})
  add_test(NAME fuzzcorpus.${t} COMMAND vlkit_replay_${t} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${t})
  set_tests_properties(fuzzcorpus.${t} PROPERTIES TIMEOUT 120)
endforeach()

# How a test that cannot run here (a tool or package missing) ends. By
# default it is skipped, with its reason, so that a plain ctest on a machine
# without a port's packages still passes what it can run. make test installs
# every list first (tools/setup.sh test) and configures with
# VLKIT_TESTS_NO_SKIP=ON: there such a test fails with the same reason, or
# "100% tests passed" would hide tests that never ran.
option(VLKIT_TESTS_NO_SKIP "A test that would skip for want of a tool fails instead" OFF)

# vlkit_test_skip(TEST [STATUS n] [OUTPUT regex])
# The test skips when it ends with status n (any other non-zero status
# fails it) or when its output matches regex; with VLKIT_TESTS_NO_SKIP both
# fail it.
function(vlkit_test_skip test)
  cmake_parse_arguments(S "" "STATUS;OUTPUT" "" ${ARGN})
  if(VLKIT_TESTS_NO_SKIP)
    if(DEFINED S_OUTPUT)
      set_tests_properties(${test} PROPERTIES FAIL_REGULAR_EXPRESSION "${S_OUTPUT}")
    endif()
    return()
  endif()
  if(DEFINED S_STATUS)
    set_tests_properties(${test} PROPERTIES SKIP_RETURN_CODE ${S_STATUS})
  endif()
  if(DEFINED S_OUTPUT)
    set_tests_properties(${test} PROPERTIES SKIP_REGULAR_EXPRESSION "${S_OUTPUT}")
  endif()
endfunction()

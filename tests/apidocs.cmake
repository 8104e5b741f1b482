# The API reference builds from the headers without a single doxygen warning
# (tools/apidocs.sh, as make docs runs it); skipped, with the reason, where
# doxygen is not installed (tools/setup.sh docs).
add_test(NAME apidocs.doxygen
  COMMAND sh ${PROJECT_SOURCE_DIR}/tools/apidocs.sh ${CMAKE_CURRENT_BINARY_DIR}/apidocs)
vlkit_test_skip(apidocs.doxygen STATUS 77)

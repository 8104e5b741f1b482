# docs.cmake - the documentation stays true: its pictures are what the
# programs draw now, and its quick commands run as written.

# The committed pictures (docs/pictures) against the ones this build's
# programs make from their every-screen sessions (make docs-pictures).
add_test(NAME docs.pictures
  COMMAND sh ${PROJECT_SOURCE_DIR}/tools/docs/pictures.sh --check ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR}/docs/pictures)

# Every shell block of README.md and docs/*.md that is not marked slow or
# not run, in a clone of HEAD whose build/ is this build (make test-docs
# runs the slow ones as well, with a build of its own). Not in the sanitizer
# build: the blocks run the programs the normal build makes.
find_program(VLKIT_PYTHON3 python3)
find_program(VLKIT_GIT git)
if(NOT VLKIT_SANITIZE AND VLKIT_PYTHON3 AND VLKIT_GIT AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  add_test(NAME docs.commands
    COMMAND ${VLKIT_PYTHON3} ${PROJECT_SOURCE_DIR}/tools/docs/test-docs.py --quick ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  set_tests_properties(docs.commands PROPERTIES TIMEOUT 300)
endif()

# A new port, made as a newcomer makes one: a scratch copy of the tree, the
# folder SRC/RTL/AL/NULLPORT (tests/nullport) and its name added to
# SRC/RTL/AL/PORTS, nothing else. It must configure with the file font
# layer (the port has files), without a configure warning, and build every
# sample program and the font files; and the copy's PC build must find the
# port's display by itself (display.cmake, with its adapter) and pass the
# display conformance suite on it, and find its board (board.cmake, with its
# harness) and pass the board sessions on it: every shared session script,
# the screens byte for byte the PC port's.
#   -DSOURCE_DIR=<tree> -DWORK_DIR=<scratch> -DPROGRAMS=<a|b|...> [-DJOBS=n]
# PROGRAMS: the programs of samples/PROGRAMS, as the calling build read them.
foreach(v SOURCE_DIR WORK_DIR PROGRAMS)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "null_port.cmake needs -D${v}=...")
  endif()
endforeach()
if(NOT DEFINED JOBS)
  set(JOBS 2)
endif()
set(tree ${WORK_DIR}/tree)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${tree})
foreach(item CMakeLists.txt SRC cmake samples tools)
  file(COPY ${SOURCE_DIR}/${item} DESTINATION ${tree})
endforeach()
# The tests without the null port's own folder: the port is SRC/RTL/AL's now.
file(COPY ${SOURCE_DIR}/tests DESTINATION ${tree} PATTERN nullport EXCLUDE)
file(COPY ${SOURCE_DIR}/tests/nullport/ DESTINATION ${tree}/SRC/RTL/AL/NULLPORT)
file(APPEND ${tree}/SRC/RTL/AL/PORTS "NULLPORT\n")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "null_port: '${ARGN}' failed (${rc}):\n${out}\n${err}")
  endif()
  set(run_out "${out}${err}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} -S ${tree} -B ${WORK_DIR}/build -DVLKIT_PORT=NULLPORT -DVLKIT_BUILD_TESTS=OFF
    -DVLKIT_WITH_SDL2=OFF)
if(NOT run_out MATCHES "vlkit: port NULLPORT, font layer files")
  message(FATAL_ERROR "null_port: the port did not get the file font layer:\n${run_out}")
endif()
if(run_out MATCHES "CMake Warning")
  message(FATAL_ERROR "null_port: the configure warned:\n${run_out}")
endif()
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build -j ${JOBS})
string(REPLACE "|" ";" programs "${PROGRAMS}")
list(LENGTH programs count)
foreach(p ${programs})
  if(NOT EXISTS ${WORK_DIR}/build/bin/${p})
    message(FATAL_ERROR "null_port: ${p} was not built")
  endif()
endforeach()
if(NOT EXISTS ${WORK_DIR}/build/bin/FNT/HZK16)
  message(FATAL_ERROR "null_port: the font files were not made")
endif()
message(STATUS "null_port: ${count} programs built over SRC/RTL/AL/NULLPORT with the file font layer")

# The PC build of the copy: the conformance suite on the null port's display.
set(pc ${WORK_DIR}/pc)
run(${CMAKE_COMMAND} -S ${tree} -B ${pc} -DVLKIT_PORT=HOST -DVLKIT_BUILD_TESTS=ON -DVLKIT_WITH_SDL2=OFF)
run(${CMAKE_COMMAND} --build ${pc} -j ${JOBS} --target conformance_nullport)
run(${CMAKE_CTEST_COMMAND} --test-dir ${pc} -R "^conformance[.]nullport[.]" --output-on-failure)
if(NOT run_out MATCHES "conformance[.]nullport[.]" OR NOT run_out MATCHES "100% tests passed")
  message(FATAL_ERROR "null_port: the conformance suite did not run on the port:\n${run_out}")
endif()
message(STATUS "null_port: the display conformance suite passes on SRC/RTL/AL/NULLPORT")

# The board sessions: the port's programs as the PC build makes a board's
# images, its harness, and the PC programs they are compared with.
run(${CMAKE_COMMAND} --build ${pc} -j ${JOBS} --target nullport nullportboard ${programs})
run(${CMAKE_CTEST_COMMAND} --test-dir ${pc} -R "^board[.]nullport[.]" -j ${JOBS} --output-on-failure)
if(NOT run_out MATCHES "100% tests passed, 0 tests failed out of [1-9]" OR run_out MATCHES "[Ss]kipped")
  message(FATAL_ERROR "null_port: the board sessions did not all run and pass on the port:\n${run_out}")
endif()
message(STATUS "null_port: the board sessions pass on SRC/RTL/AL/NULLPORT")

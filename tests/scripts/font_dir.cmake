# font_dir.cmake - run with cmake -P. A PC program started outside the
# folder that holds FNT/ still draws its text: it finds the font files
# beside itself, through VL_FONT_DIR, or in the install's share/vlkit/FNT;
# where there are none it says once, on stderr, where it looked. Each run
# is headless with an empty script, and its last screen is compared with
# the same program's run from its own folder.
#   -DPROGRAM=<build>/bin/NAME -DWORK=<scratch> [-DINSTALLED=<prefix>/bin/NAME]
foreach(v PROGRAM WORK)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "font_dir.cmake needs -D${v}=...")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/elsewhere ${WORK}/alone)
file(WRITE ${WORK}/empty.vls "")
get_filename_component(name ${PROGRAM} NAME)
get_filename_component(bin ${PROGRAM} DIRECTORY)
set(kNoFonts "vlkit: no font files in ")

# Runs EXE from DIR with the NAME=VALUE settings given; sets shot (the
# screenshot's path), err and status.
function(run id exe dir)
  set(png ${WORK}/${id}.png)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=VL_FONT_DIR --unset=VL_SCALE VL_DISPLAY=headless
                          VL_INPUT=${WORK}/empty.vls VL_SCREENSHOT=${png} ${ARGN} ${exe}
                  WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE e)
  if(NOT EXISTS ${png})
    message(FATAL_ERROR "font_dir: ${id}: no screenshot (status ${rc}):\n${e}")
  endif()
  set(shot ${png} PARENT_SCOPE)
  set(err "${e}" PARENT_SCOPE)
  set(status ${rc} PARENT_SCOPE)
endfunction()

function(expect_found id)
  if(err MATCHES "no font files")
    message(FATAL_ERROR "font_dir: ${id}: the program found no fonts:\n${err}")
  endif()
  if(NOT status STREQUAL refStatus)
    message(FATAL_ERROR "font_dir: ${id}: status ${status}, from its own folder ${refStatus}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ref} ${shot} RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "font_dir: ${id}: the screen differs from the run in ${bin} (${ref}, ${shot})")
  endif()
endfunction()

# The message once, naming each place looked in; the screen without text.
function(expect_none id)
  string(REGEX MATCHALL "no font files" all "${err}")
  list(LENGTH all n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "font_dir: ${id}: the missing fonts were reported ${n} times, not once:\n${err}")
  endif()
  string(FIND "${err}" "${kNoFonts}FNT/ under the working directory" at)
  if(at LESS 0)
    message(FATAL_ERROR "font_dir: ${id}: the message does not start as expected:\n${err}")
  endif()
  foreach(place ${ARGN})
    string(FIND "${err}" "${place}" at)
    if(at LESS 0)
      message(FATAL_ERROR "font_dir: ${id}: the message does not name ${place}:\n${err}")
    endif()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ref} ${shot} RESULT_VARIABLE differ)
  if(NOT differ)
    message(FATAL_ERROR "font_dir: ${id}: without fonts the screen is the same as with them")
  endif()
endfunction()

run(reference ${PROGRAM} ${bin})
if(err MATCHES "no font files")
  message(FATAL_ERROR "font_dir: from ${bin} the program found no fonts:\n${err}")
endif()
set(ref ${shot})
set(refStatus ${status})

# Beside the program (the build's bin/FNT).
run(beside ${PROGRAM} ${WORK}/elsewhere)
expect_found(beside)

# A copy of the program with no fonts anywhere near it.
file(COPY ${PROGRAM} DESTINATION ${WORK}/alone)
set(alone ${WORK}/alone/${name})
run(none ${alone} ${WORK}/elsewhere)
expect_none(none "${WORK}/alone/FNT" "${WORK}/alone/../share/vlkit/FNT" "VL_FONT_DIR")
run(setting-missing ${alone} ${WORK}/elsewhere VL_FONT_DIR=${WORK}/nowhere)
expect_none(setting-missing "${WORK}/nowhere" "${WORK}/alone/FNT")

# The setting, and the install's layout relative to the program.
run(setting ${alone} ${WORK}/elsewhere VL_FONT_DIR=${bin}/FNT)
expect_found(setting)
file(COPY ${bin}/FNT DESTINATION ${WORK}/prefix/share/vlkit)
file(COPY ${PROGRAM} DESTINATION ${WORK}/prefix/bin)
run(prefix ${WORK}/prefix/bin/${name} ${WORK}/elsewhere)
expect_found(prefix)
if(DEFINED INSTALLED)
  run(installed ${INSTALLED} ${WORK}/elsewhere)
  expect_found(installed)
endif()
message(STATUS "font_dir: ${name} found its fonts from elsewhere, and said where it looked when there were none")

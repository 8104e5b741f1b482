# Board tests of the DOS port (VGA mode 12h in DOSBox): every scripted
# session of the programs and the shipped tour runs on the PC and in
# dosboard with byte-identical screenshots required. The programs come from
# `make dos` (build/dos/test: the test builds with the session layer).
if(VLKIT_SANITIZE OR NOT TARGET boardkit)
  return()
endif()
add_subdirectory(${PROJECT_SOURCE_DIR}/tools/dosboard ${CMAKE_BINARY_DIR}/dosboard)
set(VLKIT_DOS_PROGRAM_DIR ${CMAKE_BINARY_DIR}/dos/test CACHE PATH
    "Directory of the DOS test builds (NAME.COM with FNT beside them) the board tests run")
set(db_dir ${CMAKE_CURRENT_SOURCE_DIR}/dosboard)
set(db_work ${CMAKE_CURRENT_BINARY_DIR}/dosboard-runs)
set(db $<TARGET_FILE:dosboard>)

# tests/sessions/PROGRAM.vls, the board sessions PROGRAM-what.vls and the tour.
file(GLOB db_sessions CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sessions/*.vls
     ${CMAKE_CURRENT_SOURCE_DIR}/qemuboard/sessions/*.vls)
list(APPEND db_sessions ${PROJECT_SOURCE_DIR}/samples/showcase/tour.vls)
foreach(script ${db_sessions})
  get_filename_component(name ${script} NAME_WE)
  get_filename_component(dir ${script} DIRECTORY)
  if(name STREQUAL "tour")
    set(name showcase-shipped-tour)
  elseif(dir STREQUAL "${CMAKE_CURRENT_SOURCE_DIR}/sessions")
    set(name ${name}-session)
  endif()
  string(REGEX REPLACE "-.*" "" program ${name})
  string(TOUPPER ${program} upper)
  add_test(NAME dosboard.${name}
           COMMAND ${CMAKE_COMMAND} -DPC=$<TARGET_FILE:${program}> -DBOARD=${db}
                   -DFIRMWARE=${VLKIT_DOS_PROGRAM_DIR}/${upper}.COM
                   -DSCRIPT=${script} -DWORK=${db_work}/${name} -P ${CMAKE_CURRENT_SOURCE_DIR}/qemuboard/compare.cmake)
  set_tests_properties(dosboard.${name} PROPERTIES TIMEOUT 300 LABELS dosboard)
endforeach()

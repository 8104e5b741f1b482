# install_check.cmake - run with cmake -P. Installs the build into a scratch
# prefix and builds a small C program against the installed copy, once
# through the CMake package and once through pkg-config, then runs it.
#
# MODE install : cmake --install BUILD_DIR --prefix PREFIX, check the layout
# MODE cmake   : find_package(vlkit CONFIG) with CMAKE_PREFIX_PATH=PREFIX
# MODE pkgconfig : pkg-config --static --cflags --libs vlkit
# MODE core-cmake, core-pkgconfig : the same for vlkit::core / vlkit-core
#   with the tiny C port in PORT_DIR; the link line must name neither
#   libpng nor SDL2.
#
# Variables: MODE, BUILD_DIR, PREFIX, WORK_DIR, LIBDIR, PROGRAM (C source),
# SOURCE_DIR, CC, CXX, PKG_CONFIG, GENERATOR, EXTRA_FLAGS (compile and link
# flags the library itself needs, e.g. sanitizers; separated by '|'),
# PROGRAMS (the build's VLKIT_PROGRAMS, separated by '|').
cmake_minimum_required(VERSION 3.16)

foreach(v MODE PREFIX WORK_DIR LIBDIR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "install_check: ${v} is not set")
  endif()
endforeach()
string(REPLACE "|" ";" extra "${EXTRA_FLAGS}")
string(REPLACE "|" ";" programs "${PROGRAMS}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " cmd "${ARGN}")
    message(FATAL_ERROR "install_check: '${cmd}' failed (${rc}):\n${out}\n${err}")
  endif()
  set(run_out "${out}" PARENT_SCOPE)
endfunction()

function(check_program exe)
  execute_process(COMMAND ${exe} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "vlkit consumer: ok")
    message(FATAL_ERROR "install_check: ${exe} exited with ${rc}:\n${out}\n${err}")
  endif()
endfunction()

if(MODE STREQUAL "install")
  file(REMOVE_RECURSE ${PREFIX})
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})

  set(missing)
  set(want
    ${LIBDIR}/libvlkit.a
    ${LIBDIR}/cmake/vlkit/vlkitConfig.cmake
    ${LIBDIR}/cmake/vlkit/vlkitConfigVersion.cmake
    ${LIBDIR}/cmake/vlkit/vlkitTargets.cmake
    ${LIBDIR}/pkgconfig/vlkit.pc
    ${LIBDIR}/libvlkit-core.a
    ${LIBDIR}/libvlkit-portkit.a
    ${LIBDIR}/libvlkit-host.a
    ${LIBDIR}/cmake/vlkit/vlkitCoreTargets.cmake
    ${LIBDIR}/pkgconfig/vlkit-core.pc
    include/vlkit/VL_HOST.h)
  file(GLOB headers RELATIVE ${SOURCE_DIR}/SRC/INCLUDE ${SOURCE_DIR}/SRC/INCLUDE/*.h)
  if(NOT "VL.h" IN_LIST headers)
    message(FATAL_ERROR "install_check: the source tree has no VL.h")
  endif()
  foreach(h ${headers})
    list(APPEND want include/vlkit/${h})
  endforeach()
  # Programs and font files that the build made are installed as well.
  foreach(p ${programs})
    if(EXISTS ${BUILD_DIR}/bin/${p})
      list(APPEND want bin/${p})
    endif()
  endforeach()
  foreach(f ASC12 ASC16 HZK12 HZK16)
    if(EXISTS ${BUILD_DIR}/bin/FNT/${f})
      list(APPEND want share/vlkit/FNT/${f})
    endif()
  endforeach()
  foreach(f ${want})
    if(NOT EXISTS ${PREFIX}/${f})
      list(APPEND missing ${f})
    endif()
  endforeach()
  if(missing)
    message(FATAL_ERROR "install_check: not installed under ${PREFIX}: ${missing}")
  endif()
  # The port's private headers stay private.
  foreach(h VL_HOSTDEV.h VL_HOSTWIN.h)
    if(EXISTS ${PREFIX}/include/vlkit/${h})
      message(FATAL_ERROR "install_check: the private header ${h} was installed")
    endif()
  endforeach()
  list(LENGTH want n)
  message(STATUS "install_check: ${n} files installed under ${PREFIX}")

elseif(MODE STREQUAL "cmake")
  set(src ${WORK_DIR}/src)
  set(bin ${WORK_DIR}/build)
  file(REMOVE_RECURSE ${WORK_DIR})
  file(MAKE_DIRECTORY ${src})
  configure_file(${PROGRAM} ${src}/main.c COPYONLY)
  string(REPLACE ";" " " extra_str "${extra}")
  file(WRITE ${src}/CMakeLists.txt "
cmake_minimum_required(VERSION 3.16)
project(vlkit_consumer LANGUAGES C CXX)
find_package(vlkit 1.0 CONFIG REQUIRED)
if(NOT TARGET vlkit::vlkit)
  message(FATAL_ERROR \"find_package(vlkit) gave no vlkit::vlkit target\")
endif()
add_executable(consumer main.c)
set_target_properties(consumer PROPERTIES C_STANDARD 99)
target_link_libraries(consumer PRIVATE vlkit::vlkit)
")
  run(${CMAKE_COMMAND} -S ${src} -B ${bin} -G ${GENERATOR}
    -DCMAKE_PREFIX_PATH=${PREFIX}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
    -DCMAKE_C_COMPILER=${CC} -DCMAKE_CXX_COMPILER=${CXX}
    "-DCMAKE_C_FLAGS=${extra_str}" "-DCMAKE_EXE_LINKER_FLAGS=${extra_str}")
  # It must be the installed package, not some other copy.
  file(STRINGS ${bin}/CMakeCache.txt dir REGEX "^vlkit_DIR:")
  string(REGEX REPLACE "^vlkit_DIR:[A-Z]+=" "" dir "${dir}")
  get_filename_component(dir "${dir}" REALPATH)
  get_filename_component(expect "${PREFIX}/${LIBDIR}/cmake/vlkit" REALPATH)
  if(NOT dir STREQUAL expect)
    message(FATAL_ERROR "install_check: find_package used ${dir}, not ${expect}")
  endif()
  run(${CMAKE_COMMAND} --build ${bin})
  check_program(${bin}/consumer)

elseif(MODE STREQUAL "pkgconfig")
  file(REMOVE_RECURSE ${WORK_DIR})
  file(MAKE_DIRECTORY ${WORK_DIR})
  set(ENV{PKG_CONFIG_PATH} ${PREFIX}/${LIBDIR}/pkgconfig)
  run(${PKG_CONFIG} --static --cflags --libs vlkit)
  separate_arguments(flags UNIX_COMMAND "${run_out}")
  # The flags point into the prefix, wherever it was installed.
  if(NOT run_out MATCHES "-lvlkit" OR NOT run_out MATCHES "include/vlkit")
    message(FATAL_ERROR "install_check: unexpected pkg-config output: ${run_out}")
  endif()
  run(${PKG_CONFIG} --variable=includedir vlkit)
  string(STRIP "${run_out}" incdir)
  if(NOT EXISTS ${incdir}/VL.h)
    message(FATAL_ERROR "install_check: pkg-config's includedir ${incdir} holds no VL.h")
  endif()
  run(${CC} -std=c99 ${extra} ${PROGRAM} -o ${WORK_DIR}/consumer ${flags})
  check_program(${WORK_DIR}/consumer)

elseif(MODE STREQUAL "core-cmake")
  set(src ${WORK_DIR}/src)
  set(bin ${WORK_DIR}/build)
  file(REMOVE_RECURSE ${WORK_DIR})
  file(MAKE_DIRECTORY ${src})
  file(GLOB port_files ${PORT_DIR}/*)
  file(COPY ${port_files} DESTINATION ${src})
  string(REPLACE ";" " " extra_str "${extra}")
  file(WRITE ${src}/CMakeLists.txt "
cmake_minimum_required(VERSION 3.16)
project(vlkit_core_consumer LANGUAGES C CXX)
find_package(vlkit 1.0 CONFIG REQUIRED COMPONENTS core)
add_executable(consumer core_consumer.c tinyport_display.c tinyport_input.c)
set_target_properties(consumer PROPERTIES C_STANDARD 99)
target_link_libraries(consumer PRIVATE vlkit::core)
")
  # Only the core: the PC port's dependencies are not even looked at.
  run(${CMAKE_COMMAND} -S ${src} -B ${bin} -G ${GENERATOR}
    -DCMAKE_PREFIX_PATH=${PREFIX}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
    -DCMAKE_C_COMPILER=${CC} -DCMAKE_CXX_COMPILER=${CXX}
    "-DCMAKE_C_FLAGS=${extra_str}" "-DCMAKE_EXE_LINKER_FLAGS=${extra_str}")
  run(${CMAKE_COMMAND} --build ${bin} --verbose)
  string(REGEX MATCH "[^\n]*-o consumer[^\n]*" link_line "${run_out}")
  if(link_line STREQUAL "" OR NOT link_line MATCHES "libvlkit-core\\.a")
    message(FATAL_ERROR "install_check: no link line with libvlkit-core.a in:\n${run_out}")
  endif()
  if(link_line MATCHES "png|SDL2|libvlkit\\.a|vlkit-host")
    message(FATAL_ERROR "install_check: the core consumer's link line names the PC port:\n${link_line}")
  endif()
  check_program(${bin}/consumer)

elseif(MODE STREQUAL "core-pkgconfig")
  file(REMOVE_RECURSE ${WORK_DIR})
  file(MAKE_DIRECTORY ${WORK_DIR})
  set(ENV{PKG_CONFIG_PATH} ${PREFIX}/${LIBDIR}/pkgconfig)
  run(${PKG_CONFIG} --static --cflags --libs vlkit-core)
  separate_arguments(flags UNIX_COMMAND "${run_out}")
  if(NOT run_out MATCHES "-lvlkit-core" OR run_out MATCHES "png|SDL2|-lvlkit( |$)")
    message(FATAL_ERROR "install_check: unexpected pkg-config output for vlkit-core: ${run_out}")
  endif()
  run(${CC} -std=c99 ${extra} -I${PORT_DIR} ${PORT_DIR}/core_consumer.c ${PORT_DIR}/tinyport_display.c
      ${PORT_DIR}/tinyport_input.c -o ${WORK_DIR}/consumer ${flags})
  check_program(${WORK_DIR}/consumer)

else()
  message(FATAL_ERROR "install_check: unknown MODE ${MODE}")
endif()

# run.cmake - run with cmake -P: configures and builds a consumer project
# of VLKIT (tests/consumer/*) in WORK_DIR, and runs what it can here.
#
# MODE subdir-cortexm : subdir/ with VLKIT_PORT=CORTEXM and the port's
#   toolchain file given to the consumer; leaves WORK_DIR/build/hello.elf
#   for the board test that runs it
# MODE subdir-no-toolchain : subdir/ with VLKIT_PORT=CORTEXM and no
#   toolchain file: the configure must stop, saying the project needs one
# MODE subdir-nullport, fetch-nullport : subdir/ (add_subdirectory) or
#   fetch/ (FetchContent from a git clone made here of the tree as it is,
#   committed work and not) with a copy of tests/nullport as the
#   consumer's own port folder, on this machine; runs hello_check
# MODE install-cortexm : builds the tree for the Cortex-M port alone and
#   installs it into WORK_DIR/prefix
# MODE installed-cmake : installed/ over that prefix (find_package); the
#   link line names no host library; leaves WORK_DIR/build/hello.elf
# MODE installed-pkgconfig : pkg-config over that prefix alone (nothing
#   else to find): succeeds and names no host library
#
# Variables: MODE, SOURCE_DIR, WORK_DIR, GENERATOR, CC and CXX (this
# machine's), FONTGEN and FONT_DIR (the PC build's), PREFIX (the install
# modes), PKG_CONFIG. Status 77: a tool the mode needs is missing (a skip).
cmake_minimum_required(VERSION 3.19)

set(here ${CMAKE_CURRENT_LIST_DIR})
set(toolchain ${SOURCE_DIR}/SRC/RTL/AL/CORTEXM/toolchain.cmake)
# The libraries a board port's link must not bring along.
set(host_libraries "SDL2|png|pthread|X11|stdc\\+\\+")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " cmd "${ARGN}")
    message(FATAL_ERROR "consumer: '${cmd}' failed (${rc}):\n${out}\n${err}")
  endif()
  set(run_out "${out}" PARENT_SCOPE)
endfunction()

# The test's skip is its output (vlkit_test_skip OUTPUT).
function(skip_without program why)
  find_program(found ${program})
  if(NOT found)
    message(FATAL_ERROR "consumer test skipped: ${program} is not installed (${why})")
  endif()
endfunction()

# Configures SOURCE as a consumer in WORK_DIR/build and builds TARGETS.
function(consumer source)
  cmake_parse_arguments(C "" "" "ARGS;TARGETS" ${ARGN})
  file(REMOVE_RECURSE ${WORK_DIR}/build)
  run(${CMAKE_COMMAND} -S ${source} -B ${WORK_DIR}/build -G ${GENERATOR} ${C_ARGS})
  # The build type is the consumer's, none here: VLKIT sets none.
  file(STRINGS ${WORK_DIR}/build/CMakeCache.txt type REGEX "^CMAKE_BUILD_TYPE:")
  if(NOT type MATCHES "^CMAKE_BUILD_TYPE:[A-Z]+=$")
    message(FATAL_ERROR "consumer: the build type became '${type}', and the consumer chose none")
  endif()
  foreach(t ${C_TARGETS})
    run(${CMAKE_COMMAND} --build ${WORK_DIR}/build --target ${t} --parallel 2)
  endforeach()
endfunction()

# Runs hello_check of the build: its screen over the null port.
function(check_surface)
  execute_process(COMMAND ${WORK_DIR}/build/hello_check RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "the screen is right")
    message(FATAL_ERROR "consumer: hello_check ended with ${rc}:\n${out}\n${err}")
  endif()
endfunction()

set(cross_args -DCMAKE_TOOLCHAIN_FILE=${toolchain} -DVLKIT_FONTGEN=${FONTGEN} -DVLKIT_FONT_DIR=${FONT_DIR})
set(null_args -DCMAKE_C_COMPILER=${CC} -DCMAKE_CXX_COMPILER=${CXX} -DVLKIT_PORT_DIR=${WORK_DIR}/nullport
    -DVLKIT_FONT_LAYER=rom -DCONSUMER_SURFACE_CHECK=ON)
file(MAKE_DIRECTORY ${WORK_DIR})

if(MODE STREQUAL "subdir-cortexm")
  skip_without(arm-none-eabi-gcc "sh tools/setup.sh cortexm")
  consumer(${here}/subdir TARGETS hello ARGS -DVLKIT_TREE=${SOURCE_DIR} -DVLKIT_PORT=CORTEXM ${cross_args})
elseif(MODE STREQUAL "subdir-no-toolchain")
  file(REMOVE_RECURSE ${WORK_DIR}/build)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${here}/subdir -B ${WORK_DIR}/build -G ${GENERATOR}
                          -DCMAKE_C_COMPILER=${CC} -DCMAKE_CXX_COMPILER=${CXX} -DVLKIT_TREE=${SOURCE_DIR}
                          -DVLKIT_PORT=CORTEXM
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \n]+" " " said "${err}")
  if(rc EQUAL 0 OR NOT said MATCHES "the CORTEXM port runs on Generic.*toolchain file")
    message(FATAL_ERROR "consumer: a Cortex-M build without a toolchain file configured (${rc}):\n${out}\n${err}")
  endif()
elseif(MODE MATCHES "^(subdir|fetch)-nullport$")
  # The port folder lives outside the tree, as a firmware's own would.
  file(REMOVE_RECURSE ${WORK_DIR}/nullport)
  file(COPY ${SOURCE_DIR}/tests/nullport DESTINATION ${WORK_DIR})
  if(MODE STREQUAL "subdir-nullport")
    consumer(${here}/subdir TARGETS hello hello_check ARGS -DVLKIT_TREE=${SOURCE_DIR} ${null_args})
  else()
    skip_without(git "apt-get install git")
    # The tree's files as they are now (tracked or new, not ignored), as
    # one commit of a scratch repository: FetchContent clones it by URL.
    set(repo ${WORK_DIR}/repo)
    file(REMOVE_RECURSE ${repo})
    run(git -C ${SOURCE_DIR} ls-files --cached --others --exclude-standard)
    string(REGEX REPLACE "\n$" "" files "${run_out}")
    string(REPLACE "\n" ";" files "${files}")
    foreach(f ${files})
      if(EXISTS ${SOURCE_DIR}/${f} AND NOT IS_DIRECTORY ${SOURCE_DIR}/${f})
        get_filename_component(dir ${repo}/${f} DIRECTORY)
        file(COPY ${SOURCE_DIR}/${f} DESTINATION ${dir})
      endif()
    endforeach()
    set(git git -C ${repo} -c user.name=consumer -c user.email=consumer@localhost -c commit.gpgsign=false)
    run(${git} init --quiet)
    run(${git} add --all)
    run(${git} commit --quiet -m "VLKIT as the consumer test found it")
    run(${git} rev-parse HEAD)
    string(STRIP "${run_out}" commit)
    consumer(${here}/fetch TARGETS hello hello_check
             ARGS -DVLKIT_GIT_URL=file://${repo} -DVLKIT_GIT_TAG=${commit} ${null_args})
  endif()
  check_surface()
elseif(MODE STREQUAL "install-cortexm")
  skip_without(arm-none-eabi-gcc "sh tools/setup.sh cortexm")
  set(build ${WORK_DIR}/vlkit-build)
  file(REMOVE_RECURSE ${build} ${PREFIX})
  run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G ${GENERATOR} -DVLKIT_PORT=CORTEXM
      -DVLKIT_BUILD_SAMPLES=OFF -DVLKIT_BUILD_BOARD_FIRMWARE=OFF -DVLKIT_BUILD_TESTS=OFF)
  run(${CMAKE_COMMAND} --build ${build} --parallel 2)
  run(${CMAKE_COMMAND} --install ${build} --prefix ${PREFIX})
elseif(MODE STREQUAL "installed-cmake")
  skip_without(arm-none-eabi-gcc "sh tools/setup.sh cortexm")
  consumer(${here}/installed TARGETS hello
           ARGS ${cross_args} -DCMAKE_PREFIX_PATH=${PREFIX} -DCMAKE_FIND_ROOT_PATH=${PREFIX})
  file(GLOB_RECURSE link_files ${WORK_DIR}/build/*link.txt ${WORK_DIR}/build/build.ninja)
  set(line "")
  foreach(f ${link_files})
    file(READ ${f} text)
    string(APPEND line "${text}")
  endforeach()
  if(NOT line MATCHES "libvlkit\\.a")
    message(FATAL_ERROR "consumer: the link of hello names no libvlkit.a:\n${line}")
  endif()
  if(line MATCHES "(${host_libraries})")
    message(FATAL_ERROR "consumer: the Cortex-M link of hello names ${CMAKE_MATCH_1}:\n${line}")
  endif()
elseif(MODE STREQUAL "installed-pkgconfig")
  skip_without(pkg-config "apt-get install pkgconf")
  # Only the prefix: a Requires: line naming a host package would fail.
  file(GLOB pcdir ${PREFIX}/lib*/pkgconfig ${PREFIX}/lib/*/pkgconfig)
  set(ENV{PKG_CONFIG_LIBDIR} "${pcdir}")
  set(ENV{PKG_CONFIG_PATH} "")
  run(${PKG_CONFIG} --static --libs vlkit)
  string(STRIP "${run_out}" libs)
  if(NOT libs MATCHES "-lvlkit( |$)")
    message(FATAL_ERROR "consumer: pkg-config --libs vlkit gave '${libs}'")
  endif()
  if(libs MATCHES "(${host_libraries})")
    message(FATAL_ERROR "consumer: the Cortex-M package's pkg-config --libs names ${CMAKE_MATCH_1}: '${libs}'")
  endif()
  # A firmware built by hand from those flags (the board's linker script
  # among them), with the port's compiler flags (its toolchain file's).
  skip_without(arm-none-eabi-gcc "sh tools/setup.sh cortexm")
  run(${PKG_CONFIG} --cflags vlkit)
  separate_arguments(cflags UNIX_COMMAND "${run_out}")
  separate_arguments(libs UNIX_COMMAND "${libs}")
  set(out ${WORK_DIR}/build)
  file(REMOVE_RECURSE ${out})
  file(MAKE_DIRECTORY ${out})
  run(${FONTGEN} subset --quiet --font-dir ${FONT_DIR} --scan ${here}/hello.cpp --sizes used -o ${out}/hello_fonts.cpp)
  set(cpu -mcpu=cortex-m3 -mthumb)
  run(arm-none-eabi-g++ ${cpu} -Os -fno-exceptions -fno-rtti -fno-threadsafe-statics -ffunction-sections
      -fdata-sections ${cflags} -c ${here}/hello.cpp -o ${out}/hello.o)
  run(arm-none-eabi-g++ ${cpu} -Os ${cflags} -c ${out}/hello_fonts.cpp -o ${out}/hello_fonts.o)
  run(arm-none-eabi-gcc ${cpu} --specs=nano.specs -nostartfiles -Wl,--gc-sections ${out}/hello.o
      ${out}/hello_fonts.o ${libs} -o ${out}/hello.elf)
else()
  message(FATAL_ERROR "consumer: no MODE '${MODE}'")
endif()

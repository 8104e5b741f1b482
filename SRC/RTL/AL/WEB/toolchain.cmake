# The browser port's toolchain: Debian's emscripten (em++), with its own
# CMake platform file found beside the compiler. Size first in every build
# type; the top level drops the build types' -O levels.
find_program(VLKIT_EMCC emcc)
if(NOT VLKIT_EMCC)
  message(FATAL_ERROR "The WEB port needs emscripten (sh tools/setup.sh web)")
endif()
get_filename_component(VLKIT_EMCC_REAL "${VLKIT_EMCC}" REALPATH)
get_filename_component(EMSCRIPTEN_ROOT_PATH "${VLKIT_EMCC_REAL}" DIRECTORY)
include(${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake)
foreach(config RELEASE RELWITHDEBINFO DEBUG MINSIZEREL)
  set(CMAKE_C_FLAGS_${config}_INIT "-Os")
  set(CMAKE_CXX_FLAGS_${config}_INIT "-Os")
endforeach()
set(CMAKE_C_FLAGS_INIT "-Os")
set(CMAKE_CXX_FLAGS_INIT "-Os")

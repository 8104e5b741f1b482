# The Linux framebuffer port's toolchain: Debian's g++ for this machine, or
# with -DVLKIT_LINUXFB_TARGET=<triplet> (arm-linux-gnueabihf,
# aarch64-linux-gnu) Debian's cross g++ for that board. Size first in every
# build type, as for every board; the top level drops the build types' -O
# levels.
set(CMAKE_SYSTEM_NAME Linux)
set(VLKIT_LINUXFB_TARGET "" CACHE STRING "Debian triplet of a cross build, empty for this machine")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VLKIT_LINUXFB_TARGET)
if(VLKIT_LINUXFB_TARGET)
  set(CMAKE_C_COMPILER ${VLKIT_LINUXFB_TARGET}-gcc)
  set(CMAKE_CXX_COMPILER ${VLKIT_LINUXFB_TARGET}-g++)
  string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR ${VLKIT_LINUXFB_TARGET})
  set(CMAKE_FIND_ROOT_PATH /usr/${VLKIT_LINUXFB_TARGET})
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
else()
  set(CMAKE_C_COMPILER gcc)
  set(CMAKE_CXX_COMPILER g++)
  set(CMAKE_SYSTEM_PROCESSOR ${CMAKE_HOST_SYSTEM_PROCESSOR})
endif()
foreach(config RELEASE RELWITHDEBINFO DEBUG MINSIZEREL)
  set(CMAKE_C_FLAGS_${config}_INIT "-Os")
  set(CMAKE_CXX_FLAGS_${config}_INIT "-Os")
endforeach()
set(CMAKE_C_FLAGS_INIT "-Os")
set(CMAKE_CXX_FLAGS_INIT "-Os")
# One self-contained file per program, to copy onto a board or into an
# initramfs: linked statically, at a fixed address (the toolkit's objects
# of a board build are not position-independent).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -no-pie")

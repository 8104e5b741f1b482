# Toolchain for the DOS port: Debian's own g++ and binutils emitting 16-bit
# real-mode code for a 386 (-m16), used for -DVLKIT_PORT=DOS. The programs
# are freestanding: no C library but the port's few helpers (LIBC/), no
# libgcc, our own start-up code and linker script (dos.ld).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)

find_program(CMAKE_C_COMPILER gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER g++ REQUIRED)
find_program(CMAKE_OBJCOPY objcopy REQUIRED)
find_program(CMAKE_NM nm REQUIRED)
set(CMAKE_ASM_COMPILER ${CMAKE_C_COMPILER})
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# The compiler's own freestanding headers (stdint.h, stddef.h) and the port's
# C headers, none of the host's.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=include OUTPUT_VARIABLE VLKIT_DOS_GCC_INCLUDE
                OUTPUT_STRIP_TRAILING_WHITESPACE)
# -march=i386: never i686, whose CMOV a 386 and DOSBox's normal core lack.
# -mregparm=3 and a 4-byte stack alignment: short calls, a small stack.
# -malign-data=abi: no padding of arrays to cache lines.
# -fno-tree-loop-distribute-patterns: memset itself must not become a call
# of memset. The host's system macros are taken away, so no source takes a
# POSIX path.
set(VLKIT_DOS_FLAGS "-m16 -march=i386 -Os -mregparm=3 -mpreferred-stack-boundary=2 -malign-data=abi \
-ffreestanding -fno-pic -fno-asynchronous-unwind-tables -ffunction-sections -fdata-sections \
-fno-tree-loop-distribute-patterns -nostdinc -isystem ${CMAKE_CURRENT_LIST_DIR}/LIBC \
-isystem ${VLKIT_DOS_GCC_INCLUDE} -U__unix__ -U__unix -Uunix -U__linux__ -U__linux -Ulinux -U__gnu_linux__")
set(CMAKE_C_FLAGS_INIT "${VLKIT_DOS_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${VLKIT_DOS_FLAGS} -fno-exceptions -fno-rtti -fno-threadsafe-statics")
set(CMAKE_ASM_FLAGS_INIT "-m16")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-m16 -nostdlib -static -Wl,-m,elf_i386 -Wl,--gc-sections -Wl,--build-id=none -Wl,--no-warn-rwx-segments")
# No -O level of a build type may override -Os.
foreach(config RELEASE RELWITHDEBINFO DEBUG MINSIZEREL)
  foreach(lang C CXX)
    set(CMAKE_${lang}_FLAGS_${config}_INIT "")
  endforeach()
endforeach()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

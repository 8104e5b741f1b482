# Toolchain for the AVR port (Debian's gcc-avr, binutils-avr, avr-libc),
# used for -DVLKIT_PORT=AVR; -DVLKIT_MCU=atmega328p (or atmega2560) names the part.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR avr)
set(VLKIT_MCU atmega328p CACHE STRING "AVR part (-mmcu), e.g. atmega328p or atmega2560")
set(VLKIT_F_CPU 16000000 CACHE STRING "CPU clock in Hz")

find_program(CMAKE_C_COMPILER avr-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER avr-g++ REQUIRED)
find_program(CMAKE_OBJCOPY avr-objcopy REQUIRED)
find_program(CMAKE_SIZE avr-size REQUIRED)
# Link-time optimization: archives made by the gcc wrappers keep the symbol
# index of the compiler's intermediate code.
find_program(VLKIT_AVR_GCC_AR avr-gcc-ar REQUIRED)
find_program(VLKIT_AVR_GCC_RANLIB avr-gcc-ranlib REQUIRED)
set(CMAKE_AR "${VLKIT_AVR_GCC_AR}" CACHE FILEPATH "Archiver" FORCE)
set(CMAKE_RANLIB "${VLKIT_AVR_GCC_RANLIB}" CACHE FILEPATH "Archive indexer" FORCE)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Size first; every function and object in its own section so that the
# linker drops what a program does not use; calls of the same few helpers
# through relative jumps.
# -mcall-prologues and -mstrict-X: register saves through shared routines and
# X used as the hardware intends; less toolkit code, for a few cycles per
# call.
# -flto: the program and the toolkit are optimized as one at link time
# (small helpers inlined across modules, arguments that are always the same
# folded in), which makes the programs smaller (make footprint measures them).
# The objects keep ordinary code too (-ffat-lto-objects), whose symbol
# tables tell make footprint which module each function comes from.
# -fno-move-loop-invariants and -fno-tree-scev-cprop: on an 8-bit core a
# value hoisted out of a loop or computed from its final count occupies
# registers for the whole loop, and the saves and reloads that follow cost
# more bytes than recomputing it does; some drawing loops run a little
# slower.
# -fno-tree-dominator-opts: that pass threads jumps by copying the blocks
# between them, and on the controls' many short tests the copies cost more
# bytes than the branches they save; the drawing loops run as fast without.
set(VLKIT_AVR_FLAGS "-mmcu=${VLKIT_MCU} -DF_CPU=${VLKIT_F_CPU}UL -Os -ffunction-sections -fdata-sections -mrelax -fno-threadsafe-statics -mcall-prologues -mstrict-X -fno-move-loop-invariants -fno-tree-scev-cprop -fno-tree-dominator-opts -flto -ffat-lto-objects")
set(CMAKE_C_FLAGS_INIT "${VLKIT_AVR_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${VLKIT_AVR_FLAGS} -fno-exceptions -fno-rtti")
# -fno-ipa-icf at the link, where the program is optimized as one:
# identical-code folding makes the read-only variables that hold equal
# values (the colour constants) aliases of one another, and reads of an
# alias are then no longer folded into immediates but stay loads from RAM,
# which cost more than the few functions it would merge.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-mmcu=${VLKIT_MCU} -fno-ipa-icf -flto -Wl,--gc-sections -Wl,--relax")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

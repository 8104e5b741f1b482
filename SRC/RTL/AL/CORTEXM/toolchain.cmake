# Cross toolchain for the Cortex-M3 board (QEMU mps2-an385): Debian's
# arm-none-eabi-gcc with newlib-nano, used for -DVLKIT_PORT=CORTEXM.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR cortex-m3)

find_program(CMAKE_C_COMPILER arm-none-eabi-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER arm-none-eabi-g++ REQUIRED)
find_program(CMAKE_OBJCOPY arm-none-eabi-objcopy)
find_program(CMAKE_SIZE arm-none-eabi-size)
set(CMAKE_ASM_COMPILER ${CMAKE_C_COMPILER})

# Compiler checks link a bare program, which has no startup code yet.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(VLKIT_CORTEXM_CPU_FLAGS "-mcpu=cortex-m3 -mthumb")
set(CMAKE_C_FLAGS_INIT "${VLKIT_CORTEXM_CPU_FLAGS} -Os -ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT
    "${VLKIT_CORTEXM_CPU_FLAGS} -Os -ffunction-sections -fdata-sections -fno-exceptions -fno-rtti -fno-threadsafe-statics -fno-use-cxa-atexit")
set(CMAKE_ASM_FLAGS_INIT "${VLKIT_CORTEXM_CPU_FLAGS}")
# newlib-nano, no semihosting, no system calls: the startup code is ours.
set(CMAKE_EXE_LINKER_FLAGS_INIT "${VLKIT_CORTEXM_CPU_FLAGS} --specs=nano.specs -nostartfiles -Wl,--gc-sections")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Fails the link of an 8080-bus firmware whose unrolled run lies beyond the
# first 128 KiB of flash: its IJMP takes a 16-bit word address, and the
# linker would cut the address short without a word.
#   cmake -DNM=avr-nm -DELF=firmware.elf -P lowtext.cmake
execute_process(COMMAND ${NM} -S --defined-only ${ELF} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${ELF}")
endif()
if(NOT symbols MATCHES "([0-9a-f]+) ([0-9a-f]+) [Tt] VL_DcsBusRun\n")
  message(FATAL_ERROR "${ELF} has no VL_DcsBusRun")
endif()
math(EXPR end "0x${CMAKE_MATCH_1} + 0x${CMAKE_MATCH_2}")
if(end GREATER 131072)
  math(EXPR end "${end}" OUTPUT_FORMAT HEXADECIMAL)
  message(FATAL_ERROR "${ELF}: VL_DcsBusRun ends at ${end}, beyond the 128 KiB an IJMP reaches; "
                      "keep the program data in flash smaller")
endif()

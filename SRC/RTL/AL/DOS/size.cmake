# Prints a .COM image's size and how much of its 64 KB segment the image and
# its BSS take before the stack (the __bss_end symbol of its ELF file).
#   -DNM=<nm> -DELF=<NAME.elf> -DIMAGE=<NAME.COM>
execute_process(COMMAND ${NM} ${ELF} OUTPUT_VARIABLE symbols)
string(REGEX MATCH "([0-9a-f]+) . __bss_end" m "${symbols}")
file(SIZE ${IMAGE} size)
get_filename_component(name ${IMAGE} NAME)
math(EXPR end "0x${CMAKE_MATCH_1}" OUTPUT_FORMAT DECIMAL)
message(STATUS "${name}: ${size} bytes, ${end} bytes of the 64 KB segment in use before the stack")

# Fails the build when a firmware contains a heap: malloc or _sbrk linked in
# means some library call allocates, which a VLKIT firmware must never do.
execute_process(COMMAND ${NM} ${ELF} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot list the symbols of ${ELF}")
endif()
foreach(name malloc _malloc_r _sbrk _sbrk_r free _free_r)
  if(symbols MATCHES "[ \t]${name}\n")
    message(FATAL_ERROR "${ELF} links ${name}: a heap was pulled in")
  endif()
endforeach()

# The consumer projects' own targets, once VLKIT is in (add_subdirectory or
# FetchContent): hello, the program, made an image of the port; with
# CONSUMER_SURFACE_CHECK, hello_check, which checks hello's screen on a port
# drawing into COMMON's in-memory surface (the null port).
option(CONSUMER_SURFACE_CHECK "Build hello_check (a port with COMMON's surface)" OFF)
add_executable(hello ${CMAKE_CURRENT_LIST_DIR}/hello.cpp)
target_link_libraries(hello PRIVATE vlkit::vlkit)
vlkit_glyph_tables(hello)
vlkit_port_program(hello)
if(CONSUMER_SURFACE_CHECK)
  add_executable(hello_check ${CMAKE_CURRENT_LIST_DIR}/hello.cpp ${CMAKE_CURRENT_LIST_DIR}/surface_check.cpp)
  target_compile_definitions(hello_check PRIVATE HELLO_NO_MAIN)
  target_link_libraries(hello_check PRIVATE vlkit::vlkit)
  vlkit_glyph_tables(hello_check)
endif()

# Names VLKIT gives its own samples, test firmwares, harnesses and tests in
# its own build: a subdirectory VLKIT makes none of them, so the firmware's
# project may.
foreach(name showcase widgets fixture fbtest cortexmboard avrboard vlkit_tests avr cortexm)
  add_custom_target(${name})
endforeach()

# The sanitizer and fuzzer builds of this tree (VLKIT_SANITIZE,
# VLKIT_BUILD_FUZZ) instrument every target of it, target by target: no
# directory-wide option, so nothing reaches a project that includes VLKIT.
#
# vlkit_instrument(DIR) gives the instrumentation to each target built in
# DIR and the directories below it (called once, when all exist).
set(VLKIT_INSTRUMENT_COMPILE)
set(VLKIT_INSTRUMENT_LINK)
if(VLKIT_BUILD_FUZZ)
  # Coverage for the fuzzer in every object, and the sanitizers that turn a
  # fault into a finding.
  set(VLKIT_INSTRUMENT_COMPILE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
  set(VLKIT_INSTRUMENT_LINK -fsanitize=address,undefined)
elseif(VLKIT_SANITIZE)
  # -O1 as the sanitizers advise: the instrumented suite at -O0 ran about
  # seven times slower than the plain one, most of make test's time.
  set(VLKIT_INSTRUMENT_COMPILE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
      -O1)
  set(VLKIT_INSTRUMENT_LINK -fsanitize=address,undefined)
endif()

function(vlkit_instrument dir)
  if(NOT VLKIT_INSTRUMENT_COMPILE)
    return()
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_compile_options(${target} PRIVATE ${VLKIT_INSTRUMENT_COMPILE})
    endif()
    if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
      target_link_options(${target} PRIVATE ${VLKIT_INSTRUMENT_LINK})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirectories})
    vlkit_instrument(${sub})
  endforeach()
endfunction()

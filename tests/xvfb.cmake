# The PC port's window in the test program: the SDL translation tables and an
# offscreen SDL window are tested wherever the build has SDL2; the live runs
# of the programs in a real X server (Xvfb, driven with xdotool) also need
# Xlib, which sends the window manager's close request and reads the window's
# pixels back. Those runs skip themselves where Xvfb or xdotool cannot run.
if(VLKIT_HAVE_SDL2)
  target_compile_definitions(vlkit_tests PRIVATE VLKIT_HAVE_SDL2=1)
  find_package(X11 QUIET)
  if(X11_FOUND)
    target_compile_definitions(vlkit_tests PRIVATE VLKIT_HAVE_X11=1)
    target_link_libraries(vlkit_tests PRIVATE X11::X11)
  endif()
endif()

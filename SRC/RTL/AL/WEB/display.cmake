# The browser port's display: the surface the page copies to its canvas
# (no emscripten calls).
vlkit_port_display(WEB SOURCES VL_WEBGIAL.cpp)

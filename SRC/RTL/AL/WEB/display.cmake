# The browser port's display: COMMON's in-memory surface with every fast
# path, which the page copies to its canvas (no emscripten calls).
vlkit_port_display(WEB SOURCES VL_GIAL.cpp ${VLKIT_COMMON_PORT_DIR}/VL_SURFACE.cpp ${VLKIT_COMMON_PORT_DIR}/VL_SURFFAST.cpp
                   FAST_PATHS VerticalLine FilledRectangle Line Glyph)

# The PC port's display: COMMON's in-memory surface with every fast path.
vlkit_port_display(HOST SOURCES VL_GIAL.cpp ${VLKIT_COMMON_PORT_DIR}/VL_SURFACE.cpp ${VLKIT_COMMON_PORT_DIR}/VL_SURFFAST.cpp
                   FAST_PATHS VerticalLine FilledRectangle Line Glyph)

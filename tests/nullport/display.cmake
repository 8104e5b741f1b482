# The null port's display: COMMON's in-memory surface with every fast path,
# checked by the conformance suite through the adapter beside it.
vlkit_port_display(NULLPORT SOURCES VL_NULLGIAL.cpp ${VLKIT_COMMON_PORT_DIR}/VL_SURFACE.cpp
                   ${VLKIT_COMMON_PORT_DIR}/VL_SURFFAST.cpp FAST_PATHS VerticalLine FilledRectangle Line Glyph
                   ADAPTER nullport_display.cpp)

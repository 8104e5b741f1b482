# The PC port's display: the in-memory surface, every fast path its own.
vlkit_port_display(HOST SOURCES VL_GIAL.cpp FAST_PATHS VerticalLine FilledRectangle Line Glyph)

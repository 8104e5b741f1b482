# The Cortex-M port's display: the board's frame buffer (VL_CMFB.h).
# vlkit_port_plain leaves the fast paths to the portable definitions, for
# the board test that shows the port needs none of its own.
vlkit_port_display(CORTEXM
  SOURCES VL_GIAL.cpp VL_GIALFAST.cpp
  FAST_PATHS VerticalLine FilledRectangle Glyph
  FAST_PATH_SOURCES VL_GIALFAST.cpp)

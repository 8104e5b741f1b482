# The DOS port's display: VGA mode 12h through the card's registers.
vlkit_port_display(DOS
  SOURCES VL_GIAL.cpp VL_GIALFAST.cpp
  FAST_PATHS VerticalLine FilledRectangle Line Glyph
  FAST_PATH_SOURCES VL_GIALFAST.cpp)

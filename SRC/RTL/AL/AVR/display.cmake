# The AVR port's display: a DCS controller on the SPI bus (VL_DCSBUS.h).
vlkit_port_display(AVR
  SOURCES VL_GIAL.cpp VL_GIALFAST.cpp ../COMMON/VL_DCS.cpp
  FAST_PATHS VerticalLine FilledRectangle Glyph
  FAST_PATH_SOURCES VL_GIALFAST.cpp)

# The AVR port's display: a DCS controller (COMMON/VL_DCSPANELS.h) on the
# SPI bus (VL_DCSBUS.h), under the display layer every DCS port shares.
vlkit_port_display(AVR
  SOURCES ../COMMON/VL_DCSGIAL.cpp ../COMMON/VL_DCSFAST.cpp ../COMMON/VL_DCS.cpp
  FAST_PATHS VerticalLine FilledRectangle Glyph
  FAST_PATH_SOURCES ../COMMON/VL_DCSFAST.cpp)

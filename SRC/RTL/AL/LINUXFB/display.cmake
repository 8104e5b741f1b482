# The Linux framebuffer port's display: /dev/fb0's mapping in any of its
# pixel formats (the mapping and the console are VL_LFBSYS.cpp's, the lock
# VL_MTAL.cpp's).
vlkit_port_display(LINUXFB SOURCES VL_GIAL.cpp VL_LFBSYS.cpp VL_MTAL.cpp)

# The null port's display: VL_NullScreen, checked by the conformance suite
# through the adapter beside it.
vlkit_port_display(NULLPORT SOURCES VL_NULLGIAL.cpp ADAPTER nullport_display.cpp)

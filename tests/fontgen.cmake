# The font generator tests run build/bin/vlkit-fontgen and vlkit-fontdemo and
# compare with build/bin/FNT, so the test program is built after them.
add_dependencies(vlkit_tests vlkit-fontgen vlkit-fontdemo vlkit_fonts)

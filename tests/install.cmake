# install.cmake - the installed package works from another project: install
# into a scratch prefix (a CTest fixture), then build and run a C program
# against it through find_package(vlkit CONFIG) and through pkg-config.

find_program(VLKIT_PKG_CONFIG pkg-config)
set(VLKIT_INSTALL_CHECK_DIR ${CMAKE_CURRENT_BINARY_DIR}/install-check)
set(VLKIT_INSTALL_CHECK_FLAGS "")
if(VLKIT_SANITIZE)
  # The instrumented library needs the sanitizer runtimes in the program.
  set(VLKIT_INSTALL_CHECK_FLAGS "-fsanitize=address,undefined")
endif()
string(REPLACE ";" "|" VLKIT_INSTALL_CHECK_PROGRAMS "${VLKIT_PROGRAMS}")
set(VLKIT_INSTALL_CHECK_ARGS
  -DBUILD_DIR=${PROJECT_BINARY_DIR}
  -DPREFIX=${VLKIT_INSTALL_CHECK_DIR}/prefix
  -DLIBDIR=${CMAKE_INSTALL_LIBDIR}
  -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
  -DPROGRAM=${CMAKE_CURRENT_SOURCE_DIR}/scripts/c_consumer.c
  -DCC=${CMAKE_C_COMPILER}
  -DCXX=${CMAKE_CXX_COMPILER}
  -DGENERATOR=${CMAKE_GENERATOR}
  -DEXTRA_FLAGS=${VLKIT_INSTALL_CHECK_FLAGS}
  -DPROGRAMS=${VLKIT_INSTALL_CHECK_PROGRAMS})

add_test(NAME install.prefix
  COMMAND ${CMAKE_COMMAND} -DMODE=install -DWORK_DIR=${VLKIT_INSTALL_CHECK_DIR}
    ${VLKIT_INSTALL_CHECK_ARGS} -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/install_check.cmake)
set_tests_properties(install.prefix PROPERTIES FIXTURES_SETUP vlkit_installed)

add_test(NAME install.find_package
  COMMAND ${CMAKE_COMMAND} -DMODE=cmake -DWORK_DIR=${VLKIT_INSTALL_CHECK_DIR}/cmake
    ${VLKIT_INSTALL_CHECK_ARGS} -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/install_check.cmake)
add_test(NAME install.pkg_config
  COMMAND ${CMAKE_COMMAND} -DMODE=pkgconfig -DWORK_DIR=${VLKIT_INSTALL_CHECK_DIR}/pkgconfig
    -DPKG_CONFIG=${VLKIT_PKG_CONFIG}
    ${VLKIT_INSTALL_CHECK_ARGS} -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/install_check.cmake)
# vlkit::core alone, with a tiny port of its own written in C.
add_test(NAME install.core_find_package
  COMMAND ${CMAKE_COMMAND} -DMODE=core-cmake -DWORK_DIR=${VLKIT_INSTALL_CHECK_DIR}/core-cmake
    -DPORT_DIR=${CMAKE_CURRENT_SOURCE_DIR}/tinyport
    ${VLKIT_INSTALL_CHECK_ARGS} -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/install_check.cmake)
add_test(NAME install.core_pkg_config
  COMMAND ${CMAKE_COMMAND} -DMODE=core-pkgconfig -DWORK_DIR=${VLKIT_INSTALL_CHECK_DIR}/core-pkgconfig
    -DPKG_CONFIG=${VLKIT_PKG_CONFIG} -DPORT_DIR=${CMAKE_CURRENT_SOURCE_DIR}/tinyport
    ${VLKIT_INSTALL_CHECK_ARGS} -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/install_check.cmake)
set_tests_properties(install.find_package install.pkg_config install.core_find_package install.core_pkg_config
  PROPERTIES
  FIXTURES_REQUIRED vlkit_installed TIMEOUT 600)

# The installed program finds the installed fonts from anywhere.
add_test(NAME fontdir.installed
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:panel1> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/fontdir/installed
          -DINSTALLED=${VLKIT_INSTALL_CHECK_DIR}/prefix/bin/panel1
          -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/font_dir.cmake)
set_tests_properties(fontdir.installed PROPERTIES FIXTURES_REQUIRED vlkit_installed TIMEOUT 120)

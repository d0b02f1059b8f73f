# `cpack -G DEB` (scripts/package) makes xpress_<version>_<arch>.deb from the
# install rules: bin/xpress, the manual page and the README under /usr. The
# run-time dependencies are those dpkg-shlibdeps finds for the libraries the
# program links, not a list kept by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME xpress)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "solver driver for problem files written by a modeling system")
set(CPACK_PACKAGE_DESCRIPTION "A console program that a modeling system starts once per solve: it reads
the problem from stub.nl, solves it with an embedded optimizer built on the
COIN-OR engines Clp, Cbc, Ipopt and Bonmin, and writes stub.sol.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "xpress developers <xpress@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

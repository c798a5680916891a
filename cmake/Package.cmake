# The Debian package: `cpack -G DEB` in the build folder gives quillon_<version>_<arch>.deb,
# laid out by the install rules under /usr, its binaries stripped (the version block is
# a section of its own and stays), its library dependencies found by dpkg-shlibdeps, and
# libcurl named by hand.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillon)
set(CPACK_PACKAGE_VENDOR BRANTEL)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "password generator for the desktop and the terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "Quillon builds passwords from a length and a choice of character classes
(digits, lower-case and upper-case letters, other characters), memorable ones
from a keyword, or passphrases of words drawn from a word list, with a secure
random generator seeded by the kernel, and shows their strength in bits. A
second window builds any number of them at once and saves them to a file
readable by its owner only. quillon-cli does the same in a terminal, with
completions for bash, zsh and fish.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUILLON_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${QUILLON_SERVICE_HOST}/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl is loaded by the first web post and libcrypto by the first password, so
# dpkg-shlibdeps sees neither. libcurl 7.87.0 is the first that can leave a hanging name
# lookup behind; libcrypto 3 (in libssl3) is the one whose private generator is used.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.87.0), libssl3 (>= 3.0.0)")
# Web pages and the licence open through xdg-open. Passphrases are drawn from the EFF's
# large word list as the diceware or the xkcdpass package installs it unless the user
# names another list; the two bring lists in other languages too: recommended, not
# required, as everything else works without them and they bring Python along; apt
# installs recommended packages unless told not to. On a Wayland desktop the windows run
# natively with the toolkit's Wayland plugin (without it, through Xwayland).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, diceware, xkcdpass, qt6-wayland")

include(CPack)

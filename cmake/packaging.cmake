# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in the build folder makes plimo_<version>_amd64.deb, which
# installs under /usr.
set(CPACK_PACKAGE_NAME plimo)
set(CPACK_PACKAGE_VENDOR "The Plimo developers")
set(CPACK_PACKAGE_CONTACT "${PLIMO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cassette insert card and seal label designer")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The install runs with the final prefix and the staging folder as DESTDIR, so that the desktop
# entry names /usr, and the caches are left to the installing system's triggers.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debian ships no debugging symbols in the binary package itself, nor the compiler's notes.
set(CPACK_STRIP_FILES ON)
set(CPACK_PLIMO_STRIP "${CMAKE_STRIP}")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/strip_like_debian.cmake)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PLIMO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Plimo designs and prints the paper insert card (J-card) of an audio cassette\n"
    "and the seal labels of its shell, at real size: the title, the song lists of\n"
    "both sides, the tape and each side's noise reduction, date and source, in the\n"
    "fonts, colours and frame style chosen. It reads every version of its label\n"
    "files, exchanges song lists as CSV and keeps them in a small label database.\n"
    "Its user interface is Japanese.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
# The libraries the program links are found by dpkg-shlibdeps; what it loads or reads at run time
# is named here: the Japanese fonts it draws with, Qt's SQLite driver for the label database, and
# Qt's own Japanese translations of its dialogs. Qt's PostgreSQL driver is needed only for a
# library kept on a server.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-gothic, fonts-ipafont-mincho, libqt6sql6-sqlite, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups, libqt6sql6-psql")

include(CPack)

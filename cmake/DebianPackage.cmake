# `cpack -G DEB` in a build directory packs what `cmake --install` puts under /usr.
set(BELVORN_MAINTAINER "Belvorn maintainers <maintainers@belvorn.example>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME belvorn)
set(CPACK_PACKAGE_VENDOR "The Belvorn developers")
set(CPACK_PACKAGE_CONTACT "${BELVORN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "addresses, orders, invoices and appointments of a small firm")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BELVORN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The summary is the synopsis line; this is the long description below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Belvorn keeps the addresses, quotes, orders and invoices, and the appointments,
tasks and notes of a very small business. Its user interface is German.
.
The data stays in SQLite files in the user's data directory; new data files
start with the German postal codes, towns and telephone area codes.")
# dpkg-shlibdeps finds the libraries the program links; Qt loads the SQLite driver and the fonts only at run
# time, and the standard dialog buttons read German only with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, fonts-liberation, qt6-translations-l10n")

include(CPack)

# The Debian package of the three programs, made by `cpack -G DEB` (scripts/package.sh).
set(TIMETABLE_PACKAGE_MAINTAINER "Timetable editor maintainers <maintainers@timetable-editor.example>"
    CACHE STRING "The Debian package's maintainer, a name and an address")
set(TIMETABLE_PACKAGE_RELEASE 1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME timetable-editor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TIMETABLE_PACKAGE_MAINTAINER})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TIMETABLE_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TIMETABLE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the programs load without linking it: the SQLite driver of Qt, the X11 platform plugin
# (in libqt6gui6 on Debian 12), the fonts the board is drawn with, Qt's own texts in Russian (its
# dialogs); and adduser, which the package's script runs for the server's user (the systemd
# helpers it runs are in an essential package).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, libqt6gui6, fonts-crosextra-carlito, fonts-urw-base35, qt6-translations-l10n, adduser")
file(READ ${CMAKE_CURRENT_LIST_DIR}/debian/description CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The configuration files are named where this build installs them.
set(debian_build ${CMAKE_BINARY_DIR}/debian)
set(TIMETABLE_DEFAULTS_FILE ${CMAKE_INSTALL_FULL_SYSCONFDIR}/default/timetable-server)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/conffiles.in ${debian_build}/conffiles @ONLY)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${debian_build}/conffiles
    ${CMAKE_CURRENT_LIST_DIR}/debian/postinst
    ${CMAKE_CURRENT_LIST_DIR}/debian/prerm
    ${CMAKE_CURRENT_LIST_DIR}/debian/postrm)

include(CPack)

# What a site's computer gets: the three programs, the carried report templates as plain
# files (the programs carry them compiled in as well, and write them into a new data root),
# desktop entries with their icons and the operator's guide. `cmake --build build --target
# package` (or ./package.sh) turns it into a Debian package under build/.
include(GNUInstallDirs)

install(TARGETS tarti KORALIN tarti-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A copy an installer can compare with, or restore into, a data root's rapor/ folder.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/documents/templates/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tarti/templates)
# Creates the print queues "Fis" and "irsaliye" as PDF printers where they are missing.
# The card weighing screens' button pictures, found beside the program's share folder.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/cards/pictures/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tarti/pictures)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/printers.sh DESTINATION ${CMAKE_INSTALL_DATADIR}/tarti)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tarti.desktop
              ${PROJECT_SOURCE_DIR}/packaging/KORALIN.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tarti.svg ${PROJECT_SOURCE_DIR}/packaging/koralin.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/docs/kullanma-klavuzu.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/img DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarti)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "tarti <tarti@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Truck weighbridge program, LED board tool and indicator simulator")
set(CPACK_PACKAGE_DESCRIPTION
    "tarti weighs trucks against one or two indicators on serial ports and prints tickets\n"
    "and waybills; KORALIN sends pages to an LED message board; tarti-sim simulates\n"
    "indicators and card readers for installation and tests.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The shared libraries come from what the programs actually link (dpkg-shlibdeps); the
# database drivers and the platform plugin are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6sql6-psql, cups, cups-client")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "printer-driver-cups-pdf, postgresql")
# Debug information would make the package ten times larger for no use on a site.
set(CPACK_STRIP_FILES ON)
# Directories the package owns must be root's, whoever builds it.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

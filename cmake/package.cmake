# `cpack` (in the build folder) makes kelvara_VERSION_ARCH.deb for Debian 12. The libraries come
# from the programs' links; the rest is what they need at run time without linking it: Qt's
# window-system plugins, the Arial-metric face the grids are measured in, and the desktop's
# opener for the manual and the support addresses. F1 opens the manual in a PDF viewer.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvara)
set(CPACK_PACKAGE_VENDOR "The Kelvara developers")
set(CPACK_PACKAGE_CONTACT "The Kelvara developers <support@kelvara.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "journal for planning hunts and recording kills and sightings")
# The long description in lines of less than 80 characters, as Debian's control files want it.
set(CPACK_PACKAGE_DESCRIPTION
    "Kelvara keeps reference lists of hunting locations with GPS coordinates,\n"
    "styles, weapons, ammunition, calls and game animals, and a journal of hunts\n"
    "from planned to completed. It prints hunt, kill, sighting and totals reports\n"
    "and writes KML files for Google Earth.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.kelvara.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qpdfview | pdf-viewer")
# LibreOffice opens the tables, but is far too big to pull in by default.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-base-drivers")
set(CPACK_STRIP_FILES ON)
include(CPack)

# What `cmake --install` puts where, and the Debian package made of it by CPack (scripts/package.sh
# makes build/texmendo_<version>_amd64.deb).
include(GNUInstallDirs)

install(TARGETS texmendo texmendo-check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The shipped code tables and help. An installed program finds them in the shared data folders; the
# user's own code tables are a copy in the configuration folder, which the package never touches.
install(FILES data/Tarvinel.cfg data/AYUDA.HLP DESTINATION ${CMAKE_INSTALL_DATADIR}/texmendo)
install(FILES data/texmendo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/texmendo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME texmendo)
set(CPACK_PACKAGE_VENDOR Texmendo)
set(CPACK_PACKAGE_CONTACT "Texmendo <dev@texmendo.cl>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "corrige archivos de declaración rechazados por Tarvinel")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Texmendo abre un archivo de declaración (105 campos por posición o por separador) que Tarvinel "
    "rechazó, muestra cada línea con sus observaciones, permite corregirlas con las tablas de códigos "
    "y vuelve a crear el archivo. texmendo-check revisa muchos archivos desde la línea de comandos.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The Qt libraries come from dpkg-shlibdeps; the platform plugins are loaded, not linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Qt's own dialogs and buttons in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)

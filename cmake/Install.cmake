# Installing the game (cmake --install, and the Debian package CPack makes
# from the same rules): the program, its packed resources under
# share/lanecutter/assets (found from the program's own folder, wherever the
# prefix is), the menu entry, the icon at every generated size, AppStream
# metadata and the man page.
include(GNUInstallDirs)
set(LANECUTTER_APP_ID org.lanecutter.Lanecutter)
set(LANECUTTER_ICON_SIZES 16 24 32 48 64 128 256 512)
set(packaging ${CMAKE_SOURCE_DIR}/packaging)

install(TARGETS lanecutter RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${LANECUTTER_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lanecutter/assets)
install(FILES ${packaging}/${LANECUTTER_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${LANECUTTER_ICON_SIZES})
  install(FILES ${LANECUTTER_ASSET_DIR}/icons/lanecutter_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${LANECUTTER_APP_ID}.png)
endforeach()
configure_file(${packaging}/${LANECUTTER_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/${LANECUTTER_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${LANECUTTER_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(${packaging}/lanecutter.6 ${CMAKE_BINARY_DIR}/lanecutter.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/lanecutter.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# cpack -G DEB (from the build folder) makes lanecutter_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lanecutter)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: run the lanes, jump and slash the fruit")
set(CPACK_PACKAGE_DESCRIPTION "A hero runs back and forth along two lanes; taps turn it about and make it jump, and its rays slash the fruit thrown across the screen.")
set(CPACK_PACKAGE_CONTACT "Lanecutter developers <lanecutter@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries' package names and versions come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

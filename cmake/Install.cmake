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
# The man page goes in compressed, as Debian policy wants it (-n: no time
# stamp in it, so the same page gives the same bytes).
configure_file(${packaging}/lanecutter.6 ${CMAKE_BINARY_DIR}/lanecutter.6 @ONLY)
find_program(LANECUTTER_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/lanecutter.6.gz
  COMMAND ${LANECUTTER_GZIP} -9nf -k ${CMAKE_BINARY_DIR}/lanecutter.6
  DEPENDS ${CMAKE_BINARY_DIR}/lanecutter.6
  COMMENT "Compressing the man page"
  VERBATIM)
add_custom_target(lanecutter_man_page ALL DEPENDS ${CMAKE_BINARY_DIR}/lanecutter.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/lanecutter.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# cpack -G DEB (from the build folder) makes lanecutter_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lanecutter)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: run the lanes, jump and slash the fruit")
set(CPACK_PACKAGE_DESCRIPTION "A hero runs back and forth along two lanes; taps turn it about and make it jump, and its rays slash the fruit thrown across the screen.")
# The package's maintainer is whoever builds it, named as Debian's tools
# name them (DEBFULLNAME, DEBEMAIL) unless given; cpack refuses to build a
# package without one rather than write a made-up address.
set(default_contact "")
if(DEFINED ENV{DEBEMAIL} AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
  set(default_contact "$ENV{DEBEMAIL}")
  if(DEFINED ENV{DEBFULLNAME} AND NOT "$ENV{DEBFULLNAME}" STREQUAL "")
    set(default_contact "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  endif()
endif()
set(LANECUTTER_PACKAGE_CONTACT "${default_contact}" CACHE STRING
  "The Debian package's maintainer, \"Name <address>\" (default: $DEBFULLNAME <$DEBEMAIL>)")
set(CPACK_PACKAGE_CONTACT "${LANECUTTER_PACKAGE_CONTACT}")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/PackageChecks.cmake)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries' package names and versions come from dpkg-shlibdeps, but it
# sees only linked libraries: those opened on first use
# (engine/platform/lazy_library.h) are named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libsdl2-image-2.0-0 (>= 2.6), libsdl2-ttf-2.0-0 (>= 2.20), libsdl2-mixer-2.0-0 (>= 2.6), libcurl4 (>= 7.85)")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

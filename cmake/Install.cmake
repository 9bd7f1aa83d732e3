# Installing the game and its backend's server (cmake --install, and the
# two Debian packages CPack makes from the same rules, one per component).
# The game ("game"): the program in games/ (Debian's place for games), its
# packed resources under share/lanecutter/assets (found from the program's
# own folder, wherever the prefix is) with the fonts linked to the system's
# DejaVu, the menu entry, the icon at every generated size, AppStream
# metadata, the man page, and the copyright and changelog.
# The server ("server"): lanecutter-server in bin/ (it finds the game's
# packed resources as the game does, so it needs the game installed), its
# systemd unit, its configuration file under /etc, its man page, and the
# maintainer scripts that make its system user.
include(GNUInstallDirs)
set(LANECUTTER_APP_ID org.lanecutter.Lanecutter)
set(LANECUTTER_ICON_SIZES 16 24 32 48 64 128 256 512)
set(packaging ${CMAKE_SOURCE_DIR}/packaging)
find_program(LANECUTTER_GZIP gzip REQUIRED)

# A page or text compressed as Debian policy wants it (-n: no time stamp in
# it, so the same text gives the same bytes), made from `source` with the
# project's values filled in.
function(lanecutter_compressed_file source output)
  configure_file(${source} ${CMAKE_BINARY_DIR}/${output} @ONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${output}.gz
    COMMAND ${LANECUTTER_GZIP} -9nf -k ${CMAKE_BINARY_DIR}/${output}
    DEPENDS ${CMAKE_BINARY_DIR}/${output}
    COMMENT "Compressing ${output}"
    VERBATIM)
  string(MAKE_C_IDENTIFIER ${output} target)
  add_custom_target(lanecutter_${target} ALL DEPENDS ${CMAKE_BINARY_DIR}/${output}.gz)
endfunction()

install(TARGETS lanecutter RUNTIME DESTINATION games COMPONENT game)
install(DIRECTORY ${LANECUTTER_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lanecutter/assets COMPONENT game
        PATTERN "DejaVu*.ttf" EXCLUDE)
# The fonts are fonts-dejavu-core's own files, linked rather than copied:
# relatively inside /usr (the package), to the build machine's copy under
# any other prefix.
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  install(CODE "
    set(fonts \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/lanecutter/assets/fonts\")
    file(MAKE_DIRECTORY \"\${fonts}\")
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
      set(target \"../../../fonts/truetype/dejavu/${font}\")
    else()
      set(target \"${LANECUTTER_FONT_SOURCE}/${font}\")
    endif()
    file(CREATE_LINK \"\${target}\" \"\${fonts}/${font}\" SYMBOLIC)
    message(STATUS \"Linking: \${fonts}/${font} -> \${target}\")" COMPONENT game)
endforeach()
install(FILES ${packaging}/${LANECUTTER_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
foreach(size ${LANECUTTER_ICON_SIZES})
  install(FILES ${LANECUTTER_ASSET_DIR}/icons/lanecutter_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${LANECUTTER_APP_ID}.png
          COMPONENT game)
endforeach()
configure_file(${packaging}/${LANECUTTER_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/${LANECUTTER_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${LANECUTTER_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT game)
lanecutter_compressed_file(${packaging}/lanecutter.6 lanecutter.6)
install(FILES ${CMAKE_BINARY_DIR}/lanecutter.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)

install(TARGETS lanecutter-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
lanecutter_compressed_file(${packaging}/server/lanecutter-server.8 lanecutter-server.8)
install(FILES ${CMAKE_BINARY_DIR}/lanecutter-server.8.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man8 COMPONENT server)
# The unit and the settings are the system's: installed for /usr (the
# package) they go to /lib/systemd/system, where systemd reads units, and to
# /etc, where the unit names the file; under any other prefix, below it.
foreach(entry "lanecutter-server.service|lib/systemd/system" "server.conf|etc/lanecutter-server")
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 file)
  list(GET entry 1 folder)
  install(CODE "
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
      set(folder \"/${folder}\")
    else()
      set(folder \"\${CMAKE_INSTALL_PREFIX}/${folder}\")
    endif()
    # (file(INSTALL) puts DESTDIR in front itself.)
    file(INSTALL \"${packaging}/server/${file}\" DESTINATION \"\${folder}\")" COMPONENT server)
endforeach()

# Each package's copyright and changelog, as Debian policy wants them.
set(LANECUTTER_CHANGELOG_AUTHOR "The Lanecutter developers <developers@lanecutter.org>")
lanecutter_compressed_file(${packaging}/changelog changelog)
foreach(component game server)
  set(package lanecutter)
  if(component STREQUAL server)
    set(package lanecutter-server)
  endif()
  install(FILES ${packaging}/copyright ${CMAKE_BINARY_DIR}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

# cpack -G DEB (from the build folder) makes lanecutter_<version>_<arch>.deb
# and lanecutter-server_<version>_<arch>.deb, both clean for lintian.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lanecutter)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME lanecutter)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
# The libraries' package names and versions come from dpkg-shlibdeps, but it
# sees only linked libraries: those opened on first use
# (engine/platform/lazy_library.h) are named here, with the fonts.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS
  "fonts-dejavu-core, libsdl2-image-2.0-0 (>= 2.6), libsdl2-ttf-2.0-0 (>= 2.20), libsdl2-mixer-2.0-0 (>= 2.6), libcurl4 (>= 7.85)")
set(CPACK_COMPONENT_GAME_DESCRIPTION "arcade game: run the lanes, jump and slash the fruit
A hero runs back and forth along two lanes; taps turn it about and make it
jump, and its rays slash the fruit thrown across the screen.")
set(CPACK_DEBIAN_SERVER_PACKAGE_NAME lanecutter-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
# The server verifies replays by playing them with the game's own resources.
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "lanecutter (= ${PROJECT_VERSION}), adduser")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${packaging}/server/postinst ${packaging}/server/prerm ${packaging}/server/postrm ${packaging}/server/conffiles)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_COMPONENT_SERVER_DESCRIPTION "game backend of Lanecutter: leaderboard HTTP API
lanecutter-server serves the game's online leaderboard over HTTP, on a SQLite
file or a PostgreSQL database that many servers share, verifying each score
by playing its replay again. It runs as a systemd service under a system user
of its own, and its admin commands list, remove, ban and delete players.")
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
# Installed with DESTDIR under the prefix /usr, so that the rules above that
# place files outside it (the unit, /etc, the font links) see where they go.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

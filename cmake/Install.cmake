# What `cmake --install` puts under the prefix, and the Debian package CPack
# makes of it. The game finds its content at bin/../share/spa from its own
# executable, so the tree can be installed anywhere and moved afterwards.
include(GNUInstallDirs)

set(SPA_APP_ID com.spastudio.spa)
set(SPA_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
# The studio's name and addresses, written once here for the package, the
# metadata, the copyright file and the changelog. Until the studio has
# addresses of its own they lie under .example, a name reserved never to be
# registered (RFC 2606), so a placeholder can reach no one; a release sets
# the real ones: cmake -DSPA_STUDIO_EMAIL=... -DSPA_STUDIO_WEBSITE=...
set(SPA_STUDIO_NAME "Spa Studio" CACHE STRING "The studio, as the package and the metadata name it")
set(SPA_STUDIO_EMAIL "games@spastudio.example" CACHE STRING "The studio's contact address")
set(SPA_STUDIO_WEBSITE "https://spastudio.example/spa" CACHE STRING
    "The game's page; the metadata's screenshots are expected under WEBSITE/screenshots/")
set(SPA_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
foreach(file ${SPA_APP_ID}.metainfo.xml copyright changelog)
  configure_file(${SPA_PACKAGING_DIR}/${file}.in ${SPA_PACKAGING_OUT}/${file} @ONLY)
endforeach()

install(TARGETS spa spa-save RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Only the files the game reads: the level files, the models, the clips and
# their events; the content's sources stay behind.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/levels/ DESTINATION ${CMAKE_INSTALL_DATADIR}/spa/levels
        FILES_MATCHING PATTERN "*.json")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/models/ DESTINATION ${CMAKE_INSTALL_DATADIR}/spa/models
        FILES_MATCHING PATTERN "*.glb")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/audio/ DESTINATION ${CMAKE_INSTALL_DATADIR}/spa/audio
        FILES_MATCHING PATTERN "*.ogg" PATTERN "*.json")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/fonts/ DESTINATION ${CMAKE_INSTALL_DATADIR}/spa/fonts
        FILES_MATCHING PATTERN "*.otf")
# The compiled catalogues (cmake/Catalogues.cmake), where gettext keeps them.
foreach(code ${SPA_LOCALE_CODES})
  install(FILES ${SPA_LOCALE_DIR}/${code}/LC_MESSAGES/spa.mo
          DESTINATION ${CMAKE_INSTALL_DATADIR}/locale/${code}/LC_MESSAGES)
endforeach()

# The menu entry, its icon in the usual sizes and the software centres' metadata.
install(FILES ${SPA_PACKAGING_DIR}/${SPA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SPA_PACKAGING_OUT}/${SPA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${SPA_PACKAGING_DIR}/icons/${size}x${size}/${SPA_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Debian wants the copyright file, a compressed changelog and compressed
# manual pages; gzip -n gives the same bytes for the same text.
set(SPA_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
set(SPA_MANPAGE_GZ ${CMAKE_BINARY_DIR}/packaging/spa.6.gz)
set(SPA_SAVE_MANPAGE_GZ ${CMAKE_BINARY_DIR}/packaging/spa-save.1.gz)
add_custom_command(OUTPUT ${SPA_CHANGELOG_GZ} ${SPA_MANPAGE_GZ} ${SPA_SAVE_MANPAGE_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND gzip -9 -n -c ${SPA_PACKAGING_OUT}/changelog > ${SPA_CHANGELOG_GZ}
  COMMAND gzip -9 -n -c ${SPA_PACKAGING_DIR}/spa.6 > ${SPA_MANPAGE_GZ}
  COMMAND gzip -9 -n -c ${SPA_PACKAGING_DIR}/spa-save.1 > ${SPA_SAVE_MANPAGE_GZ}
  DEPENDS ${SPA_PACKAGING_OUT}/changelog ${SPA_PACKAGING_DIR}/spa.6 ${SPA_PACKAGING_DIR}/spa-save.1
  VERBATIM)
add_custom_target(spa_packaging_docs ALL DEPENDS ${SPA_CHANGELOG_GZ} ${SPA_MANPAGE_GZ} ${SPA_SAVE_MANPAGE_GZ})
install(FILES ${SPA_PACKAGING_OUT}/copyright ${SPA_CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${SPA_MANPAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${SPA_SAVE_MANPAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# `cpack -G DEB` in the build directory (scripts/make-deb.sh) makes
# spa_VERSION_ARCH.deb. Its dependencies come from the libraries the binaries
# link (dpkg-shlibdeps) plus the fonts the screen layer opens by path.
set(CPACK_PACKAGE_NAME spa)
set(CPACK_PACKAGE_VENDOR "${SPA_STUDIO_NAME}")
set(CPACK_PACKAGE_CONTACT "${SPA_STUDIO_NAME} <${SPA_STUDIO_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual spa management game")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# "games" would ask for the programs in /usr/games, which is not on root's
# PATH; they stay in /usr/bin like the prefix layout the game expects.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A cross build is packaged for the machine it was built for: CPack would
# label it with this machine's architecture (lintian: binary-from-other-architecture).
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
endif()
# libepoxy opens libGL at run time, so no link names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
# The synopsis is CPACK_PACKAGE_DESCRIPTION_SUMMARY; CPack indents these
# lines and turns the empty one into Debian's " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Visitors walk in and sit down on the waiting seats; tap one, then a free
massage table, to send it there. Visitors pay when they lie down, and the
coins buy more seats and tables, one by one, until the spa is finished and
the next layout opens.

The package holds the game (spa), its levels, models and sounds, and the
save file inspector (spa-save).")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SPA_STUDIO_WEBSITE}")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)

# Debian packages made by CPack from the install rules: `cpack` in a build folder configured
# for the prefix /usr writes
#   durak_<version>_<arch>.deb       the card game's program, menu entry, icons, metainfo
#   durak-data_<version>_all.deb     its resource libraries (pictures, sounds, texts)
#   petarda_<version>_<arch>.deb     the action game's program, menu entry, icons, metainfo
#   petarda-data_<version>_all.deb   its pictures, sounds and tunes
# laid out as Debian keeps games (/usr/games, /usr/share/games/<game>), each with its
# machine-readable copyright, its changelogs and its lintian overrides in
# /usr/share/doc/<package>/ and /usr/share/lintian/overrides/. The shared libraries the
# programs link are found by dpkg-shlibdeps; what they load at run time is named here.

# The Debian revision of the packaging, after the upstream version.
set(PACKAGE_DEBIAN_REVISION 1 CACHE STRING "Debian revision of the packages")
set(PACKAGE_DEBIAN_VERSION ${PROJECT_VERSION}-${PACKAGE_DEBIAN_REVISION})
# The date of the last entry of the changelogs, also the release date in the metainfo.
set(PACKAGE_RELEASE_DATE "Wed, 16 Dec 2026 12:00:00 +0000")

if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  message(STATUS "Packages made from this tree install under ${CMAKE_INSTALL_PREFIX}; "
    "Debian packages belong under /usr (configure with -DCMAKE_INSTALL_PREFIX=/usr)")
endif()

set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

# package_documents(<package> <component>): /usr/share/doc/<package>/ with the copyright
# file, the upstream changelog and the Debian changelog (both compressed at build time with
# no name or time in the header), and the package's lintian overrides where it has any.
function(package_documents package component)
  set(out ${PACKAGING_OUT}/${package})
  set(PACKAGE_NAME ${package})
  configure_file(${PACKAGING_DIR}/copyright.in ${out}/copyright @ONLY)
  configure_file(${PACKAGING_DIR}/changelog.Debian.in ${out}/changelog.Debian @ONLY)
  add_custom_command(
    OUTPUT ${out}/changelog.Debian.gz ${out}/changelog.gz
    COMMAND gzip -9nc ${out}/changelog.Debian > ${out}/changelog.Debian.gz
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/CHANGELOG > ${out}/changelog.gz
    DEPENDS ${out}/changelog.Debian ${CMAKE_SOURCE_DIR}/CHANGELOG
    COMMENT "Compressing the changelogs of ${package}")
  add_custom_target(${package}_changelogs ALL
    DEPENDS ${out}/changelog.Debian.gz ${out}/changelog.gz)
  install(FILES ${out}/copyright ${out}/changelog.Debian.gz ${out}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
  # The lintian notes that do not apply to these packages, each with its reason.
  configure_file(${PACKAGING_DIR}/lintian-overrides.in ${out}/lintian-overrides @ONLY)
  if(EXISTS ${PACKAGING_DIR}/${package}.lintian-overrides)
    file(READ ${PACKAGING_DIR}/${package}.lintian-overrides own)
    file(APPEND ${out}/lintian-overrides "${own}")
  endif()
  install(FILES ${out}/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${package}
    COMPONENT ${component})
endfunction()
package_documents(durak durak)
package_documents(durak-data durak_data)
package_documents(petarda petarda)
package_documents(petarda-data petarda_data)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME games)
set(CPACK_PACKAGE_VENDOR "the Durak and Petarda developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${PACKAGE_DEBIAN_REVISION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_CONTACT "${PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PACKAGE_MAINTAINER}")
if(PROJECT_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE}")
endif()
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL durak durak_data petarda petarda_data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_DURAK_PACKAGE_NAME durak)
# The toolkit's window system plugins come in a package of their own; the pictures, sounds
# and texts in the architecture-independent data package of the same version.
set(CPACK_DEBIAN_DURAK_PACKAGE_DEPENDS
  "qt6-qpa-plugins, durak-data (= ${PACKAGE_DEBIAN_VERSION})")
# The toolkit's own dialogs (files, colours) speak Russian with its translations.
set(CPACK_DEBIAN_DURAK_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_COMPONENT_DURAK_DESCRIPTION "card game Durak against the computer
Durak for one person against the computer, with 36 cards, the throw-in and
transfer variants, animated cards, a table of champions, card decks, backs and
table pictures to choose from, and Russian and English texts.")

set(CPACK_DEBIAN_DURAK_DATA_PACKAGE_NAME durak-data)
set(CPACK_DEBIAN_DURAK_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DURAK_DATA_PACKAGE_SHLIBDEPS OFF)
set(CPACK_COMPONENT_DURAK_DATA_DESCRIPTION "data for the card game Durak
The card faces, backs, table pictures, sounds and the Russian and English
texts of the card game durak, packed as resource libraries.")

set(CPACK_DEBIAN_PETARDA_PACKAGE_NAME petarda)
# The tunes are played through a General MIDI sound font; the pictures, sounds and tunes come
# in the architecture-independent data package of the same version.
set(CPACK_DEBIAN_PETARDA_PACKAGE_DEPENDS
  "timgm6mb-soundfont | fluid-soundfont-gm, petarda-data (= ${PACKAGE_DEBIAN_VERSION})")
set(CPACK_COMPONENT_PETARDA_DESCRIPTION "maze action game with bombs and monsters
One or two players on one keyboard walk a maze of 15 by 15 cells, lay bombs
that burn walls and hurt monsters, collect bonuses and reach the door before
the clock runs out. A campaign of 44 levels, 100 random levels, a game for two
and a duel, with sound effects and music.")

set(CPACK_DEBIAN_PETARDA_DATA_PACKAGE_NAME petarda-data)
set(CPACK_DEBIAN_PETARDA_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_PETARDA_DATA_PACKAGE_SHLIBDEPS OFF)
set(CPACK_COMPONENT_PETARDA_DATA_DESCRIPTION "data for the maze action game Petarda
The pictures, sound effects and tunes of the maze action game petarda: the
maze tiles, the players and the eight kinds of monsters, the bonuses and the
title screen, drawn by the game's own generators, and the tunes of the menu
and the levels as General MIDI files.")

include(CPack)

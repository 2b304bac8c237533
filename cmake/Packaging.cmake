# Debian packages, one a game, made by CPack from the install rules: `cpack -G DEB` in the
# build folder writes durak_<version>_<arch>.deb and petarda_<version>_<arch>.deb. The shared
# libraries the programs link are found by dpkg-shlibdeps; what they load at run time is named
# here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "${PACKAGE_MAINTAINER}")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL durak petarda)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_DURAK_PACKAGE_NAME durak)
# The toolkit's window system plugins come in a package of their own.
set(CPACK_DEBIAN_DURAK_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_COMPONENT_DURAK_DESCRIPTION "card game Durak against the computer
Durak for one person against the computer, with 36 cards, the throw-in and
transfer variants, animated cards, a table of champions, card decks, backs and
table pictures to choose from, and Russian and English texts.")

set(CPACK_DEBIAN_PETARDA_PACKAGE_NAME petarda)
# The tunes are played through a General MIDI sound font.
set(CPACK_DEBIAN_PETARDA_PACKAGE_DEPENDS "timgm6mb-soundfont | fluid-soundfont-gm")
set(CPACK_COMPONENT_PETARDA_DESCRIPTION "maze action game with bombs and monsters
One or two players on one keyboard walk a maze of 15 by 15 cells, lay bombs
that burn walls and hurt monsters, collect bonuses and reach the door before
the clock runs out. A campaign of 44 levels, 100 random levels, a game for two
and a duel, with sound effects and music.")

include(CPack)

# What each game installs for the desktop, the same way for both: its icons drawn at the
# hicolor theme's sizes by the game's own generator, the menu entry, the AppStream metainfo
# and the man page.

# Under the sanitizers nothing is installed: the icons and the man pages are made with every
# build only where a package can be built from the tree, and on request elsewhere.
if(SANITIZE)
  set(MADE_FOR_INSTALLING "")
else()
  set(MADE_FOR_INSTALLING ALL)
endif()

# add_desktop_icons(<game> <generator>): runs <generator> <dir> <sizes...> at build time into
# ${GEN_DIR}/<game>/icons/<n>x<n>/apps/<game>.png.
function(add_desktop_icons game generator)
  set(dir ${GEN_DIR}/${game}/icons)
  set(outputs)
  foreach(size ${DESKTOP_ICON_SIZES})
    list(APPEND outputs ${dir}/${size}x${size}/apps/${game}.png)
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:${generator}>
            ${dir} ${DESKTOP_ICON_SIZES}
    DEPENDS ${generator}
    COMMENT "Drawing the desktop icons of ${game}"
    VERBATIM)
  if(SANITIZE)
    set_target_properties(${generator} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  add_custom_target(${game}_icon_files ${MADE_FOR_INSTALLING} DEPENDS ${outputs})
endfunction()

# install_desktop_files(<game>): from the calling folder, <game>.desktop, the metainfo
# template <game>.metainfo.xml.in and the man page template <game>.6.in, with the icons of
# add_desktop_icons, all in the install component <game>. The templates may use
# @APPSTREAM_ID_PREFIX@, @SCREENSHOTS_URL@, @PROJECT_VERSION@, @PROJECT_HOMEPAGE@ and (the man
# page) @GAME_DATADIR@, the game's data folder under the configured install prefix. Everything
# is made at build time; installing only copies.
function(install_desktop_files game)
  set(metainfo ${APPSTREAM_ID_PREFIX}.${game}.metainfo.xml)
  if(PROJECT_HOMEPAGE)
    set(METAINFO_HOMEPAGE "<url type=\"homepage\">${PROJECT_HOMEPAGE}</url>")
  else()
    set(METAINFO_HOMEPAGE "")
  endif()
  configure_file(${game}.metainfo.xml.in ${CMAKE_CURRENT_BINARY_DIR}/${metainfo} @ONLY)
  install(FILES ${game}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications
    COMPONENT ${game})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${metainfo}
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo COMPONENT ${game})
  # The man page names the data folder of the prefix the tree is configured for (/usr for the
  # packages), compressed as Debian keeps man pages (no name or time in the gzip header, so
  # the same page gives the same bytes).
  set(GAME_DATADIR ${CMAKE_INSTALL_FULL_DATADIR}/${game})
  configure_file(${game}.6.in ${CMAKE_CURRENT_BINARY_DIR}/${game}.6 @ONLY)
  add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${game}.6.gz
    COMMAND gzip -9nc ${CMAKE_CURRENT_BINARY_DIR}/${game}.6 > ${CMAKE_CURRENT_BINARY_DIR}/${game}.6.gz
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${game}.6
    COMMENT "Compressing the man page of ${game}")
  add_custom_target(${game}_man_page ${MADE_FOR_INSTALLING}
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${game}.6.gz)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${game}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
    COMPONENT ${game})
  foreach(size ${DESKTOP_ICON_SIZES})
    install(FILES ${GEN_DIR}/${game}/icons/${size}x${size}/apps/${game}.png
      DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
      COMPONENT ${game})
  endforeach()
endfunction()

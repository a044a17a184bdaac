# SPDX-License-Identifier: GPL-3.0-or-later
# What the game is made of, how it installs and how it is packaged, all in one place.
#
# Installed layout (GNUInstallDirs), packaged by debian/ (`make package`):
#   games/                    the programs (MOZAIKA_PROGRAMS), where a system keeps its games
#   libexec/mozaika/          mozaika-convert and mozaika-render, which mozaika-tool runs for
#                             the commands that need Qt (render and import-image the GUI)
#   share/mozaika/            the program folder's data, found at ../share/mozaika from bin
#   share/applications, share/metainfo, share/mime/packages, share/icons/hicolor,
#   share/man/man6 and share/man/ru/man6
include(GNUInstallDirs)
set(MOZAIKA_INSTALL_GAMESDIR games CACHE PATH "Where the programs go, as games do")

# The executables a player runs; `make run` builds these and the data, nothing else.
set(MOZAIKA_PROGRAMS mozaika mozaika-tool)
# What the build lays out beside them in the program folder and the installed copy ships.
set(MOZAIKA_DATA_FILES default.mzc splash.png)
# The theme lists as drawn with the themes (content/media.cmake), not the program folder's,
# which playing changes.
set(MOZAIKA_THEME_LISTS ${CMAKE_BINARY_DIR}/content/theme-lists/theme.lst
                        ${CMAKE_BINARY_DIR}/content/theme-lists/Ptheme.lst)
set(MOZAIKA_DATA_FOLDERS WAV midi skins help translations)

set(MOZAIKA_APP_ID "org.example.mozaika" CACHE STRING "Reverse-DNS name of the desktop entry")
set(MOZAIKA_ICON_NAME mozaika)
set(MOZAIKA_ICON_SIZES 16 22 24 32 48 64 128 256)
set(MOZAIKA_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(MOZAIKA_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

# --- built from packaging/ ---------------------------------------------------------------------
configure_file(${MOZAIKA_PACKAGING}/mozaika.desktop.in
               ${MOZAIKA_PACKAGING_OUT}/${MOZAIKA_APP_ID}.desktop.in @ONLY)
# The MIME file and the desktop entry's MimeType line come from the table of file formats
# (src/core/FileFormats.cpp), with the English comments of the translation.
set(MOZAIKA_MIME_FILE ${MOZAIKA_PACKAGING_OUT}/${MOZAIKA_APP_ID}.xml)
add_custom_command(
  OUTPUT ${MOZAIKA_MIME_FILE} ${MOZAIKA_PACKAGING_OUT}/${MOZAIKA_APP_ID}.desktop
  COMMAND mozaika-mime-info ${MOZAIKA_BIN_DIR}/translations/mozaika_en.qm ${MOZAIKA_MIME_FILE}
          ${MOZAIKA_PACKAGING_OUT}/${MOZAIKA_APP_ID}.desktop.in
          ${MOZAIKA_PACKAGING_OUT}/${MOZAIKA_APP_ID}.desktop
  DEPENDS mozaika-mime-info ${PROJECT_SOURCE_DIR}/translations/mozaika_en.ts
          ${MOZAIKA_PACKAGING_OUT}/${MOZAIKA_APP_ID}.desktop.in
  COMMENT "Writing the MIME file from the table of file formats"
  VERBATIM)
add_custom_target(mozaika_mime ALL DEPENDS ${MOZAIKA_MIME_FILE})
add_dependencies(mozaika_mime mozaika_lrelease)
# The home page line only where the build names a page (AppStream refuses an empty address).
if(MOZAIKA_WEB_PAGE)
  set(MOZAIKA_METAINFO_URL "<url type=\"homepage\">${MOZAIKA_WEB_PAGE}</url>")
else()
  set(MOZAIKA_METAINFO_URL "")
endif()
configure_file(${MOZAIKA_PACKAGING}/mozaika.metainfo.xml.in
               ${MOZAIKA_PACKAGING_OUT}/${MOZAIKA_APP_ID}.metainfo.xml @ONLY)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(MOZAIKA_ICON_PNGS)
foreach(size ${MOZAIKA_ICON_SIZES})
  list(APPEND MOZAIKA_ICON_PNGS ${MOZAIKA_PACKAGING_OUT}/icons/${size}/${MOZAIKA_ICON_NAME}.png)
endforeach()
add_custom_command(
  OUTPUT ${MOZAIKA_ICON_PNGS}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/media/icons.py
          ${MOZAIKA_PACKAGING}/icons/mozaika.svg ${MOZAIKA_PACKAGING_OUT}/icons ${MOZAIKA_ICON_SIZES}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/media/icons.py ${MOZAIKA_PACKAGING}/icons/mozaika.svg
  COMMENT "Rendering the icon"
  VERBATIM)
add_custom_target(mozaika_icons ALL DEPENDS ${MOZAIKA_ICON_PNGS})
# The window's icon is built into the game (ProgramIcon), so a copy anywhere shows it.
qt_add_resources(mozaika mozaika_icons PREFIX /icons BASE ${MOZAIKA_PACKAGING_OUT}/icons
                 FILES ${MOZAIKA_ICON_PNGS})

# The desktop matches the window to its entry (and icon) by this name on Wayland.
target_compile_definitions(mozaika PRIVATE MOZAIKA_APP_ID="${MOZAIKA_APP_ID}")

# --- the game alone -----------------------------------------------------------------------------
add_custom_target(mozaika_game)
add_dependencies(mozaika_game ${MOZAIKA_PROGRAMS} mozaika_content mozaika_lrelease)
# Everything the install rules take.
add_custom_target(mozaika_installed)
add_dependencies(mozaika_installed mozaika_game mozaika_icons mozaika_mime)

# --- install rules ------------------------------------------------------------------------------
install(TARGETS ${MOZAIKA_PROGRAMS} RUNTIME DESTINATION ${MOZAIKA_INSTALL_GAMESDIR})
# mozaika-tool's Qt half (mozaika-convert; mozaika-render for render and import-image),
# started by it; not commands of their own.
install(TARGETS mozaika-convert mozaika-render
        RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/mozaika)
set(MOZAIKA_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/mozaika)
foreach(f ${MOZAIKA_DATA_FILES})
  install(FILES ${MOZAIKA_BIN_DIR}/${f} DESTINATION ${MOZAIKA_DATA_DESTINATION})
endforeach()
install(FILES ${MOZAIKA_THEME_LISTS} DESTINATION ${MOZAIKA_DATA_DESTINATION})
foreach(d ${MOZAIKA_DATA_FOLDERS})
  install(DIRECTORY ${MOZAIKA_BIN_DIR}/${d} DESTINATION ${MOZAIKA_DATA_DESTINATION})
endforeach()
install(FILES ${MOZAIKA_PACKAGING_OUT}/${MOZAIKA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${MOZAIKA_PACKAGING_OUT}/${MOZAIKA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${MOZAIKA_MIME_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${MOZAIKA_PACKAGING}/icons/mozaika.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${MOZAIKA_ICON_NAME}.svg)
foreach(size ${MOZAIKA_ICON_SIZES})
  install(FILES ${MOZAIKA_PACKAGING_OUT}/icons/${size}/${MOZAIKA_ICON_NAME}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${MOZAIKA_PACKAGING}/man/mozaika.6 ${MOZAIKA_PACKAGING}/man/mozaika-tool.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${MOZAIKA_PACKAGING}/man/ru/mozaika.6 ${MOZAIKA_PACKAGING}/man/ru/mozaika-tool.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man6)

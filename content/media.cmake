# SPDX-License-Identifier: GPL-3.0-or-later
# Themes, sounds, music and the splash picture, drawn and synthesised by tools/media from the
# data here. Each generator checks what it writes and fails the build on a bad output.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(MEDIA_TOOLS ${PROJECT_SOURCE_DIR}/tools/media)

# Themes: one description per folder, listed in theme.lst / Ptheme.lst. The lists are also
# written apart from the program folder, where playing changes them: the install takes those.
file(GLOB MEDIA_THEME_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/themes/*.json)
set(MEDIA_THEME_OUTPUTS ${MOZAIKA_BIN_DIR}/theme.lst ${MOZAIKA_BIN_DIR}/Ptheme.lst
                        ${CMAKE_CURRENT_BINARY_DIR}/theme-lists/theme.lst
                        ${CMAKE_CURRENT_BINARY_DIR}/theme-lists/Ptheme.lst)
foreach(src ${MEDIA_THEME_SOURCES})
  get_filename_component(folder ${src} NAME_WE)
  list(APPEND MEDIA_THEME_OUTPUTS ${MOZAIKA_BIN_DIR}/skins/${folder}/skin.mzs)
endforeach()
add_custom_command(
  OUTPUT ${MEDIA_THEME_OUTPUTS}
  COMMAND ${Python3_EXECUTABLE} ${MEDIA_TOOLS}/themes.py ${CMAKE_CURRENT_SOURCE_DIR}/themes
          ${MOZAIKA_BIN_DIR} --lists ${CMAKE_CURRENT_BINARY_DIR}/theme-lists
  DEPENDS ${MEDIA_THEME_SOURCES} ${MEDIA_TOOLS}/themes.py ${MEDIA_TOOLS}/raster.py
          ${MEDIA_TOOLS}/texture.py
  COMMENT "Drawing the board themes"
  VERBATIM)

# Sound effects 0..10.
set(MEDIA_WAV_OUTPUTS)
foreach(n RANGE 0 10)
  list(APPEND MEDIA_WAV_OUTPUTS ${MOZAIKA_BIN_DIR}/WAV/${n}.wav)
endforeach()
add_custom_command(
  OUTPUT ${MEDIA_WAV_OUTPUTS}
  COMMAND ${Python3_EXECUTABLE} ${MEDIA_TOOLS}/sounds.py ${MOZAIKA_BIN_DIR}/WAV
  DEPENDS ${MEDIA_TOOLS}/sounds.py
  COMMENT "Synthesising the sound effects"
  VERBATIM)

# Music: content/music/NN-name.txt becomes midi/NN.mid.
file(GLOB MEDIA_MUSIC_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/music/*.txt)
set(MEDIA_MIDI_OUTPUTS)
foreach(src ${MEDIA_MUSIC_SOURCES})
  get_filename_component(name ${src} NAME)
  if(name MATCHES "^0*([0-9]+)-")
    list(APPEND MEDIA_MIDI_OUTPUTS ${MOZAIKA_BIN_DIR}/midi/${CMAKE_MATCH_1}.mid)
  endif()
endforeach()
add_custom_command(
  OUTPUT ${MEDIA_MIDI_OUTPUTS}
  COMMAND ${Python3_EXECUTABLE} ${MEDIA_TOOLS}/music.py ${CMAKE_CURRENT_SOURCE_DIR}/music
          ${MOZAIKA_BIN_DIR}/midi
  DEPENDS ${MEDIA_MUSIC_SOURCES} ${MEDIA_TOOLS}/music.py ${MEDIA_TOOLS}/smf.py
  COMMENT "Writing the music"
  VERBATIM)

# The splash picture of the loading panel and the about box.
add_custom_command(
  OUTPUT ${MOZAIKA_BIN_DIR}/splash.png
  COMMAND ${Python3_EXECUTABLE} ${MEDIA_TOOLS}/splash.py ${MOZAIKA_BIN_DIR}/splash.png
  DEPENDS ${MEDIA_TOOLS}/splash.py ${MEDIA_TOOLS}/raster.py
  COMMENT "Drawing the splash picture"
  VERBATIM)

# The themes and the splash picture read back with the program's own INI reader and Qt's image
# readers. The checker is a build tool, kept out of the program folder.
add_executable(mozaika_media_check ${MEDIA_TOOLS}/mediacheck.cpp)
target_link_libraries(mozaika_media_check PRIVATE mozaika_core Qt6::Gui)
set_target_properties(mozaika_media_check PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/media-check.stamp
  COMMAND mozaika_media_check ${MOZAIKA_BIN_DIR} ${CMAKE_CURRENT_BINARY_DIR}/media-check.stamp
  DEPENDS mozaika_media_check ${MEDIA_THEME_OUTPUTS} ${MOZAIKA_BIN_DIR}/splash.png
  COMMENT "Reading the themes back"
  VERBATIM)

add_custom_target(mozaika_media
  DEPENDS ${MEDIA_THEME_OUTPUTS} ${MEDIA_WAV_OUTPUTS} ${MEDIA_MIDI_OUTPUTS}
          ${MOZAIKA_BIN_DIR}/splash.png ${CMAKE_CURRENT_BINARY_DIR}/media-check.stamp)
add_dependencies(mozaika_content mozaika_media)

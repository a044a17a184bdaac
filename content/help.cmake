# SPDX-License-Identifier: GPL-3.0-or-later
# Help pages: copied as they are into the program folder's "help", the English ones into
# "help/en".
set(MOZAIKA_HELP_OUTPUTS)
foreach(lang_folder "" "en/")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/help/${lang_folder}*.html
       ${CMAKE_CURRENT_SOURCE_DIR}/help/${lang_folder}*.css)
  foreach(src ${sources})
    get_filename_component(name ${src} NAME)
    set(out ${MOZAIKA_BIN_DIR}/help/${lang_folder}${name})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${MOZAIKA_BIN_DIR}/help/${lang_folder}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${out}
      DEPENDS ${src} VERBATIM)
    list(APPEND MOZAIKA_HELP_OUTPUTS ${out})
  endforeach()
endforeach()
add_custom_target(mozaika_help DEPENDS ${MOZAIKA_HELP_OUTPUTS})
add_dependencies(mozaika_content mozaika_help)

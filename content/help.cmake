# Help pages: copied as they are into the program folder's "help".
file(GLOB MOZAIKA_HELP_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/help/*.html
     ${CMAKE_CURRENT_SOURCE_DIR}/help/*.css)
set(MOZAIKA_HELP_OUTPUTS)
foreach(src ${MOZAIKA_HELP_SOURCES})
  get_filename_component(name ${src} NAME)
  set(out ${MOZAIKA_BIN_DIR}/help/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MOZAIKA_BIN_DIR}/help
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${out}
    DEPENDS ${src} VERBATIM)
  list(APPEND MOZAIKA_HELP_OUTPUTS ${out})
endforeach()
add_custom_target(mozaika_help DEPENDS ${MOZAIKA_HELP_OUTPUTS})
add_dependencies(mozaika_content mozaika_help)

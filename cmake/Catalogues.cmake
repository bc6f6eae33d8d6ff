# The message catalogues: content/po/<code>.po compiled by Debian's msgfmt
# into build/share/locale/<code>/LC_MESSAGES/spa.mo, the layout gettext's
# tools expect, beside build/share/spa as an install has them beside its
# share/spa (cmake/Install.cmake). --check refuses a catalogue whose format strings or plural forms
# do not match its header, so a broken translation stops the build.
find_program(SPA_MSGFMT msgfmt REQUIRED)
file(GLOB SPA_PO_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/po/*.po)
set(SPA_LOCALE_DIR ${CMAKE_BINARY_DIR}/share/locale)
set(SPA_MO_FILES)
foreach(po ${SPA_PO_FILES})
  get_filename_component(code ${po} NAME_WE)
  set(mo ${SPA_LOCALE_DIR}/${code}/LC_MESSAGES/spa.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SPA_LOCALE_DIR}/${code}/LC_MESSAGES
    COMMAND ${SPA_MSGFMT} --check -o ${mo} ${po}
    DEPENDS ${po}
    COMMENT "Compiling the ${code} catalogue"
    VERBATIM)
  list(APPEND SPA_MO_FILES ${mo})
  list(APPEND SPA_LOCALE_CODES ${code})
endforeach()
add_custom_target(spa_catalogues ALL DEPENDS ${SPA_MO_FILES})

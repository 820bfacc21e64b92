# The Word templates are kept unpacked under content/shablon/ and zipped by tools/mkdocx.
add_executable(mkdocx ${CMAKE_SOURCE_DIR}/tools/mkdocx/main.cpp)
target_link_libraries(mkdocx PRIVATE PkgConfig::LIBZIP PkgConfig::PUGIXML)

set(ORVISTA_TEMPLATES
  Шаблон.dotx
  ШаблонТ1.docx ШаблонТ2.docx ШаблонТ3.docx ШаблонТ4.docx ШаблонТ5.docx ШаблонТ6.docx)

foreach(template ${ORVISTA_TEMPLATES})
  set(folder ${CMAKE_SOURCE_DIR}/content/shablon/${template})
  set(package ${ORVISTA_PROGRAM_DIR}/res/shablon/${template})
  file(GLOB_RECURSE parts CONFIGURE_DEPENDS LIST_DIRECTORIES false ${folder}/*)
  add_custom_command(
    OUTPUT ${package}
    COMMAND mkdocx ${folder} ${package}
    DEPENDS mkdocx ${parts}
    COMMENT "Packing the template ${template}"
    VERBATIM)
  list(APPEND ORVISTA_PROGRAM_OUTPUTS ${package})
endforeach()

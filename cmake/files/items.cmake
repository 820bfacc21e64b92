# Item files: kept as UTF-8 in content/items, written beside the program in Windows-1251.
file(GLOB ORVISTA_ITEM_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/items/*.txt)
foreach(src ${ORVISTA_ITEM_FILES})
  get_filename_component(name ${src} NAME)
  set(out ${ORVISTA_PROGRAM_DIR}/data/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVISTA_PROGRAM_DIR}/data
    COMMAND iconv -f UTF-8 -t CP1251 ${src} -o ${out}
    DEPENDS ${src}
    COMMENT "Item file ${name}")
  list(APPEND ORVISTA_PROGRAM_OUTPUTS ${out})
endforeach()

# Help and result pages: content/pages/help/*.html and content/pages/res/*.html become
# <program>/help/<name>.mht and <program>/res/<name>.mht, Windows-1251 web archives with
# their pictures embedded (tools/mkmht).

# The writer is compiled in on its own, so that the tool does not wait for the whole library.
add_executable(mkmht
  ${CMAKE_SOURCE_DIR}/tools/mkmht/main.cpp
  ${CMAKE_SOURCE_DIR}/src/web/MhtArchive.cpp
  ${CMAKE_SOURCE_DIR}/src/web/MhtArchive.h
  ${CMAKE_SOURCE_DIR}/src/vcl/Charset.cpp
  ${CMAKE_SOURCE_DIR}/src/vcl/Files.cpp)
target_include_directories(mkmht PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(mkmht PRIVATE Qt6::Core PkgConfig::GMIME)
target_compile_definitions(mkmht PRIVATE QT_NO_KEYWORDS)

# Pictures that pages share; a picture added here later must remake the pages that name it.
file(GLOB_RECURSE ORVISTA_PAGE_PICTURES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/pages/img/*)

foreach(kind help res)
  file(GLOB ORVISTA_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/pages/${kind}/*.html)
  foreach(page ${ORVISTA_PAGES})
    get_filename_component(name ${page} NAME_WLE)
    set(archive ${ORVISTA_PROGRAM_DIR}/${kind}/${name}.mht)
    set(depfile ${CMAKE_BINARY_DIR}/mkmht/${kind}/${name}.d)
    add_custom_command(
      OUTPUT ${archive}
      COMMAND mkmht ${page} ${archive} --depfile ${depfile}
      DEPENDS mkmht ${page} ${ORVISTA_PAGE_PICTURES}
      DEPFILE ${depfile}
      COMMENT "Page ${kind}/${name}.mht"
      VERBATIM)
    list(APPEND ORVISTA_PROGRAM_OUTPUTS ${archive})
  endforeach()
endforeach()

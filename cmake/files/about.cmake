# The About window's description and contact block are built into the program from content/about.
qt_add_resources(startup orvista_about
  PREFIX /about
  BASE ${CMAKE_SOURCE_DIR}/content/about
  FILES ${CMAKE_SOURCE_DIR}/content/about/description.txt ${CMAKE_SOURCE_DIR}/content/about/contact.txt)

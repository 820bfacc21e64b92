# The pictures of the windows are drawn by tools/mkpics at build time.
add_executable(mkpics ${CMAKE_SOURCE_DIR}/tools/mkpics/main.cpp)
target_link_libraries(mkpics PRIVATE Qt6::Gui)

set(ORVISTA_PICTURES
  main_background.jpg respondent_background.jpg logo.png
  splash_background.png help_background.png about_background.png
  close_up.png close_hot.png close_down.png close_disabled.png
  tab1.jpg tab2.jpg tab3.jpg tab4.jpg tab5.jpg tab6.jpg
  figure_square.jpg figure_triangle.jpg figure_rectangle.jpg figure_circle.jpg figure_zigzag.jpg
  button.png)
list(TRANSFORM ORVISTA_PICTURES PREPEND ${ORVISTA_PROGRAM_DIR}/img/ OUTPUT_VARIABLE ORVISTA_PICTURE_FILES)

# Offscreen platform: the tool needs fonts and a painter but no display.
add_custom_command(
  OUTPUT ${ORVISTA_PICTURE_FILES}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:mkpics> ${ORVISTA_PROGRAM_DIR}
  DEPENDS mkpics
  COMMENT "Drawing the pictures of the windows"
  VERBATIM)
list(APPEND ORVISTA_PROGRAM_OUTPUTS ${ORVISTA_PICTURE_FILES})

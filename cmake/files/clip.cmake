# tools/mkclip draws the result view's clip and encodes it with FFmpeg at build time.
add_executable(mkclip ${CMAKE_SOURCE_DIR}/tools/mkclip/main.cpp)
target_link_libraries(mkclip PRIVATE Qt6::Gui PkgConfig::FFMPEG)

set(ORVISTA_CLIP_FILE ${ORVISTA_PROGRAM_DIR}/res/vid/filmPrimer.avi)
# Offscreen platform: the tool needs fonts and a painter but no display.
add_custom_command(
  OUTPUT ${ORVISTA_CLIP_FILE}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:mkclip> ${ORVISTA_PROGRAM_DIR}
  DEPENDS mkclip
  COMMENT "Making the clip of the result view"
  VERBATIM)
list(APPEND ORVISTA_PROGRAM_OUTPUTS ${ORVISTA_CLIP_FILE})

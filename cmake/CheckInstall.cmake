# Installs the build into a fresh prefix and checks what a desktop needs: the launcher, the
# program with its folder, a valid menu entry and the icon.
# cmake -DBUILD=<build dir> -DPREFIX=<empty prefix> -DPROGRAM_DIR=<lib/orvista> -P CheckInstall.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(expected
  bin/orvista
  ${PROGRAM_DIR}/Kalvenor
  ${PROGRAM_DIR}/data/t1.txt
  ${PROGRAM_DIR}/help/Test1.mht
  ${PROGRAM_DIR}/res/vid/filmPrimer.avi
  ${PROGRAM_DIR}/res/shablon/Шаблон.dotx
  ${PROGRAM_DIR}/img/main_background.jpg
  share/applications/orvista.desktop
  share/icons/hicolor/scalable/apps/orvista.svg)
foreach(f ${expected})
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(GLOB leftovers ${PREFIX}/${PROGRAM_DIR}/tst_* ${PREFIX}/${PROGRAM_DIR}/bench_* ${PREFIX}/${PROGRAM_DIR}/mk* ${PREFIX}/${PROGRAM_DIR}/fuzz_*)
if(leftovers)
  message(FATAL_ERROR "build tools installed: ${leftovers}")
endif()

# The launcher must reach the program from wherever the prefix is.
file(READ ${PREFIX}/bin/orvista launcher)
string(REGEX MATCH "\\$here/([^\"]+)\"" _ "${launcher}")
if(NOT EXISTS ${PREFIX}/bin/${CMAKE_MATCH_1} OR IS_DIRECTORY ${PREFIX}/bin/${CMAKE_MATCH_1})
  message(FATAL_ERROR "the launcher points at ${CMAKE_MATCH_1}, which is not installed")
endif()
execute_process(COMMAND test -x ${PREFIX}/bin/orvista RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the launcher is not executable")
endif()

find_program(VALIDATE desktop-file-validate REQUIRED)
execute_process(COMMAND ${VALIDATE} ${PREFIX}/share/applications/orvista.desktop
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR out)
  message(FATAL_ERROR "desktop-file-validate: ${out}")
endif()
file(STRINGS ${PREFIX}/share/applications/orvista.desktop icon REGEX "^Icon=")
if(NOT icon STREQUAL "Icon=orvista")
  message(FATAL_ERROR "the menu entry names the icon ${icon}")
endif()
file(REMOVE_RECURSE ${PREFIX})
message(STATUS "installed and launchable from ${PREFIX}")

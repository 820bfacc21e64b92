# The folder beside the executable: data/, help/, res/ and the pictures, all made from content/.
# Each kind of file has its own rules file; together they feed the target program_files.
set(ORVISTA_PROGRAM_DIR ${CMAKE_BINARY_DIR}/bin)
set(ORVISTA_PROGRAM_OUTPUTS "")
file(GLOB ORVISTA_PROGRAM_RULES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/files/*.cmake)
foreach(rules ${ORVISTA_PROGRAM_RULES})
  include(${rules})
endforeach()
add_custom_target(program_files ALL DEPENDS ${ORVISTA_PROGRAM_OUTPUTS})
add_dependencies(Kalvenor program_files)

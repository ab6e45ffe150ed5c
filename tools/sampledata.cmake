# The sample data folder, beside the game program: built from data/ by
# databuild, with data/pack/ packed into Data/sample.qrf and the fonts
# rendered from a Debian font.
add_executable(databuild ${CMAKE_CURRENT_LIST_DIR}/databuild.cpp)
target_link_libraries(databuild PRIVATE engine_core)

set(OVENRUSH_DATA_DIR ${PROJECT_BINARY_DIR}/app/Data CACHE INTERNAL "Sample data folder")
set(staging ${PROJECT_BINARY_DIR}/pack-staging)
file(GLOB_RECURSE data_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)

set(data_commands
  COMMAND databuild ${PROJECT_SOURCE_DIR}/data ${OVENRUSH_DATA_DIR} ${staging})
set(data_depends databuild ${data_sources})
if(TARGET qrfpack)
  list(APPEND data_commands COMMAND qrfpack ${OVENRUSH_DATA_DIR}/sample.qrf ${staging})
  list(APPEND data_depends qrfpack)
endif()

add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/sampledata.stamp
  ${data_commands}
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/sampledata.stamp
  DEPENDS ${data_depends}
  COMMENT "Building the sample data folder"
  VERBATIM)
add_custom_target(sampledata ALL DEPENDS ${PROJECT_BINARY_DIR}/sampledata.stamp)

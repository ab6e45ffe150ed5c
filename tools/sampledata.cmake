# The sample data folder, beside the game program: built from data/ by
# databuild, with data/pack/ packed into Data/sample.qrf and the fonts
# rendered from a Debian font. data/hearthkey/ belongs to the registration
# library, data/icon/ to the programs' files, not to the game's data.
add_executable(databuild ${CMAKE_CURRENT_LIST_DIR}/databuild.cpp)
target_link_libraries(databuild PRIVATE engine)

set(OVENRUSH_DATA_DIR ${PROJECT_BINARY_DIR}/app/Data CACHE INTERNAL "Sample data folder")
set(staging ${PROJECT_BINARY_DIR}/pack-staging)
file(GLOB_RECURSE data_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)

# The folder is made anew each time, so a picture renamed or dropped from the
# sources leaves no stale copy behind for a case-insensitive lookup to find.
set(data_commands
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${OVENRUSH_DATA_DIR} ${staging}
  COMMAND databuild ${PROJECT_SOURCE_DIR}/data ${OVENRUSH_DATA_DIR} ${staging})
set(data_depends databuild vnfmake oggmake spritegen paintpng modelgen qrfpack tintpng ${data_sources})
set(font_file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(bold_font_file /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
list(APPEND data_commands
  COMMAND ${CMAKE_COMMAND} -E make_directory ${OVENRUSH_DATA_DIR}/Fonts
  COMMAND vnfmake ${font_file} 24 ${OVENRUSH_DATA_DIR}/Fonts/main.vnf ${OVENRUSH_DATA_DIR}/Fonts/main.png ascii latin1 cp1250
  # The buttons' captions: the same glyphs (main.png and its tints), placed
  # by the capitals' top so that they sit in the middle of the boards.
  COMMAND vnfmake --caps-top ${font_file} 24 ${OVENRUSH_DATA_DIR}/Fonts/button.vnf ${PROJECT_BINARY_DIR}/button-font.png ascii latin1 cp1250
  # The minigame's flying points: tinted letters with a dark rim, readable on the
  # pizzas, small enough for two lines 20 pixels apart.
  COMMAND vnfmake --outline 2 ${font_file} 20 ${OVENRUSH_DATA_DIR}/Fonts/score.vnf ${OVENRUSH_DATA_DIR}/Fonts/score.png ascii latin1 cp1250
  # The waiter's refusal words: bold letters with a dark rim, read at a glance
  # over the floor, the guests and the stations alike.
  COMMAND vnfmake --outline 2 ${bold_font_file} 22 ${OVENRUSH_DATA_DIR}/Fonts/alert.vnf ${OVENRUSH_DATA_DIR}/Fonts/alert.png ascii latin1 cp1250
  # Small print (the shop items' names, notices): rendered at its own size,
  # so the letters keep the font's even spacing that a scaled-down main font
  # loses to rounding; its stems on whole pixels, since at this size the
  # font's own hints lay a stem over two pale columns, which letters drawn
  # texel for texel show as they are: grey and soft.
  COMMAND vnfmake --whole-stems ${font_file} 15 ${OVENRUSH_DATA_DIR}/Fonts/small.vnf ${OVENRUSH_DATA_DIR}/Fonts/small.png ascii latin1 cp1250
  # The failed-save line at the foot of every screen: small print with a dark
  # rim, read on any floor.
  COMMAND vnfmake --whole-stems --outline 2 ${font_file} 15 ${OVENRUSH_DATA_DIR}/Fonts/notice.vnf ${OVENRUSH_DATA_DIR}/Fonts/notice.png ascii latin1 cp1250)
# Each data/sounds/**/NAME.tones becomes Data/sounds/**/NAME.ogg; the descriptions
# that databuild copied along are removed from the data folder.
file(GLOB_RECURSE sound_descriptions CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/sounds/*.tones)
foreach(description ${sound_descriptions})
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/data ${description})
  string(REGEX REPLACE "\\.tones$" ".ogg" sound ${relative})
  list(APPEND data_commands
    COMMAND oggmake ${description} ${OVENRUSH_DATA_DIR}/${sound}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${OVENRUSH_DATA_DIR}/${relative})
endforeach()
list(APPEND data_commands COMMAND spritegen ${OVENRUSH_DATA_DIR})
# The texts written into pictures use the fonts of the bitmap fonts.
set(font_folder /usr/share/fonts/truetype/dejavu)
# Each data/**/NAME.paint paints the pictures it names, paths taken from the
# data folder; the scripts that databuild copied along are removed.
file(GLOB_RECURSE paint_scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*.paint)
# data/icon/ is built into the programs (cmake/Ovenrush.cmake: ovenrush_icon).
list(FILTER paint_scripts EXCLUDE REGEX "/data/icon/")
# NAME.standin.paint scripts run last and paint only the pictures that no
# other script made: placeholders until the real pictures come.
set(standin_scripts ${paint_scripts})
list(FILTER standin_scripts INCLUDE REGEX "\\.standin\\.paint$")
list(FILTER paint_scripts EXCLUDE REGEX "\\.standin\\.paint$")
foreach(script ${paint_scripts})
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/data ${script})
  list(APPEND data_commands
    COMMAND paintpng --fonts ${font_folder} ${script} ${OVENRUSH_DATA_DIR}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${OVENRUSH_DATA_DIR}/${relative})
endforeach()
foreach(script ${standin_scripts})
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/data ${script})
  list(APPEND data_commands
    COMMAND paintpng --fonts ${font_folder} --missing-only ${script} ${OVENRUSH_DATA_DIR}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${OVENRUSH_DATA_DIR}/${relative})
endforeach()
list(APPEND data_commands COMMAND modelgen ${OVENRUSH_DATA_DIR})
list(APPEND data_commands COMMAND qrfpack ${OVENRUSH_DATA_DIR}/sample.qrf ${staging})

# The caption fonts of the buttons' states, coloured copies of the main and
# the small font.
foreach(tint hover:FFE040 pressed:C0D8FF disabled:606060 dark:303030 lowcash:E03020)
  string(REPLACE ":" ";" tint ${tint})
  list(GET tint 0 look)
  list(GET tint 1 colour)
  list(APPEND data_commands
    COMMAND tintpng ${OVENRUSH_DATA_DIR}/Fonts/main.png ${OVENRUSH_DATA_DIR}/Fonts/main_${look}.png ${colour}
    COMMAND tintpng ${OVENRUSH_DATA_DIR}/Fonts/small.png ${OVENRUSH_DATA_DIR}/Fonts/small_${look}.png ${colour})
endforeach()

add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/sampledata.stamp
  ${data_commands}
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/sampledata.stamp
  DEPENDS ${data_depends}
  COMMENT "Building the sample data folder"
  VERBATIM)
add_custom_target(sampledata ALL DEPENDS ${PROJECT_BINARY_DIR}/sampledata.stamp)

# The minigame's recipe document: the slots read from any tree.
ovenrush_fuzzer(minigame_recipes ${CMAKE_CURRENT_LIST_DIR}/minigame_recipes.cpp LIBS minigame)
# The minigame's INI files: levels, ingredients, score rules and the belt.
ovenrush_fuzzer(minigame_ini ${CMAKE_CURRENT_LIST_DIR}/minigame_ini.cpp LIBS minigame)
target_compile_definitions(minigame_ini PRIVATE OVENRUSH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

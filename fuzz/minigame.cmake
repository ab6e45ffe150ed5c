# The minigame's recipe document: the slots read from any tree.
ovenrush_fuzzer(minigame_recipes ${CMAKE_CURRENT_LIST_DIR}/minigame_recipes.cpp LIBS minigame)

# The save file is read from the shared folder, where anything may lie.
ovenrush_fuzzer(game_save ${CMAKE_CURRENT_LIST_DIR}/game_save.cpp LIBS game)

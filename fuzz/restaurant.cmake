# The waiter's path documents: the graph built from them and searches over it.
ovenrush_fuzzer(restaurant_paths ${CMAKE_CURRENT_LIST_DIR}/restaurant_paths.cpp LIBS restaurant)

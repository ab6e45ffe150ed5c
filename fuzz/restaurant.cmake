# The waiter's path documents: the graph built from them and searches over it.
ovenrush_fuzzer(restaurant_paths ${CMAKE_CURRENT_LIST_DIR}/restaurant_paths.cpp LIBS restaurant)
# The level documents and the restaurant objects' INI files, on a whole level
# built from the sample data.
foreach(target restaurant_levels restaurant_objects)
  ovenrush_fuzzer(${target} ${CMAKE_CURRENT_LIST_DIR}/${target}.cpp LIBS restaurant)
  target_compile_definitions(${target} PRIVATE OVENRUSH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endforeach()

# Pack files and file streams read outside bytes.
ovenrush_fuzzer(files_pack_fuzz ${CMAKE_CURRENT_LIST_DIR}/files_pack.cpp LIBS engine)
ovenrush_fuzzer(files_stream_fuzz ${CMAKE_CURRENT_LIST_DIR}/files_stream.cpp LIBS engine)

# The model-file reader and its template decoders.
ovenrush_fuzzer(models_xfile ${CMAKE_CURRENT_LIST_DIR}/models_xfile.cpp LIBS engine platform_xfile platform_gpu)

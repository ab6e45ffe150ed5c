# Readers of INI files, XML documents, bitmap fonts and curve files.
ovenrush_fuzzer(documents_ini ${CMAKE_CURRENT_LIST_DIR}/documents_ini.cpp LIBS engine)
ovenrush_fuzzer(documents_xml ${CMAKE_CURRENT_LIST_DIR}/documents_xml.cpp LIBS engine)
ovenrush_fuzzer(documents_font ${CMAKE_CURRENT_LIST_DIR}/documents_font.cpp LIBS engine)
ovenrush_fuzzer(documents_curve ${CMAKE_CURRENT_LIST_DIR}/documents_curve.cpp LIBS engine)

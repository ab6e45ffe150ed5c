# The registration library's readers of outside text: the command line and the task document.
ovenrush_fuzzer(hearthkey_commandline ${CMAKE_CURRENT_LIST_DIR}/hearthkey_commandline.cpp LIBS gameexplorer)
ovenrush_fuzzer(hearthkey_tasks ${CMAKE_CURRENT_LIST_DIR}/hearthkey_tasks.cpp LIBS gameexplorer)

# Sound decoding of outside bytes (WAV and Ogg Vorbis, whole and streamed).
ovenrush_fuzzer(inputaudio_decode ${CMAKE_CURRENT_LIST_DIR}/inputaudio_decode.cpp LIBS platform_audio)

# Sound decoding of outside bytes (WAV and Ogg Vorbis, whole and streamed).
ovenrush_fuzzer(inputaudio_decode ${CMAKE_CURRENT_LIST_DIR}/inputaudio_decode.cpp LIBS platform_audio)
# The streaming path as music uses it: play, loop, jump, stop and resume on a loopback device.
ovenrush_fuzzer(inputaudio_stream ${CMAKE_CURRENT_LIST_DIR}/inputaudio_stream.cpp LIBS platform_audio)

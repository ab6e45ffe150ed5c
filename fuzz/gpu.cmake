# Fuzzers of the GPU stand-in's readers of outside bytes: image files and vertex-shader token streams.
foreach(pair dds:decodeDds bmp:decodeBmp png:decodePng jpeg:decodeJpeg ico:decodeIcon)
  string(REPLACE ":" ";" parts ${pair})
  list(GET parts 0 format)
  list(GET parts 1 decoder)
  ovenrush_fuzzer(gpu_${format} ${CMAKE_CURRENT_LIST_DIR}/gpu_image.cpp LIBS platform_gpu)
  target_compile_definitions(gpu_${format} PRIVATE GPU_DECODER=${decoder})
endforeach()
ovenrush_fuzzer(gpu_shader ${CMAKE_CURRENT_LIST_DIR}/gpu_shader.cpp LIBS platform_gpu)

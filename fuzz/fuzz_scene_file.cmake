kuvix_add_fuzzer(scene_file SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_scene_file.cpp LIBS kuvix_convert)

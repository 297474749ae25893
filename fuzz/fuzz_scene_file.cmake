# The editor's writer is built with the fuzzer: its library is part of the window build.
kuvix_add_fuzzer(scene_file SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_scene_file.cpp ${CMAKE_SOURCE_DIR}/editor/windowless/editor_writer.cpp
                 LIBS kuvix_convert)

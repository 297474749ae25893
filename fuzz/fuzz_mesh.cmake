kuvix_add_fuzzer(mesh SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_mesh.cpp LIBS kuvix_convert)

kuvix_add_fuzzer(bmp SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_bmp.cpp LIBS kuvix_gdi)

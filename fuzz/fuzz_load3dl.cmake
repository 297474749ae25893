kuvix_add_fuzzer(load3dl SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_load3dl.cpp LIBS kuvix_core)

kuvix_add_fuzzer(gem SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_gem.cpp LIBS kuvix_convert)

kuvix_add_fuzzer(plg SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_plg.cpp LIBS kuvix_convert)

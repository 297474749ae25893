kuvix_add_fuzzer(settings SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_settings.cpp LIBS kuvix_core)

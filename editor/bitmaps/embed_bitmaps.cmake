# Writes OUTPUT, a C++ source with the bytes of every BMP file in FOLDER, named after the
# file without its ending (the resource name the toolbar asks for).
file(GLOB bitmaps "${FOLDER}/*.BMP")
list(SORT bitmaps)
set(arrays "")
set(entries "")
foreach(bitmap ${bitmaps})
  get_filename_component(name ${bitmap} NAME_WE)
  file(READ ${bitmap} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const std::uint8_t bytes_${name}[] = {${bytes}};\n")
  string(APPEND entries "    {\"${name}\", bytes_${name}},\n")
endforeach()
file(WRITE ${OUTPUT}.new
"// Made by the build from editor/bitmaps/*.BMP.\n"
"#include \"editor/toolbar_resources.h\"\n\n"
"#include <array>\n\n"
"namespace kuvix::editor {\n\nnamespace {\n${arrays}\n"
"struct Entry {\n    std::string_view name;\n    std::span<const std::uint8_t> bytes;\n};\n"
"const Entry entries[] = {\n${entries}};\n\n} // namespace\n\n"
"std::span<const std::uint8_t> bitmapResource(std::string_view name)\n{\n"
"    for (const Entry& entry : entries)\n        if (entry.name == name)\n            return entry.bytes;\n"
"    return {};\n}\n\n} // namespace kuvix::editor\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.new ${OUTPUT})

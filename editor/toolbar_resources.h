#pragma once
// The toolbar's pictures, built into the program from editor/bitmaps/.
#include <cstdint>
#include <span>
#include <string_view>

namespace kuvix::editor {

// The bytes of the bitmap file of a resource name ("ZOOMI_UP"); empty when there is none.
std::span<const std::uint8_t> bitmapResource(std::string_view name);

} // namespace kuvix::editor

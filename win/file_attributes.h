#pragma once
#include <optional>
#include <string_view>

namespace kuvix::win {

// File attribute bits as the old desktop reported them.
namespace attribute {
inline constexpr unsigned readOnly = 0x01;  // the program may not write it
inline constexpr unsigned hidden = 0x02;    // its name begins with "."
inline constexpr unsigned system = 0x04;    // never set here
inline constexpr unsigned directory = 0x10;
inline constexpr unsigned archive = 0x20;   // set for every regular file
} // namespace attribute

// The attributes of a file or folder (found as file_lookup finds names), or none when it
// does not exist.
std::optional<unsigned> fileAttributes(std::string_view name);

} // namespace kuvix::win

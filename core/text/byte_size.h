#pragma once
// A number of bytes as the messages show it: whole gibibytes as "2 GiB", otherwise
// megabytes of a million bytes rounded up to a tenth ("15 MB", "17,7 MB" in German).
#include <cstdint>
#include <string>

namespace kuvix {

std::string byteSizeText(std::uint64_t bytes, char decimalMark = '.');

} // namespace kuvix

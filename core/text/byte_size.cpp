/*
 * Formats a byte count in integer arithmetic, so the tenths are exact.
 */
#include "core/text/byte_size.h"

namespace kuvix {

std::string byteSizeText(std::uint64_t bytes, char decimalMark)
{
    constexpr std::uint64_t gibibyte = std::uint64_t(1) << 30;
    if (bytes >= gibibyte && bytes % gibibyte == 0)
        return std::to_string(bytes / gibibyte) + " GiB";
    // Rounds up: 17,650,001 bytes give 177 tenths, 17.7 MB; 15,000,000 give 150, shown without a
    // decimal.
    const std::uint64_t tenths = (bytes + 99999) / 100000;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        text += decimalMark + std::to_string(tenths % 10);
    return text + " MB";
}

} // namespace kuvix
